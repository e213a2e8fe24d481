/*
 * Turns the config text in the per-user folder into five checked settings and writes them back. A
 * read passes through one of two readers, one that logs and one that stays quiet, and values_of()
 * then makes usable values of the entries, so a missing or odd entry ends as a default or a
 * clamped number. A write reads the file again first and sets the five keys over what it found.
 * Its outcome goes into one process-wide WriteStatus. The two volume functions work on the live
 * audio bus and touch no file.
 */
#include "src/services/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"

namespace game::settings {

namespace {

constexpr const char* AUDIO = "audio";
constexpr const char* VIDEO = "video";
constexpr const char* MOBILE = "mobile";

// Built at first use and shared: write() and reset_write_status() change it, write_status() hands
// it out read-only.
WriteStatus& status() {
    static WriteStatus s;
    return s;
}

// A value as the log quotes it: short, whatever the file holds.
std::string quoted(const eng::ConfigValue& v) {
    return v.to_text().substr(0, 40);
}

// The same reading as read_player_config, without its log lines.
PlayerConfigRead read_quietly(const std::string& file) {
    PlayerConfigRead r;
    if (!eng::file_stamp(file).exists) return r;
    std::string text;
    if (!eng::read_file(file, text, &r.error)) {
        r.status = PlayerConfigRead::Status::Unreadable;
        return r;
    }
    std::vector<eng::ConfigProblem> skipped;
    if (r.cfg.parse_lenient(text, skipped)) {
        r.status = PlayerConfigRead::Status::Ok;
        return r;
    }
    // The raw text travels along only here, so that the damaged original can still be kept when
    // the file is rewritten.
    r.status = PlayerConfigRead::Status::Repaired;
    r.text = std::move(text);
    return r;
}

// True only for the boolean true; a missing key gives `def`.
bool flag_of(const eng::ConfigFile& cfg, const char* section, const char* key, bool def, Logging logging) {
    const eng::ConfigValue* v = cfg.get(section, key);
    // The default stands in for a missing key only. A stored number 1 for aim_assist is no boolean
    // and reads false, although the default is true.
    if (!v) return def;
    if (v->is_bool()) return v->as_bool();
    if (logging == Logging::Problems)
        eng::log_warning("%s %s is not true or false (%s): using false", LOG_TAG, key, quoted(*v).c_str());
    return false;
}

}  // namespace

std::string path() {
    return eng::user_path(FILE_NAME);
}

File read(Logging logging) {
    File f;
    f.config = logging == Logging::Problems ? read_player_config(path(), LOG_TAG) : read_quietly(path());
    f.values = values_of(f.config.cfg, logging);
    return f;
}

double master_db_of(const eng::ConfigFile& cfg, Logging logging) {
    const eng::ConfigValue* v = cfg.get(AUDIO, "master_db");
    if (!v) return 0.0;  // no volume stored: the default
    const bool say = logging == Logging::Problems;
    if (!v->is_number()) {
        if (say)
            eng::log_warning("%s master_db is not a number (%s): using 0 dB", LOG_TAG, quoted(*v).c_str());
        return 0.0;
    }
    const double db = v->as_real(std::numeric_limits<double>::quiet_NaN());
    // A NaN fails both comparisons of the range test below, and std::clamp would hand it on
    // unchanged, so it has to be caught here.
    if (std::isnan(db)) {
        if (say) eng::log_warning("%s master_db is not a number (nan): using 0 dB", LOG_TAG);
        return 0.0;
    }
    // Both ends belong to the range: -80 and 24 pass without a log line, while 30 becomes 24 and
    // -100 becomes -80.
    if (db >= MIN_MASTER_DB && db <= MAX_MASTER_DB) return db;
    const double used = std::clamp(db, MIN_MASTER_DB, MAX_MASTER_DB);
    if (say)
        eng::log_warning("%s master_db %g is out of range (%g to %g dB): using %g dB", LOG_TAG, db,
                         MIN_MASTER_DB, MAX_MASTER_DB, used);
    return used;
}

double clamp_touch_scale(double scale) {
    // A plain clamp lets NaN through, and the touch sticks would be sized by it.
    if (std::isnan(scale)) return 1.0;
    // 0.5 becomes 0.8 and 2 becomes 1.25; an infinity lands on the nearer end.
    return std::clamp(scale, MIN_TOUCH_SCALE, MAX_TOUCH_SCALE);
}

Values values_of(const eng::ConfigFile& cfg, Logging logging) {
    const bool say = logging == Logging::Problems;
    Values out;
    out.master_db = master_db_of(cfg, logging);
    out.fullscreen = flag_of(cfg, VIDEO, "fullscreen", false, logging);
    out.aim_assist = flag_of(cfg, MOBILE, "aim_assist", true, logging);
    out.haptics = flag_of(cfg, MOBILE, "haptics", true, logging);
    if (const eng::ConfigValue* v = cfg.get(MOBILE, "touch_scale")) {
        const double scale = v->as_real(std::numeric_limits<double>::quiet_NaN());
        out.touch_scale = clamp_touch_scale(scale);
        // Tested before the range: a NaN also differs from the 1 it was turned into and would
        // otherwise be logged as out of range.
        if (say && (!v->is_number() || std::isnan(scale)))
            eng::log_warning("%s touch_scale is not a number (%s): using 1", LOG_TAG, quoted(*v).c_str());
        else if (say && out.touch_scale != scale)
            eng::log_warning("%s touch_scale %g is out of range (%g to %g): using %g", LOG_TAG, scale,
                             MIN_TOUCH_SCALE, MAX_TOUCH_SCALE, out.touch_scale);
    }
    return out;
}

void apply_master_volume(double db) {
    auto& server = eng::AudioServer::get();
    const int bus = server.get_bus_index(eng::AudioServer::kMasterBus);
    if (bus < 0) return;
    server.set_bus_volume_db(bus, static_cast<float>(db));
    // Set on each call, so raising the volume also unmutes: -30 is silent, -29.9 sounds.
    server.set_bus_mute(bus, db <= MUTE_DB);
}

double live_master_db() {
    auto& server = eng::AudioServer::get();
    const int bus = server.get_bus_index(eng::AudioServer::kMasterBus);
    return bus < 0 ? 0.0 : double(server.get_bus_volume_db(bus));
}

bool write(const Values& values, std::string* reason) {
    const std::string file = path();
    // What the file holds stays; its damaged lines were reported when it was read.
    PlayerConfigRead read = read_quietly(file);
    // The new values go into a copy, because write_player_config() is also given the read as it
    // was, status and text included.
    eng::ConfigFile cfg = read.cfg;
    cfg.set(AUDIO, "master_db", values.master_db);
    cfg.set(VIDEO, "fullscreen", values.fullscreen);
    cfg.set(MOBILE, "aim_assist", values.aim_assist);
    cfg.set(MOBILE, "haptics", values.haptics);
    cfg.set(MOBILE, "touch_scale", values.touch_scale);
    std::string why;
    if (write_player_config(file, read, cfg, why)) {
        status().succeeded();
        return true;
    }
    eng::log_warning("%s Could not save settings: %s", LOG_TAG, why.c_str());
    status().failed(why);
    // Filled on failure only; after a success the caller's string keeps its old content, so go by
    // the return value.
    if (reason) *reason = why;
    return false;
}

const WriteStatus& write_status() {
    return status();
}

void reset_write_status() {
    // The streak count and its told mark go back to 0 together, so the next failure is streak 1
    // and is told again.
    status() = WriteStatus{};
}

}  // namespace game::settings
