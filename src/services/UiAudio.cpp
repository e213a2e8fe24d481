/*
 * Keeps one audio player for each row of two sound tables and starts them by key or by fixed
 * position. The constructor registers the object as the process-wide instance, applies the stored
 * volume and builds the players in table order, so index i of a player array belongs to row i of
 * its table. Bound buttons fetch the instance anew at each event.
 */
#include "src/services/UiAudio.h"

#include "engine/core/Log.h"
#include "src/services/SettingsFile.h"
#include "engine/ui/Button.h"

namespace game {

// The order is fixed: click(), hover() and switch_page() use the players at 0, 1 and 2 directly.
const std::array<UiAudio::Sound, 3> UiAudio::UI_SOUNDS = {{
    {"click", "ui_click.ogg", -5.0f},
    {"hover", "ui_hover.ogg", -11.0f},
    {"switch", "ui_switch.ogg", -7.0f},
}};

// Some keys share a file at another volume, such as "door_open" at -10 dB and "secret" at -8. Each
// row still has its own player, so one does not cut the other.
const std::array<UiAudio::Sound, 13> UiAudio::SFX = {{
    {"dash", "dash.wav", -9.0f},
    {"pickup", "pickup.wav", -9.0f},
    {"enemy_hit", "enemy_hit.wav", -10.0f},
    {"player_hit", "player_hit.wav", -6.0f},
    {"enemy_death", "enemy_death.wav", -10.0f},
    {"boss_intro", "boss_intro.wav", -5.5f},
    {"door_open", "door_open.wav", -10.0f},
    {"magic_cast", "magic_cast.wav", -11.0f},
    {"crossbow", "crossbow.wav", -10.0f},
    {"secret", "door_open.wav", -8.0f},
    {"elite", "enemy_hit.wav", -11.0f},
    {"upgrade", "pickup.wav", -8.0f},
    {"boss_phase", "boss_intro.wav", -7.0f},
}};

namespace {

UiAudio* g_instance = nullptr;

}  // namespace

UiAudio* UiAudio::get() {
    return g_instance;
}

UiAudio::UiAudio() : Node("UiAudio") {
    g_instance = this;
    set_process_mode(eng::ProcessMode::Always);
    apply_master_volume();
    for (size_t i = 0; i < UI_SOUNDS.size(); ++i)
        ui_[i] = make_player(std::string("Ui_") + UI_SOUNDS[i].key, std::string(UI_DIR) + UI_SOUNDS[i].file,
                             UI_SOUNDS[i].volume_db);
    for (size_t i = 0; i < SFX.size(); ++i)
        sfx_[i] = make_player(std::string("Sfx_") + SFX[i].key, std::string(SFX_DIR) + SFX[i].file,
                              SFX[i].volume_db);
}

UiAudio::~UiAudio() {
    // If a newer instance has registered meanwhile, it stays registered when this older one goes.
    if (g_instance == this) g_instance = nullptr;
}

eng::AudioPlayer* UiAudio::make_player(const std::string& name, const std::string& path, float volume_db) {
    auto* p = add_child_new<eng::AudioPlayer>(name);
    p->set_process_mode(eng::ProcessMode::Always);
    p->set_stream_path(path);  // a missing sound has logged itself and plays nothing
    p->set_volume_db(volume_db);
    return p;
}

void UiAudio::apply_master_volume() {
    // A file with damaged lines still gives the volume when its own line is whole.
    settings::File file = settings::read();
    // The values hold the defaults in this case, so going on would set the bus to 0 dB instead of
    // leaving it alone.
    if (!file.readable()) return;
    settings::apply_master_volume(file.values.master_db);
}

eng::AudioPlayer* UiAudio::ui_player(const std::string& key) const {
    for (size_t i = 0; i < UI_SOUNDS.size(); ++i)
        if (key == UI_SOUNDS[i].key) return ui_[i];
    return nullptr;
}

eng::AudioPlayer* UiAudio::sfx_player(const std::string& key) const {
    for (size_t i = 0; i < SFX.size(); ++i)
        if (key == SFX[i].key) return sfx_[i];
    return nullptr;
}

void UiAudio::click() {
    ui_[0]->play();
}

void UiAudio::hover() {
    // Sweeping over a row of buttons does not restart a sound that is still running.
    if (!ui_[1]->is_playing()) ui_[1]->play();
}

void UiAudio::switch_page() {
    ui_[2]->play();
}

void UiAudio::play_sfx(const std::string& key) {
    eng::AudioPlayer* p = sfx_player(key);
    if (!p) return;
    // play_pickup_variant() leaves its pitch on this same player: after "lore" a plain pickup
    // would otherwise sound at 1.42.
    if (key == "pickup") p->set_pitch_scale(1.0f);
    p->play();
}

float UiAudio::pickup_pitch(const std::string& kind) {
    static const std::array<std::pair<const char*, float>, 7> kPitches = {{
        {"gold", 1.28f},
        {"potion", 1.08f},
        {"weapon", 0.92f},
        {"relic", 0.82f},
        {"lore", 1.42f},
        {"key", 1.18f},
        {"material", 0.76f},
    }};
    for (auto& [k, f] : kPitches)
        if (kind == k) return f;
    return 1.0f;
}

void UiAudio::play_pickup_variant(const std::string& kind) {
    // "pickup" is a row of SFX, so the lookup finds a player; the row has to stay for this.
    eng::AudioPlayer* p = sfx_player("pickup");
    p->set_pitch_scale(pickup_pitch(kind));
    p->play();
}

void UiAudio::bind_button(eng::BaseButton* button) {
    // The mark sits on the button itself. Without it a second binding would connect both callbacks
    // again and play each sound twice.
    if (!button || button->get_meta(BOUND_META).to_bool(false)) return;
    button->set_meta(BOUND_META, true);
    // The sounds are looked up when they play, so a button never holds on to a service that is gone.
    button->mouse_entered.connect(
        [] {
            if (UiAudio* a = UiAudio::get()) a->hover();
        },
        button);
    button->pressed.connect(
        [] {
            if (UiAudio* a = UiAudio::get()) a->click();
        },
        button);
}

}  // namespace game
