/*
 * Passes scene changes and failure callbacks to the transition service.
 */
#include "scenes/links/Transition.h"

#include "scenes/links/Recorder.h"
#include "src/services/SceneTransistor.h"

namespace game::links {

// The request is noted even without the service; the answer is then false.
bool start_transition_to(const eng::Node* from, const std::string& path) {
    note(TRANSITION, "start_transition_to", path, from);
    SceneTransistor* t = SceneTransistor::get();
    return t && t->start_transition_to(path);
}

// An empty callback is refused too, so none is connected from here.
void on_transition_failed(const eng::Node* owner, std::function<void(const std::string& path)> on_failed) {
    SceneTransistor* t = SceneTransistor::get();
    if (!t || !owner || !on_failed) return;
    t->change_failed.connect(std::move(on_failed), owner);
}

}  // namespace game::links
