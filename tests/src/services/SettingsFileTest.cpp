// The settings file on a folder of its own: what each stored value reads as, what a write keeps,
// and what happens to a damaged file and to a write that fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellTestSupport.h"
#include "engine/audio/AudioServer.h"
#include "engine/io/ConfigFile.h"
#include "src/services/SettingsFile.h"

namespace settings = game::settings;

namespace {

// The world starts and ends each test with a fresh mixer and no settings write tried.
class SettingsFileTest : public qvtest::ShellTest {
protected:
    // Writes raw text past the settings code, which lets a test plant files that settings::write
    // would not produce.
    void store(const std::string& text) { write_user_file(settings::FILE_NAME, text); }
    std::string stored() const { return read_user_file(settings::FILE_NAME); }
    // The parse check sits in the helper, so a bare call is already a test that the stored file
    // has no damaged line.
    eng::ConfigFile stored_cfg() const {
        eng::ConfigFile cfg;
        EXPECT_TRUE(cfg.parse(stored())) << stored();
        return cfg;
    }
};

TEST_F(SettingsFileTest, EachStoredValueReadsByItsRuleAndWhatIsNotUsedAsStoredIsLogged) {
    struct Case {
        const char* file;  // null: no file
        settings::Values values;
        const char* logged;  // null: nothing to say
    };
    using V = settings::Values;
    // Fields not named in a row keep their defaults, and the whole struct is compared, so one bad
    // value must not disturb the others. A number out of range moves to the nearer bound, 400 to
    // 24 dB or touch_scale 0.5 to 0.8, while something that is no number falls back to 0 dB or 1.
    const Case cases[] = {
        {nullptr, V{}, nullptr},
        {"[video]\nfullscreen = true\n", V{.fullscreen = true}, nullptr},
        {"[audio]\nmaster_db = -12.5\n[mobile]\naim_assist = false\nhaptics = false\ntouch_scale = 0.9\n",
         V{.master_db = -12.5, .aim_assist = false, .haptics = false, .touch_scale = 0.9}, nullptr},
        {"[audio]\nmaster_db = \"loud\"\n", V{},
         "[Settings] master_db is not a number (\"loud\"): using 0 dB"},
        {"[audio]\nmaster_db = nan\n", V{}, "[Settings] master_db is not a number (nan): using 0 dB"},
        {"[audio]\nmaster_db = 400\n", V{.master_db = 24},
         "[Settings] master_db 400 is out of range (-80 to 24 dB): using 24 dB"},
        {"[video]\nfullscreen = 1\n", V{}, "[Settings] fullscreen is not true or false (1): using false"},
        {"[mobile]\naim_assist = \"true\"\n", V{.aim_assist = false},
         "[Settings] aim_assist is not true or false (\"true\"): using false"},
        {"[mobile]\ntouch_scale = 2.0\n", V{.touch_scale = 1.25},
         "[Settings] touch_scale 2 is out of range (0.8 to 1.25): using 1.25"},
        {"[mobile]\ntouch_scale = 0.5\n", V{.touch_scale = 0.8},
         "[Settings] touch_scale 0.5 is out of range (0.8 to 1.25): using 0.8"},
        {"[mobile]\ntouch_scale = nan\n", V{}, "[Settings] touch_scale is not a number (nan): using 1"},
        {"[mobile]\ntouch_scale = \"big\"\n", V{},
         "[Settings] touch_scale is not a number (\"big\"): using 1"},
        // A damaged line costs that line only.
        {"[mobile]\nhaptics = false\ntouch_scale = ???\n", V{.haptics = false},
         "[Settings] quorvane_settings.cfg line 3 skipped: not a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Removes the previous row's file, so that the row without a file really reads none.
        std::filesystem::remove(user_file(settings::FILE_NAME));
        if (c.file) store(c.file);
        eng::log_clear();
        const settings::File f = settings::read();
        // Only a missing file counts as unreadable. A file with a damaged line is still readable.
        EXPECT_EQ(f.readable(), c.file != nullptr);
        // A NaN that slipped through would fail here, because NaN compares unequal even to itself.
        EXPECT_EQ(f.values, c.values);
        if (c.logged)
            EXPECT_TRUE(eng::log_contains(c.logged))
                << (eng::log_lines().empty() ? "" : eng::log_lines()[0].text);
        else
            EXPECT_TRUE(eng::log_lines().empty());
        eng::log_clear();
        // The same file is read again in quiet mode: the values must match the first read, but the
        // log, cleared just before, must stay empty.
        EXPECT_EQ(settings::read(settings::Logging::Quiet).values, c.values);
        EXPECT_TRUE(eng::log_lines().empty()) << "a quiet read says nothing";
    }
}

TEST_F(SettingsFileTest, TheMasterBusIsMutedAtOrBelowThirtyDecibelsDown) {
    auto& server = eng::AudioServer::get();
    // The order makes the mute flag flip at each step: on at -30, off at -29, on at -45, off at 0.
    // A mute that was set but not lifted would show. -30 itself counts as muted.
    for (double db : {-30.0, -29.0, -45.0, 0.0}) {
        SCOPED_TRACE(db);
        settings::apply_master_volume(db);
        // The volume is set even when the bus is muted, so live_master_db can still report -45 and
        // not just silence.
        EXPECT_FLOAT_EQ(server.get_bus_volume_db(0), float(db));
        EXPECT_EQ(server.is_bus_mute(0), db <= -30.0);
        EXPECT_DOUBLE_EQ(settings::live_master_db(), db);
    }
}

TEST_F(SettingsFileTest, AWriteSetsItsFiveKeysAndKeepsEverythingElse) {
    // The file mixes keys that the write owns with foreign ones: a comment, music_db, a mods
    // section and left_handed. It has no video section, so the write has to add one for
    // fullscreen.
    store(
        "; the player's own note\n[audio]\nmusic_db = -3.0\nmaster_db = -6.0\n[mods]\ntheme = \"dusk\"\n"
        "[mobile]\ntouch_scale = 2.0\nleft_handed = true\n");
    const settings::Values v{
        .master_db = -12.0, .fullscreen = true, .aim_assist = false, .haptics = true, .touch_scale = 1.15};
    ASSERT_TRUE(settings::write(v));
    EXPECT_TRUE(settings::write_status().ok());
    const eng::ConfigFile cfg = stored_cfg();
    // The fallback passed to each getter differs from the expected value, for example true where
    // aim_assist must be false, so a missing key cannot pass as a correct one.
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "music_db", 0), -3.0);
    EXPECT_EQ(cfg.get_text("mods", "theme", ""), "dusk");
    EXPECT_TRUE(cfg.get_bool("mobile", "left_handed", false));
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0), -12.0);
    EXPECT_TRUE(cfg.get_bool("video", "fullscreen", false));
    EXPECT_FALSE(cfg.get_bool("mobile", "aim_assist", true));
    EXPECT_TRUE(cfg.get_bool("mobile", "haptics", false));
    EXPECT_DOUBLE_EQ(cfg.get_real("mobile", "touch_scale", 0), 1.15);
    EXPECT_EQ(settings::read().values, v);
    // The old touch_scale of 2.0 was out of range, but its line parsed. Only lines that do not
    // parse make the file damaged and call for a copy.
    EXPECT_FALSE(std::filesystem::exists(user_file("quorvane_settings.cfg.bad")))
        << "a whole file needs no copy";
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptAsideBeforeTheFirstWriteAndNoKeptCopyIsReplaced) {
    // The audio header lacks its closing bracket, so master_db below it has no section and reads
    // as the default 0. The mobile section is intact and haptics still counts.
    const std::string first = "[audio\nmaster_db = -12.0\n[mobile]\nhaptics = false\n";
    store(first);
    const settings::File f = settings::read();
    EXPECT_TRUE(f.readable());
    EXPECT_FALSE(f.values.haptics) << "the whole lines still count";
    EXPECT_DOUBLE_EQ(f.values.master_db, 0.0) << "a key under a damaged header belongs nowhere";
    // The write replaces the damaged text with a clean file, so the original must be copied to the
    // .bad file first, byte for byte.
    ASSERT_TRUE(settings::write(f.values));
    EXPECT_EQ(read_user_file("quorvane_settings.cfg.bad"), first);
    stored_cfg();  // the fresh file is whole

    const std::string second = "garbage\n";
    // Damages the file a second time while the first copy still exists. The new copy has to take
    // the next free name, .bad.2, and leave the first as it was.
    store(second);
    ASSERT_TRUE(settings::write(settings::read().values));
    EXPECT_EQ(read_user_file("quorvane_settings.cfg.bad"), first);
    EXPECT_EQ(read_user_file("quorvane_settings.cfg.bad.2"), second);
    // Nothing in the second file was usable, so the fresh file holds defaults, here 1.0.
    EXPECT_DOUBLE_EQ(stored_cfg().get_real("mobile", "touch_scale", 0), 1.0);
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheFileSaysWhyOncePerStreakAndTheNextWriteTriesAgain) {
    store("[mods]\ntheme = \"dusk\"\n");
    const std::string before = stored();
    // The hook is asked at the steps of a write. A non-empty string makes that step fail with this
    // reason, an empty one lets it go on, so here just opening the file fails.
    eng::set_write_failure_hook([](eng::WriteStep step, const std::string&) {
        return step == eng::WriteStep::Open ? std::string("permission denied") : std::string();
    });
    std::string reason;
    // The reason pointer is optional: this call takes the text, the next one leaves it out and
    // still reports failure through its result.
    EXPECT_FALSE(settings::write(settings::Values{.master_db = -20}, &reason));
    EXPECT_FALSE(settings::write(settings::Values{.master_db = -21}));
    EXPECT_EQ(reason, "permission denied");
    EXPECT_FALSE(settings::write_status().ok());
    EXPECT_EQ(settings::write_status().reason(), "permission denied");
    // Two failed writes in a row count as one streak, so the counter tells how often saving broke
    // down, not how many attempts were made.
    EXPECT_EQ(settings::write_status().failure_streaks(), 1u) << "one streak while writes go on failing";
    EXPECT_TRUE(eng::log_contains("[Settings] Could not save settings: permission denied"));
    // A failed write must leave the stored text exactly as it was.
    EXPECT_EQ(stored(), before);

    // Clearing the hook lets writes through again. The next one succeeds without any reset, turns
    // the status back to ok and still keeps the foreign theme key.
    eng::set_write_failure_hook(nullptr);
    EXPECT_TRUE(settings::write(settings::Values{.master_db = -22}));
    EXPECT_TRUE(settings::write_status().ok());
    EXPECT_DOUBLE_EQ(stored_cfg().get_real("audio", "master_db", 0), -22.0);
    EXPECT_EQ(stored_cfg().get_text("mods", "theme", ""), "dusk");
}

}  // namespace
