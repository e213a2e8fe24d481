#pragma once
// The player's settings file, quorvane_settings.cfg in the per-user folder: the window mode, the
// master volume and the three settings of the touch controls. This is its one reader, shared by
// the sound service (the volume, at start), the pause menu (every floor) and the touch controls,
// and its one writer (the pause menu's settings page).
//
//   [audio]   master_db   real, dB     default 0     -80..24 (a non-number reads 0); muted at or below -30
//   [video]   fullscreen  boolean      default false true only for the boolean true
//   [mobile]  aim_assist  boolean      default true  true only for the boolean true
//   [mobile]  haptics     boolean      default true  true only for the boolean true
//   [mobile]  touch_scale real         default 1     0.8..1.25 (a non-number, NaN included, reads 1)
//
// Reading is lenient (a damaged line costs that line only) and every value not used as stored
// says so in the log. Writing keeps every other section and key, and never overwrites blindly:
// a file that needed repair keeps its original beside it (NAME.bad, then NAME.bad.2, ...) and one
// that cannot be read at all is set aside first. How the writes go is kept in write_status().
#include <string>

#include "src/services/PlayerConfig.h"
#include "src/services/WriteStatus.h"

namespace game::settings {

inline constexpr const char* FILE_NAME = "quorvane_settings.cfg";
inline constexpr const char* LOG_TAG = "[Settings]";

// At or below this master volume the output is muted.
inline constexpr double MUTE_DB = -30.0;
// A hand-edited volume must not blow the speakers or feed the mixer garbage.
inline constexpr double MIN_MASTER_DB = -80.0;
inline constexpr double MAX_MASTER_DB = 24.0;
inline constexpr double MIN_TOUCH_SCALE = 0.8;
inline constexpr double MAX_TOUCH_SCALE = 1.25;

struct Values {
    double master_db = 0.0;
    bool fullscreen = false;
    bool aim_assist = true;
    bool haptics = true;
    double touch_scale = 1.0;
    bool operator==(const Values&) const = default;
};

struct File {
    PlayerConfigRead config;  // the file as read: its status and every entry that could be read
    Values values;            // read by the rules above; the defaults for a missing key or file

    // The file exists and could be read (perhaps with damaged lines skipped).
    bool readable() const {
        return config.status == PlayerConfigRead::Status::Ok ||
               config.status == PlayerConfigRead::Status::Repaired;
    }
};

enum class Logging { Quiet, Problems };

// The file's place in the per-user folder.
std::string path();

// Reads the file. With Problems, each damaged line and each value not used as stored is logged
// with what is used instead; Quiet reads the same without a word (re-reads of a file that was
// already reported). Nothing is written.
File read(Logging logging = Logging::Problems);
// The five values of entries already read, by the rules above.
Values values_of(const eng::ConfigFile& cfg, Logging logging = Logging::Quiet);
// master_db alone, by its rules (0 when missing).
double master_db_of(const eng::ConfigFile& cfg, Logging logging = Logging::Quiet);
// A touch scale as the readers use it: clamped to 0.8..1.25, NaN read as 1.
double clamp_touch_scale(double scale);

// The "Master" bus takes the volume, muted exactly at or below MUTE_DB.
void apply_master_volume(double db);
// The live volume of the "Master" bus.
double live_master_db();

// Writes `values` as the file's five keys, everything else in the file as it is now kept. True
// when the write went through; otherwise the reason is logged, given in `reason` and kept in
// write_status(), and the file on disk is as it was.
bool write(const Values& values, std::string* reason = nullptr);
// How the writes of the settings file have gone in this process.
const WriteStatus& write_status();
// Back to no write tried (a fresh process).
void reset_write_status();

}  // namespace game::settings
