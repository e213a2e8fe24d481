#pragma once
#include "engine/math/Transform2D.h"
#include "engine/render/CanvasItem.h"

namespace eng {

// A canvas item with a 2D transform relative to its nearest 2D ancestor. A negative scale
// mirrors the node and its subtree.
//
// Its `position`, `rotation` (radians) and `scale` are the fields of its tick record, where the
// tree keeps what each physics tick did to them for drawing between ticks.
class Node2D : public CanvasItem, public TickRecord {
public:
    Node2D() { become_2d(); }
    explicit Node2D(std::string name) : CanvasItem(std::move(name)) { become_2d(); }

    Transform2D get_transform() const { return Transform2D::from_parts(position, rotation, scale); }
    Transform2D get_global_transform() const;
    void set_global_transform(const Transform2D& t);
    // The global transform's origin: the position carried through the 2D ancestors' transforms
    // from the parent up (the node's own turn and scale move no point of its origin).
    Vec2 get_global_position() const;
    void set_global_position(Vec2 p);
    float get_global_rotation() const { return get_global_transform().get_rotation(); }
    Vec2 to_global(Vec2 local) const { return get_global_transform().xform(local); }
    Vec2 to_local(Vec2 global) const { return get_global_transform().affine_inverse().xform(global); }
    void look_at(Vec2 global_point) { rotation += get_global_transform().origin.angle_to_point(global_point) - get_global_rotation(); }

    Transform2D get_item_transform() const override { return get_transform(); }

    // --- drawing between ticks ---
    // A node moved by a physics tick is drawn between where it was as the tick began and where
    // the tick left it, `fraction` of the way (the share of a tick the display is past it), so
    // motion advances on every displayed frame at any refresh rate. A node moved outside the
    // ticks, or not yet through a whole tick in the tree, is drawn where it is.
    Transform2D get_draw_transform(float fraction) const override;
    Transform2D get_draw_global_transform(float fraction) const;
    // Draws the node at its present place from now on, with nothing of the way there: for a
    // node placed or moved in one jump (a spawn, a push clear of a doorway, a new floor).
    void reset_interpolation();

    std::optional<Transform2D> reparent_global_transform() const override { return get_global_transform(); }
    void restore_global_transform(const Transform2D& t) override { set_global_transform(t); }

    // The parent when it is a 2D node; a plain node in between starts a new 2D chain.
    Node2D* parent_2d() const;

private:
    void become_2d() {
        set_tick_record(this);
        set_2d();
        read_in_tick(&position);  // its pose, which nearly every 2D node's tick reads
    }
};

}  // namespace eng
