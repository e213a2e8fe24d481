#pragma once
// SceneTransistor: changes the current scene behind a cover that fades in over the whole
// screen, swaps the scene once the screen is covered, and fades out over the new one.
//
// One layer for the whole process, under the tree root beside the current scene. It runs while
// the tree is paused and on real time, so neither a paused menu nor a hit stop's time scale
// can hold a transition half way.
//
// Requests while the cover is coming up are dropped (a double press changes the scene once, to
// the first path). A request made after the swap, while the cover fades out over the new scene,
// is kept and started as soon as the fade ends, so the new scene's first request is never lost.
#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "engine/render/CanvasLayer.h"

namespace eng {
class AnimationPlayer;
class CanvasItem;
}  // namespace eng

namespace game {

class SceneTransistor : public eng::CanvasLayer {
public:
    static constexpr const char* ANIMATION = "change_scene_to_file";
    static constexpr int LAYER = 250;  // above every layer of both scenes
    // Timing of the transition animation, in seconds.
    static constexpr double COVER_SECONDS = 0.24;
    static constexpr double CHANGE_AT = 0.26;
    static constexpr double LENGTH = 0.56;

    // The service of the running process; null when there is none.
    static SceneTransistor* get();

    SceneTransistor();
    ~SceneTransistor() override;

    // Starts a transition to the scene at `path`. Ignored for an empty path and while the cover
    // is coming up; kept for later while it fades out. Returns whether the request will be served.
    bool start_transition_to(const std::string& path_to_scene);
    // Called by the animation once the screen is covered: replaces the current scene by the one
    // at the stored path (at the end of this step). A failure is logged and the scene stays.
    void change_scene_to_file();

    bool is_transitioning() const;
    const std::string& target_path() const { return path_; }
    eng::AnimationPlayer* animation_player() const { return anim_; }

    // Emitted when the scene at a path could not be built; the current scene stays.
    eng::Signal<std::string> change_failed;

    void _process(double delta) override;

private:
    void on_finished();

    std::string path_;
    std::string queued_path_;
    bool changed_this_run_ = false;
    eng::AnimationPlayer* anim_ = nullptr;
    eng::CanvasItem* cover_ = nullptr;
    std::unique_ptr<eng::Node> incoming_;
};

}  // namespace game
