#pragma once
#include "engine/math/Transform2D.h"
#include "engine/render/CanvasItem.h"

namespace eng {

// A canvas item with a 2D transform relative to its nearest 2D ancestor. A negative scale
// mirrors the node and its subtree.
class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;

    Vec2 position;
    float rotation = 0.0f;  // radians
    Vec2 scale{1.0f, 1.0f};

    Transform2D get_transform() const { return Transform2D::from_parts(position, rotation, scale); }
    Transform2D get_global_transform() const;
    void set_global_transform(const Transform2D& t);
    Vec2 get_global_position() const { return get_global_transform().origin; }
    void set_global_position(Vec2 p);
    float get_global_rotation() const { return get_global_transform().get_rotation(); }
    Vec2 to_global(Vec2 local) const { return get_global_transform().xform(local); }
    Vec2 to_local(Vec2 global) const { return get_global_transform().affine_inverse().xform(global); }
    void look_at(Vec2 global_point) { rotation += get_global_transform().origin.angle_to_point(global_point) - get_global_rotation(); }

    Transform2D get_item_transform() const override { return get_transform(); }

    std::optional<Transform2D> reparent_global_transform() const override { return get_global_transform(); }
    void restore_global_transform(const Transform2D& t) override { set_global_transform(t); }

    // The parent when it is a 2D node; a plain node in between starts a new 2D chain.
    Node2D* parent_2d() const;
};

}  // namespace eng
