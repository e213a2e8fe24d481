/*
 * Sends each interface sound request first to an optional observer and then to the audio service,
 * if there is one. The report comes before the service lookup, so an observer also sees requests
 * made while no service exists.
 */
#include "scenes/GameSounds.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "src/services/UiAudio.h"

namespace game::game_sounds {

namespace {
Observer& observer() {
    // Built on first use, so set_observer works however early it is called.
    static Observer o;
    return o;
}
void report(const char* call, const std::string& arg) {
    if (observer()) observer()(call, arg);
}
}  // namespace

void set_observer(Observer o) { observer() = std::move(o); }

void play_sfx(const std::string& key) {
    report("play_sfx", key);
    if (UiAudio* audio = UiAudio::get()) audio->play_sfx(key);
}

void play_pickup_variant(const std::string& kind) {
    report("play_pickup_variant", kind);
    if (UiAudio* audio = UiAudio::get()) audio->play_pickup_variant(kind);
}

void click() {
    report("click", "");
    if (UiAudio* audio = UiAudio::get()) audio->click();
}

void bind_button(eng::Node* button) {
    // A null button is not reported either.
    if (!button) return;
    report("bind_button", button->get_name());
    if (UiAudio* audio = UiAudio::get()) audio->bind_button(dynamic_cast<eng::BaseButton*>(button));
}

}  // namespace game::game_sounds
