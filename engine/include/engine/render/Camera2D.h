#pragma once
// The world view: the current camera's position (plus `offset`, which screen shake moves) is
// shown at the centre of the logical view, magnified by `zoom`. Without a current camera the
// world's origin is the view's top-left corner.
#include "engine/render/Node2D.h"

namespace eng {

class Camera2D : public Node2D {
public:
    using Node2D::Node2D;
    ~Camera2D() override;

    Vec2 offset;
    Vec2 zoom{1, 1};  // above 1 magnifies
    // When set, the camera moves to this node's world position every frame.
    void set_follow_target(Node2D* target) { target_ = target; }
    Node2D* follow_target() const { return target_.get(); }

    // The first enabled camera to enter a tree becomes current, unless one already is. Making a
    // camera current also has Input::pointer_world_position() map through the current camera
    // of the running tree.
    bool enabled = true;
    void make_current();
    bool is_current() const;
    // The current camera of a tree, or null.
    static Camera2D* current(const SceneTree* tree);

    // World -> logical view pixels.
    Transform2D get_view_transform() const;
    // The same as drawn `fraction` of a tick past the last one (the camera between ticks).
    Transform2D get_view_transform(float fraction) const;
    // The world point at the centre of the view.
    Vec2 get_screen_center_position() const;

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    NodeRef<Node2D> target_;
};

}  // namespace eng
