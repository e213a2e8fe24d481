/*
 * Runs one animation that covers the screen, changes the scene and uncovers it again. A request
 * stores its path and starts the animation, whose method track calls back to build the new scene;
 * the swap itself is deferred. _process feeds the animation its time, and the finished signal ends
 * the run and starts a queued request. changed_this_run_ splits a run in two: before the change
 * new requests are refused, after it one can wait in queued_path_.
 */
#include "src/services/SceneTransistor.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/os/View.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Polygon2D.h"

namespace game {

namespace {

// Does not own the object: the constructor sets it and the destructor clears it.
SceneTransistor* g_instance = nullptr;

const eng::Color kCoverColor{0.016f, 0.02f, 0.024f, 1.0f};

}  // namespace

SceneTransistor* SceneTransistor::get() {
    return g_instance;
}

SceneTransistor::SceneTransistor() : CanvasLayer("SceneTransistor") {
    g_instance = this;
    layer = LAYER;
    set_process_mode(eng::ProcessMode::Always);

    // A screen-sized cover, a little larger than the view so no edge ever shows.
    auto* cover = add_child_new<eng::Polygon2D>("Cover");
    // The polygon starts at -2 and ends at the view size plus 4, so it overhangs by 2 at the left
    // and top and by 4 at the right and bottom.
    const float w = float(eng::kLogicalWidth) + 4.0f, h = float(eng::kLogicalHeight) + 4.0f;
    cover->set_polygon({{-2, -2}, {w, -2}, {w, h}, {-2, h}});
    cover->set_color(kCoverColor);
    cover->modulate = {1, 1, 1, 0};
    cover->hide();
    cover_ = cover;

    auto anim = std::make_shared<eng::Animation>();
    anim->length = LENGTH;
    int vis = anim->add_property_track("Cover", "visible");
    anim->insert_key(vis, 0.0, true);
    anim->insert_key(vis, LENGTH, false);
    int fade = anim->add_property_track("Cover", "modulate", eng::Animation::Interpolation::Linear);
    anim->insert_key(fade, 0.0, eng::Color{1, 1, 1, 0});
    // This key and the next both hold full opacity, from 0.24 to 0.30 seconds, so the change at
    // 0.26 falls while the cover is opaque. The fade out takes the remaining 0.26 seconds.
    anim->insert_key(fade, COVER_SECONDS, eng::Color{1, 1, 1, 1});
    anim->insert_key(fade, CHANGE_AT + 0.04, eng::Color{1, 1, 1, 1});
    anim->insert_key(fade, LENGTH, eng::Color{1, 1, 1, 0});
    int calls = anim->add_method_track(".");
    anim->insert_call(calls, CHANGE_AT, [](eng::Node& n) {
        if (auto* t = dynamic_cast<SceneTransistor*>(&n)) t->change_scene_to_file();
    });

    // Driven from _process on real time (see the header); the player itself does not advance.
    anim_ = add_child_new<eng::AnimationPlayer>("AnimationPlayer");
    anim_->add_animation(ANIMATION, anim);
    anim_->set_process(false);
    anim_->set_physics_process(false);
    anim_->animation_finished.connect([this](const std::string&) { on_finished(); }, this);
}

SceneTransistor::~SceneTransistor() {
    // The check keeps an older instance from clearing the pointer to a newer one.
    if (g_instance == this) g_instance = nullptr;
}

bool SceneTransistor::is_transitioning() const {
    return anim_->is_playing();
}

bool SceneTransistor::start_transition_to(const std::string& path_to_scene) {
    if (path_to_scene.empty()) return false;
    if (is_transitioning()) {
        // A second request at 0.1 seconds is refused; one at 0.4 is queued, and a third at 0.45 is
        // refused because the single place is taken.
        if (!changed_this_run_ || !queued_path_.empty()) return false;
        queued_path_ = path_to_scene;
        return true;
    }
    path_ = path_to_scene;
    changed_this_run_ = false;
    anim_->play(ANIMATION);
    return true;
}

void SceneTransistor::change_scene_to_file() {
    // Set before the early returns, so a failed change also lets the next request be queued.
    changed_this_run_ = true;
    if (path_.empty()) return;
    eng::SceneTree* tree = get_tree() ? get_tree() : eng::SceneTree::current();
    if (!tree) return;
    std::string error;
    std::unique_ptr<eng::Node> scene;
    if (!tree->registry().has(path_)) {
        error = "not_registered";
    } else {
        try {
            scene = tree->registry().instance(path_);
            if (!scene) error = "build_failed";
        } catch (const std::exception& e) {
            error = std::string("build_failed: ") + e.what();
        }
    }
    if (!scene) {
        eng::log_error("[SceneTransistor] Failed to change scene to %s (error %s)", path_.c_str(),
                       error.c_str());
        change_failed.emit(path_);
        // The animation keeps running after a failure, so the cover still fades out, over the old
        // scene.
        return;
    }
    // The swap waits for the end of the step, so nothing of the old scene is freed while it runs.
    incoming_ = std::move(scene);
    // incoming_ owns the new scene until the deferred call hands it to the tree.
    tree->call_deferred(
        [this, tree] {
            if (incoming_) tree->set_current_scene(std::move(incoming_));
        },
        this);
}

void SceneTransistor::_process(double) {
    eng::SceneTree* tree = get_tree();
    // Without a tree the step is 0 and the animation stands still.
    double real = tree ? tree->step_info().real_frame_delta : 0.0;
    anim_->advance(real);
}

void SceneTransistor::on_finished() {
    changed_this_run_ = false;
    cover_->hide();
    if (queued_path_.empty()) return;
    std::string next;
    // The swap empties the queue before the next run starts. The restart relies on the player no
    // longer reporting that it is playing; with changed_this_run_ already reset, the request would
    // otherwise be refused.
    next.swap(queued_path_);
    start_transition_to(next);
}

}  // namespace game
