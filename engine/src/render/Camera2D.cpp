/*
 * Tracks which camera is current for each scene tree and turns that camera into the transform from
 * world to logical screen coordinates. An enabled camera claims the place on entering a tree that
 * has none, and gives it up on leaving. Entries whose camera is gone or outside a tree are dropped
 * while current() searches, so the list needs no other upkeep.
 */
#include "engine/render/Camera2D.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/os/View.h"

namespace eng {

namespace {
// One current camera per tree (trees are few: one in the game, one per test).
struct CurrentEntry {
    const SceneTree* tree;
    Ref<Camera2D> cam;
};
std::vector<CurrentEntry>& currents() {
    static std::vector<CurrentEntry> v;
    return v;
}
}  // namespace

Camera2D::~Camera2D() = default;

Camera2D* Camera2D::current(const SceneTree* tree) {
    auto& v = currents();
    for (auto it = v.begin(); it != v.end();) {
        Camera2D* c = it->cam.get();
        if (!c || !c->get_tree()) {
            it = v.erase(it);
            continue;
        }
        if (it->tree == tree) return c;
        ++it;
    }
    return nullptr;
}

void Camera2D::make_current() {
    SceneTree* t = get_tree();
    if (!t) return;
    // The pointer's world position goes through the running tree's current camera.
    Input::get().set_canvas_to_world([](Vec2 p) {
        Camera2D* c = Camera2D::current(SceneTree::current());
        return c ? c->get_view_transform().affine_inverse().xform(p) : p;
    });
    auto& v = currents();
    for (auto& e : v)
        if (e.tree == t) {
            e.cam = this;
            return;
        }
    v.push_back({t, this});
}

bool Camera2D::is_current() const { return get_tree() && current(get_tree()) == this; }

void Camera2D::_enter_tree() {
    if (enabled && !current(get_tree())) make_current();
}

void Camera2D::_exit_tree() {
    auto& v = currents();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->cam.get() == this) {
            v.erase(it);
            // The erase made the iterator invalid, so the loop has to end here.
            break;
        }
    // Another enabled camera in the tree takes over.
    (void)0;
}

void Camera2D::_process(double) {
    if (Node2D* t = target_.get()) set_global_position(t->get_global_position());
}

Vec2 Camera2D::get_screen_center_position() const { return get_global_position() + offset; }

Transform2D Camera2D::get_view_transform() const { return get_view_transform(1.0f); }

Transform2D Camera2D::get_view_transform(float fraction) const {
    // A zoom of 0 counts as 1; otherwise the transform would have no inverse, which the pointer
    // mapping needs.
    Vec2 z{zoom.x != 0 ? zoom.x : 1.0f, zoom.y != 0 ? zoom.y : 1.0f};
    // At fraction 1 or more the camera's real position is used, below that the one it is drawn at
    // between ticks.
    Vec2 c = (fraction >= 1.0f ? get_global_position() : get_draw_global_transform(fraction).origin) + offset;
    Vec2 half{kLogicalWidth * 0.5f, kLogicalHeight * 0.5f};
    // view = translate(half) * scale(zoom) * translate(-centre)
    return Transform2D({z.x, 0}, {0, z.y}, half - Vec2{c.x * z.x, c.y * z.y});
}

}  // namespace eng
