#pragma once
// UiAudio: the interface sounds (click, hover, page switch) and the keyed sound effects of
// play, each on its own player that keeps running while the game is paused. It applies the
// saved master volume once at start and wires the hover and click sounds of buttons.
//
// One node for the whole process, under the tree root beside (not inside) the current scene.
#include <array>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Node.h"
#include "src/services/SettingsFile.h"

namespace eng {
class BaseButton;
}

namespace game {

class UiAudio : public eng::Node {
public:
    static constexpr const char* UI_DIR = "assets/audio/ui/";
    static constexpr const char* SFX_DIR = "assets/audio/sfx/";
    static constexpr const char* SETTINGS_FILE_NAME = settings::FILE_NAME;
    static constexpr const char* BOUND_META = "ui_audio_bound";
    // At or below this master volume the output is muted.
    static constexpr double MUTE_DB = settings::MUTE_DB;

    struct Sound {
        const char* key;
        const char* file;
        float volume_db;
    };
    static const std::array<Sound, 3> UI_SOUNDS;  // "click", "hover", "switch"
    static const std::array<Sound, 13> SFX;

    // The service of the running process; null when there is none.
    static UiAudio* get();

    UiAudio();
    ~UiAudio() override;

    void click();
    // Plays the hover sound unless it is already sounding.
    void hover();
    void switch_page();
    // Plays an effect by key from its start, cutting that key's previous sound. Unknown keys
    // do nothing. "pickup" first returns to its normal pitch.
    void play_sfx(const std::string& key);
    // The pick-up sound at the pitch of `kind` ("gold", "potion", ...; 1.0 for anything else).
    void play_pickup_variant(const std::string& kind = "default");
    // Hover and click sounds for a button, once however often it is bound. Null does nothing.
    void bind_button(eng::BaseButton* button);

    static float pickup_pitch(const std::string& kind);
    // Reads master_db from the settings file (SettingsFile.h) and applies it to the "Master" bus
    // (0 dB when the file has none). Nothing when there is no file or it cannot be read. Damaged
    // lines are skipped and a value out of range is brought into it, each with a log line.
    static void apply_master_volume();

    // The player of an effect key or interface sound ("click", "hover", "switch"); null if unknown.
    eng::AudioPlayer* sfx_player(const std::string& key) const;
    eng::AudioPlayer* ui_player(const std::string& key) const;

private:
    eng::AudioPlayer* make_player(const std::string& name, const std::string& path, float volume_db);

    std::array<eng::AudioPlayer*, 3> ui_{};
    std::array<eng::AudioPlayer*, 13> sfx_{};
};

}  // namespace game
