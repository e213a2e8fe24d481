/*
 * Notes a sound request through the recorder, then forwards it to the audio service if there is
 * one, so a request is recorded even when nothing can play.
 */
#include "scenes/links/Sounds.h"

#include "engine/ui/Button.h"
#include "scenes/links/Recorder.h"
#include "src/services/UiAudio.h"

namespace game::links {

void play_sfx(const eng::Node* from, const std::string& key) {
    note(SOUNDS, "play_sfx", key, from);
    if (UiAudio* audio = UiAudio::get()) audio->play_sfx(key);
}

void play_pickup_variant(const eng::Node* from, const std::string& kind) {
    note(SOUNDS, "play_pickup_variant", kind, from);
    if (UiAudio* audio = UiAudio::get()) audio->play_pickup_variant(kind);
}

void click(const eng::Node* from) {
    note(SOUNDS, "click", "", from);
    if (UiAudio* audio = UiAudio::get()) audio->click();
}

void switch_page(const eng::Node* from) {
    note(SOUNDS, "switch_page", "", from);
    if (UiAudio* audio = UiAudio::get()) audio->switch_page();
}

void bind_button(eng::Node* button) {
    if (!button) return;
    // Noted before the type check: a node that is not a button is still recorded though nothing is
    // wired, while a null one leaves no note.
    note(SOUNDS, "bind_button", button->get_name(), button);
    auto* b = dynamic_cast<eng::BaseButton*>(button);
    if (UiAudio* audio = UiAudio::get(); audio && b) audio->bind_button(b);
}

}  // namespace game::links
