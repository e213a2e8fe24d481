#pragma once
#include "engine/math/Transform2D.h"
#include "engine/render/CanvasItem.h"

namespace eng {

// A canvas item with a 2D transform relative to its nearest 2D ancestor. A negative scale
// mirrors the node and its subtree.
class Node2D : public CanvasItem {
public:
    Node2D() {
        set_records_ticks();
        set_2d();
    }
    explicit Node2D(std::string name) : CanvasItem(std::move(name)) {
        set_records_ticks();
        set_2d();
    }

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

protected:
    void record_tick_state(bool tick_start) override;
    void forget_tick_state() override;

private:
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        bool operator==(const Pose& o) const {
            return position.x == o.position.x && position.y == o.position.y && rotation == o.rotation &&
                   scale.x == o.scale.x && scale.y == o.scale.y;
        }
    };
    Pose pose() const { return {position, rotation, scale}; }
    Pose tick_from_, tick_to_;  // as the last tick began and as it ended
    bool from_this_tick_ = false;  // tick_from_ was taken as the running tick began
    bool have_tick_ = false;       // tick_from_ and tick_to_ hold a tick
};

}  // namespace eng
