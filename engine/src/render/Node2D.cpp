#include "engine/render/Node2D.h"

#include "engine/math/MathUtil.h"

namespace eng {

Node2D* Node2D::parent_2d() const {
    Node* p = get_parent();
    return p && p->is_2d() ? static_cast<Node2D*>(p) : nullptr;
}

Transform2D Node2D::get_global_transform() const {
    Transform2D t = get_transform();
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) t = p->get_transform() * t;
    return t;
}

Vec2 Node2D::get_global_position() const {
    Vec2 at = position;
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) at = p->get_transform().xform(at);
    return at;
}

void Node2D::set_global_transform(const Transform2D& g) {
    Transform2D local = g;
    if (const Node2D* p = parent_2d()) local = p->get_global_transform().affine_inverse() * g;
    position = local.origin;
    rotation = local.get_rotation();
    scale = local.get_scale();
}

void Node2D::reset_interpolation() {
    tick_from_ = tick_to_ = pose();
    from_this_tick_ = false;  // inside a tick: its end is the first state drawn
    have_tick_ = true;
}

Transform2D Node2D::get_draw_transform(float fraction) const {
    // Drawn as it is: at a tick's own state, before a whole tick, when the tick did not move it,
    // or when something moved it since (frame code, animation, a tween: already smooth).
    if (fraction >= 1.0f || !have_tick_ || tick_from_ == tick_to_ || !(pose() == tick_to_)) return get_transform();
    const float f = fraction > 0.0f ? fraction : 0.0f;
    const TickPose& a = tick_from_;
    const TickPose& b = tick_to_;
    return Transform2D::from_parts(a.position.lerp(b.position, f), float(lerp_angle(a.rotation, b.rotation, f)),
                                   a.scale.lerp(b.scale, f));
}

Transform2D Node2D::get_draw_global_transform(float fraction) const {
    Transform2D t = get_draw_transform(fraction);
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) t = p->get_draw_transform(fraction) * t;
    return t;
}

void Node2D::set_global_position(Vec2 p) {
    if (const Node2D* par = parent_2d())
        position = par->get_global_transform().affine_inverse().xform(p);
    else
        position = p;
}

}  // namespace eng
