/*
 * Runs the UiAudio node against the real AudioServer singleton, which is started on a
 * NullPlatform, so sound moves forward when a test mixes frames by hand. Tests either call make(),
 * which puts a new UiAudio into a new SceneTree, or write the settings file and call the static
 * apply_master_volume() with no node at all. The result is read back from the players or from bus
 * 0. The server outlives a single test, so tear-down drops the tree and then resets the server
 * before the next test starts it again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestSupport.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "null/NullPlatform.h"
#include "src/services/UiAudio.h"

using game::UiAudio;

namespace {

class UiAudioTest : public qvtest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The roots are set before any UiAudio is made, because the tests expect its players to
        // have their streams loaded. Files come from the source tree and from the build's
        // generated assets.
        eng::set_resource_roots(
            {std::string(QV_SOURCE_DIR) + "/assets", std::string(QV_BINARY_DIR) + "/generated-assets"});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // started server.
        ASSERT_TRUE(server().start(platform_));
    }
    // The players and the mixer go while the platform they play on still exists.
    void TearDown() override {
        tree_.reset();
        server().reset();
        ShellTest::TearDown();
    }
    static eng::AudioServer& server() { return eng::AudioServer::get(); }
    // The tree owns the returned node. A second call replaces the tree, and references from the
    // first call then dangle. Settings meant to count at start must be written before this call.
    UiAudio& make() {
        tree_ = std::make_unique<eng::SceneTree>();
        return *static_cast<UiAudio*>(tree_->root()->add_child(std::make_unique<UiAudio>()));
    }
    // Replaces the whole file. A failed write is recorded as a failure but returns from the helper
    // alone, so the test itself carries on.
    void settings(const std::string& text) { write_user_file(UiAudio::SETTINGS_FILE_NAME, text); }
    float master_db() { return server().get_bus_volume_db(0); }
    bool master_muted() { return server().is_bus_mute(0); }
    void mix(int frames) { platform_.mix_audio(frames); }

    eng::NullPlatform platform_;
    std::unique_ptr<eng::SceneTree> tree_;
};

TEST_F(UiAudioTest, MakesOneAlwaysRunningPlayerPerSoundWithItsVolume) {
    UiAudio& a = make();
    EXPECT_EQ(UiAudio::get(), &a);
    EXPECT_EQ(a.get_process_mode(), eng::ProcessMode::Always);
    for (auto& s : UiAudio::UI_SOUNDS) {
        eng::AudioPlayer* p = a.ui_player(s.key);
        ASSERT_TRUE(p) << s.key;
        EXPECT_TRUE(p->stream()) << s.key;
        EXPECT_FLOAT_EQ(p->volume_db(), s.volume_db);
        EXPECT_EQ(p->get_process_mode(), eng::ProcessMode::Always);
    }
    for (auto& s : UiAudio::SFX) {
        eng::AudioPlayer* p = a.sfx_player(s.key);
        ASSERT_TRUE(p) << s.key;
        EXPECT_TRUE(p->stream()) << s.key;
        EXPECT_FLOAT_EQ(p->volume_db(), s.volume_db);
    }
    // The loops above compare the players with the same tables they are built from, so a changed
    // table entry would pass there. This literal pins one volume independently.
    EXPECT_FLOAT_EQ(a.sfx_player("boss_intro")->volume_db(), -5.5f);
    EXPECT_EQ(a.sfx_player("nope"), nullptr);
}

// Every value that is not used as stored says so in the log, with what is used instead.
TEST_F(UiAudioTest, MasterVolumeFromTheSettingsFile) {
    struct Case {
        const char* file;  // null: no file
        float db;
        bool muted;
        const char* logged;  // null: nothing to say
    };
    // The mute threshold is inclusive: -30.0 mutes and -29.9 does not. Muting does not replace the
    // level, so -45 is both stored and muted, and -inf is first clamped to -80 and then muted. NaN
    // has no nearest bound and falls back to 0 dB.
    const Case cases[] = {
        {nullptr, -3.0f, false, nullptr},  // left alone
        {"[audio]\nmaster_db = -30.0\n", -30.0f, true, nullptr},
        {"[audio]\nmaster_db = -29.9\n", -29.9f, false, nullptr},
        {"[audio]\nmaster_db = -45\n", -45.0f, true, nullptr},
        {"[video]\nfullscreen = true\n", 0.0f, false, nullptr},  // readable, no key: the default
        {"[audio]\nmaster_db = \"loud\"\n", 0.0f, false, "[Settings] master_db is not a number (\"loud\"): using 0 dB"},
        {"[audio]\nmaster_db = nan\n", 0.0f, false, "[Settings] master_db is not a number (nan): using 0 dB"},
        {"[audio]\nmaster_db = inf\n", 24.0f, false,  // kept within a sane range
         "[Settings] master_db inf is out of range (-80 to 24 dB): using 24 dB"},
        {"[audio]\nmaster_db = -inf\n", -80.0f, true, "master_db -inf is out of range (-80 to 24 dB): using -80 dB"},
        // A damaged line costs that line only.
        {"[audio]\nmusic_db = ???\nmaster_db = -12.0\n", -12.0f, false,
         "[Settings] quorvane_settings.cfg line 2 skipped: not a value"},
        {"[audio\nmaster_db = -12.0\n", 0.0f, false,
         "[Settings] quorvane_settings.cfg line 2 skipped: key under the damaged section header of line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(user_file(UiAudio::SETTINGS_FILE_NAME));
        if (c.file) settings(c.file);
        // Starting from -3 dB, unmuted, tells a bus that was left alone (-3) from one that was set
        // to the default (0).
        server().set_bus_volume_db(0, -3.0f);
        server().set_bus_mute(0, false);
        eng::log_clear();
        UiAudio::apply_master_volume();
        EXPECT_NEAR(master_db(), c.db, 1e-4);
        EXPECT_EQ(master_muted(), c.muted);
        if (c.logged) {
            EXPECT_TRUE(eng::log_contains(c.logged)) << (eng::log_lines().empty() ? "" : eng::log_lines()[0].text);
        } else {
            // The log must be empty, not merely free of a given warning: a missing file or a
            // missing key is no cause for a message.
            EXPECT_TRUE(eng::log_lines().empty());
        }
    }
    // A louder setting unmutes what an earlier one muted.
    settings("[audio]\nmaster_db = -30.0\n");
    UiAudio::apply_master_volume();
    settings("[audio]\nmaster_db = -6.0\n");
    // The mute flag has to be written in both directions. Setting it at -30 without clearing it at
    // -6 would leave the game silent.
    UiAudio::apply_master_volume();
    EXPECT_FALSE(master_muted());
}

TEST_F(UiAudioTest, StartAppliesTheSavedMasterVolume) {
    settings("[audio]\nmaster_db = -30.0\n");
    make();
    EXPECT_TRUE(master_muted());
}

TEST_F(UiAudioTest, UnknownEffectKeysPlayNothingAndReportNothing) {
    UiAudio& a = make();
    a.play_sfx("explosion");
    a.play_sfx("");
    for (auto& s : UiAudio::SFX) EXPECT_FALSE(a.sfx_player(s.key)->is_playing()) << s.key;
    // An unknown key is a silent no-op, so a mistyped key in a caller shows up neither as a sound
    // nor in the log.
    EXPECT_TRUE(eng::log_lines().empty());
}

TEST_F(UiAudioTest, PickupVariantsSetThePitchAndPlainPickupsReturnToNormal) {
    UiAudio& a = make();
    struct Case {
        const char* kind;
        float pitch;
    };
    // The order matters: "default" follows "material", so its 1.0 proves that the pitch is reset
    // from 0.76 and not just left as it was.
    const Case cases[] = {{"gold", 1.28f},     {"potion", 1.08f}, {"weapon", 0.92f},
                          {"relic", 0.82f},    {"lore", 1.42f},   {"key", 1.18f},
                          {"material", 0.76f}, {"default", 1.0f}, {"banana", 1.0f}};
    eng::AudioPlayer* pickup = a.sfx_player("pickup");
    for (const Case& c : cases) {
        a.play_pickup_variant(c.kind);
        EXPECT_FLOAT_EQ(pickup->pitch_scale(), c.pitch) << c.kind;
        EXPECT_TRUE(pickup->is_playing());
    }
    a.play_pickup_variant("gold");
    a.play_sfx("upgrade");  // its own player, at its own pitch
    EXPECT_FLOAT_EQ(a.sfx_player("upgrade")->pitch_scale(), 1.0f);
    EXPECT_FLOAT_EQ(pickup->pitch_scale(), 1.28f);
    EXPECT_TRUE(pickup->is_playing());
    EXPECT_TRUE(a.sfx_player("upgrade")->is_playing());
    // Both calls use the one "pickup" player, so play_sfx() has to restore the pitch that the gold
    // variant left at 1.28.
    a.play_sfx("pickup");
    EXPECT_FLOAT_EQ(pickup->pitch_scale(), 1.0f);
}

TEST_F(UiAudioTest, KeysSharingAFileSoundTogetherAndANewPlayCutsTheSameKey) {
    UiAudio& a = make();
    a.play_sfx("door_open");
    // Moves door_open off position 0, so that the restart below can be told from a sound that
    // simply kept playing.
    mix(2000);
    a.play_sfx("secret");
    EXPECT_TRUE(a.sfx_player("door_open")->is_playing());
    EXPECT_TRUE(a.sfx_player("secret")->is_playing());
    double before = a.sfx_player("door_open")->playback_position();
    ASSERT_GT(before, 0.0);
    a.play_sfx("door_open");
    // No frames are mixed after the restart, which is why an exact 0.0 can be expected.
    EXPECT_DOUBLE_EQ(a.sfx_player("door_open")->playback_position(), 0.0);
}

TEST_F(UiAudioTest, ClickRestartsHoverDoesNotAndBothPlayWhilePaused) {
    UiAudio& a = make();
    tree_->set_paused(true);
    a.click();
    a.hover();
    mix(800);
    eng::AudioPlayer* click = a.ui_player("click");
    eng::AudioPlayer* hover = a.ui_player("hover");
    ASSERT_TRUE(click->is_playing());
    ASSERT_TRUE(hover->is_playing());
    double hover_pos = hover->playback_position();
    ASSERT_GT(hover_pos, 0.0);
    // hover() is dropped while its sound is still playing, so the position stays put, whereas
    // click() below starts again from 0.
    a.hover();
    EXPECT_DOUBLE_EQ(hover->playback_position(), hover_pos);
    a.click();
    EXPECT_DOUBLE_EQ(click->playback_position(), 0.0);
    a.switch_page();
    EXPECT_TRUE(a.ui_player("switch")->is_playing());
}

TEST_F(UiAudioTest, AButtonBoundTwiceClicksOncePerPressAndHoversOnEntry) {
    UiAudio& a = make();
    auto* b = tree_->root()->add_child_new<eng::Button>("B", "B");
    a.bind_button(b);
    // The first bind marks the button with BOUND_META. The second must find the mark and add no
    // connection, or one press would click twice.
    a.bind_button(b);
    a.bind_button(nullptr);
    EXPECT_TRUE(b->get_meta(UiAudio::BOUND_META).to_bool());
    EXPECT_EQ(b->pressed.connection_count(), 1u);
    EXPECT_EQ(b->mouse_entered.connection_count(), 1u);
    b->press();
    EXPECT_TRUE(a.ui_player("click")->is_playing());
    b->notify_mouse_entered();
    EXPECT_TRUE(a.ui_player("hover")->is_playing());
    // A button outlives the service without trouble.
    tree_->root()->remove_child(&a).reset();
    // reset() on the node handed back by remove_child() has destroyed the service. The press must
    // not call into it, and the test passes by getting through without a crash.
    b->press();
}

}  // namespace
