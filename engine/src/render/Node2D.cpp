#include "engine/render/Node2D.h"

namespace eng {

Node2D* Node2D::parent_2d() const { return dynamic_cast<Node2D*>(get_parent()); }

Transform2D Node2D::get_global_transform() const {
    Transform2D t = get_transform();
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) t = p->get_transform() * t;
    return t;
}

void Node2D::set_global_transform(const Transform2D& g) {
    Transform2D local = g;
    if (const Node2D* p = parent_2d()) local = p->get_global_transform().affine_inverse() * g;
    position = local.origin;
    rotation = local.get_rotation();
    scale = local.get_scale();
}

void Node2D::set_global_position(Vec2 p) {
    if (const Node2D* par = parent_2d())
        position = par->get_global_transform().affine_inverse().xform(p);
    else
        position = p;
}

}  // namespace eng
