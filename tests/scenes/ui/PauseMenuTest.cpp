// The pause menu in the in-run scene (and alone under a plain scene): its pages, the run summary,
// the settings page with its file, and leaving for the title screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioServer.h"
#include "engine/io/ConfigFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/pause/MainPage.h"
#include "scenes/ui/pause/SettingsPage.h"
#include "src/services/SettingsFile.h"
#include "src/ui/ModalInputRouter.h"

using game::PauseMenu;
using game::SettingsPage;
namespace settings = game::settings;

namespace {

// The world starts and ends each test with a fresh mixer, a window, no write failure hook and
// no settings write tried.
class PauseMenuTest : public qvtest::GameSceneTest {
protected:
    // The in-run scene with its menu open.
    PauseMenu* open_in_run() {
        game::Game* g = start();
        // The menu is found by its node name in the scene that start() has put up. The tree is
        // paused by open() and not by the scene's start, so a test that needs the pause has to go
        // through here.
        PauseMenu* m = g->get_node_as<PauseMenu>("PauseMenu");
        m->open();
        return m;
    }
    // The menu alone under a plain scene (no player), open.
    PauseMenu* open_alone() {
        auto scene = std::make_unique<eng::Node2D>("Plain");
        // The child is added while the scene is still owned here, and add_child hands back a base
        // pointer, hence the cast. Moving the scene into start() only passes on its ownership, so
        // m stays valid for as long as that scene lives.
        auto* m = static_cast<PauseMenu*>(scene->add_child(std::make_unique<PauseMenu>()));
        start(std::move(scene));
        m->open();
        return m;
    }
    PauseMenu* open_settings() {
        PauseMenu* m = open_alone();
        // Goes straight to the page without a click on the main page, so a settings test does not
        // depend on the main page's buttons or on a player.
        m->_show_page("settings");
        return m;
    }

    // Sends a press and a release at one point. The result is that of the press alone; whether the
    // release was taken is dropped.
    bool click(eng::Vec2 p) {
        bool taken = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return taken;
    }
    // Aims at the middle of the control's current rectangle. On a slider that would pick the
    // middle value, which is why the slider tests work out their own points.
    bool click_on(const eng::Control* c) { return click(c->get_screen_rect().center()); }

    std::string settings_file() const {
        std::string text;
        // The result of the read is dropped, so a test that must tell a missing file from an empty
        // one asks settings_file_exists() instead.
        eng::read_file(settings::path(), text);
        return text;
    }
    bool settings_file_exists() const { return std::filesystem::exists(settings::path()); }
    void store_settings(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on with
        // the failure recorded. ASSERT also needs a void function, so the helper returns nothing.
        ASSERT_TRUE(eng::write_file_atomic(settings::path(), text));
    }
    eng::ConfigFile stored() const {
        eng::ConfigFile cfg;
        // The file is read and parsed afresh at each call, so two calls in one test can see two
        // different saves. EXPECT is used because a function that returns a value cannot hold an
        // ASSERT.
        EXPECT_TRUE(cfg.parse(settings_file())) << settings_file();
        return cfg;
    }
    // Bus 0 is the one the volume slider drives and the one stored as audio/master_db.
    static float master_db() { return eng::AudioServer::get().get_bus_volume_db(0); }
    static bool master_muted() { return eng::AudioServer::get().is_bus_mute(0); }
    eng::Vec2 panel_size(PauseMenu* m) { return m->panel()->get_screen_rect().size; }
};

// --- pages ---

TEST_F(PauseMenuTest, CancelStepsFromASubPageToTheMainPageAndThenCloses) {
    PauseMenu* m = open_in_run();
    ASSERT_TRUE(m->is_visible());
    EXPECT_TRUE(tree->is_paused());
    ASSERT_TRUE(click_on(m->main_page()->button("SettingsButton")));
    EXPECT_EQ(m->current_page(), "settings");
    EXPECT_TRUE(m->top_back()->is_visible());
    // Keyboard focus has to move with the page, or keys would still act on a main page button that
    // is now hidden.
    EXPECT_TRUE(m->settings_page()->fullscreen_toggle()->has_focus());

    // The first cancel only goes one level up, so the pause must survive it. The second one, sent
    // from the main page, closes the menu and lets the tree run.
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_EQ(m->current_page(), "main");
    EXPECT_TRUE(m->is_visible());
    EXPECT_FALSE(m->top_back()->is_visible());
    EXPECT_TRUE(m->main_page()->button("ResumeButton")->has_focus());
    EXPECT_TRUE(tree->is_paused());
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_FALSE(m->is_visible());
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(PauseMenuTest, EachPageShowsAloneInItsPanelSizeAndTheTopBackButtonLeadsHome) {
    PauseMenu* m = open_alone();
    // Walks the menu's own page table, so a page added to PAGES is checked here without a change
    // to the test: its control must exist, show alone and get the panel size of its entry.
    for (const PauseMenu::PageSpec& spec : PauseMenu::PAGES) {
        SCOPED_TRACE(std::string(spec.id));
        m->_show_page(spec.id);
        EXPECT_EQ(m->current_page(), spec.id);
        for (const PauseMenu::PageSpec& other : PauseMenu::PAGES)
            EXPECT_EQ(m->page_control(other.id)->is_visible(), other.id == spec.id) << other.node;
        EXPECT_EQ(panel_size(m), (eng::Vec2{spec.width, spec.height}));
        EXPECT_EQ(m->top_back()->is_visible(), spec.id != "main");
        // The main page has no top back button to click. Each other page is left through it, so
        // each turn of the loop ends on the main page.
        if (spec.id == "main") continue;
        EXPECT_TRUE(click_on(m->top_back()));
        EXPECT_EQ(m->current_page(), "main");
    }
    // An id that is not in PAGES must not take the menu off the main page, where the loop has left
    // it.
    m->_show_page("nowhere");
    EXPECT_EQ(m->current_page(), "main");
}

TEST_F(PauseMenuTest, OpeningWhileShownReturnsToTheMainPageAndKeepsThePause) {
    PauseMenu* m = open_in_run();
    m->_show_page("stats");
    m->open();
    EXPECT_EQ(m->current_page(), "main");
    EXPECT_TRUE(m->is_visible());
    EXPECT_TRUE(tree->is_paused());
    // One close() is enough after two calls of open(): the menu's hold on the pause is not counted
    // per opening.
    m->close();
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(PauseMenuTest, TheMainPageButtonsLeadToTheirPagesAndResumeCloses) {
    struct Case {
        const char* button;
        const char* page;  // null: the menu closes
    };
    const Case cases[] = {
        {"InventoryButton", "inventory"}, {"StatsButton", "stats"},  {"FieldGuideButton", "guide"},
        {"SettingsButton", "settings"},   {"ResumeButton", nullptr},
    };
    PauseMenu* m = open_in_run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Opening again brings the menu back from the page of the case before to the main page,
        // whose buttons must be visible to be clicked. Resume stands last in the table, so the
        // check after the loop finds the menu closed and the tree running.
        m->open();
        EXPECT_TRUE(click_on(m->main_page()->button(c.button)));
        EXPECT_EQ(m->is_visible(), c.page != nullptr);
        if (c.page) {
            EXPECT_EQ(m->current_page(), c.page);
        }
    }
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(PauseMenuTest, TheLayoutAfterSetUp) {
    PauseMenu* m = open_alone();
    game::MainPage* main = m->main_page();
    EXPECT_EQ(main->title()->get_text(), "PAUSED");
    EXPECT_EQ(main->title()->get_font_size(), 16);
    // Child 0 is the title, so index 1 puts the summary between it and the buttons.
    EXPECT_EQ(main->get_child(1), main->run_summary()) << "directly below the title";
    EXPECT_EQ(main->run_summary()->get_mouse_filter(), eng::MouseFilter::Ignore);
    // The restart button exists but stays hidden. The loop below skips hidden buttons, so it is
    // missing from the expected captions although BUTTONS may name it.
    EXPECT_FALSE(main->button("RestartButton")->is_visible());
    std::vector<std::string> captions;
    for (const char* name : game::MainPage::BUTTONS) {
        eng::Button* b = main->button(name);
        if (!b->is_visible()) continue;
        captions.push_back(b->get_text());
        EXPECT_EQ(b->get_font_size(), 9) << name;
        EXPECT_GE(b->get_screen_rect().size.y, 25.0f) << name;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Resume", "Inventory", "Statistics", "Field Guide",
                                                  "Settings", "Quit to Title"}));

    eng::Button* back = m->top_back();
    EXPECT_EQ(back->get_text(), "←");
    EXPECT_EQ(back->get_tooltip_text(), "Back");
    EXPECT_EQ(back->get_font_size(), 13);
    // The inventory page's own back button is not shown, yet it still carries a style, and the
    // shared top button must match its hover colour.
    auto* inventory_back = m->page_control("inventory")->get_node_as<eng::Button>("BackButton");
    EXPECT_EQ(back->get_style(eng::ButtonState::Hover).bg_color,
              inventory_back->get_style(eng::ButtonState::Hover).bg_color);
    for (const char* id : {"inventory", "stats", "guide", "codex", "settings"}) {
        SCOPED_TRACE(id);
        m->_show_page(id);
        // Each sub page must have its title label as its first child; a page that starts with
        // another kind of node fails at the cast.
        auto* title = dynamic_cast<eng::Label*>(m->page_control(id)->get_child(0));
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->get_screen_rect().size.y, 24.0f);
        EXPECT_EQ(title->get_vertical_alignment(), eng::VAlign::Center);
        // The top back button sits exactly at the top left corner of the page area, on the same
        // spot for each sub page.
        EXPECT_EQ(back->get_screen_rect().position,
                  m->panel()->get_node_as<eng::Control>("Pages")->get_screen_rect().position);
        // Not each page needs a back button of its own, but where there is one it must be hidden,
        // or two would show at once.
        if (auto* own = m->page_control(id)->get_node_as<eng::Control>("BackButton")) {
            EXPECT_FALSE(own->is_visible());
        }
    }
    auto* stats = m->page_control("stats")->get_node_as<eng::RichTextLabel>("StatsText");
    EXPECT_FALSE(stats->is_scroll_active());
    EXPECT_FALSE(stats->is_fit_content());
    EXPECT_FALSE(stats->is_clipping_contents());
    EXPECT_EQ(stats->get_custom_minimum_size(), (eng::Vec2{296, 124}));
    EXPECT_EQ(stats->get_font_size(), 8);
    // Every button has its sounds, once.
    const auto buttons = game::ModalInputRouter::collect_buttons(m);
    // The total rules out a second binding, and the loop below rules out a button left out. The
    // loop asks for at least one binding per name, not exactly one, because buttons on different
    // pages may share a name such as BackButton.
    EXPECT_EQ(asked.count("bind_button"), buttons.size());
    for (eng::BaseButton* b : buttons)
        EXPECT_GE(asked.count("bind_button", b->get_name()), 1u) << b->get_name();
}

// --- the run summary ---

TEST_F(PauseMenuTest, TheRunSummaryIsReadAtOpeningOnly) {
    PauseMenu* m = open_in_run();
    auto* player = tree->current_scene()->get_node_as<game::Player>("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(m->main_page()->run_summary()->get_text(),
              "Floor 1  -  0 Gold  -  0 Relics  -  " + std::to_string(player->get_hp()) + " HP");
    // The run changes while the menu is open. Going to a page and back must still show the old
    // figures; only open() reads gold, relics and HP again.
    sd().gold = 12;
    sd().relic_ids = {"iron_edge", "lucky_coin"};
    player->set_hp(player->get_hp() - 1);
    m->_show_page("inventory");
    m->handle_escape();
    EXPECT_EQ(m->main_page()->run_summary()->get_text().find("12 Gold"), std::string::npos)
        << "a page change keeps it";
    m->open();
    EXPECT_EQ(m->main_page()->run_summary()->get_text(),
              "Floor 1  -  12 Gold  -  2 Relics  -  " + std::to_string(player->get_hp()) + " HP");
}

TEST_F(PauseMenuTest, TheRunSummaryShowsFloorOneBeforeTheFirstFloorAndNoHpWithoutAPlayer) {
    // Floor number 0 is shown as 1. The plain scene holds no player, so the HP part and its
    // separator are left out instead of showing a zero.
    sd().num_floor = 0;
    sd().gold = 7;
    PauseMenu* m = open_alone();
    EXPECT_EQ(m->main_page()->run_summary()->get_text(), "Floor 1  -  7 Gold  -  0 Relics");
}

// --- leaving for the title screen ---

TEST_F(PauseMenuTest, QuitToTitleHidesUnpausesSavesThenAsksForTheTitleScreen) {
    // The run needs a slot before the game starts, so that quitting has somewhere to save to.
    sd().start_new_slot(0);
    PauseMenu* m = open_in_run();
    // The count is taken after the menu has opened, so slot writes made while the game was
    // starting do not matter and quitting must add exactly one. The recorded requests are cleared
    // for the same reason.
    const uint64_t writes = sd().slot_write_count();
    asked.clear();
    EXPECT_TRUE(click_on(m->main_page()->button("MenuButton")));
    EXPECT_FALSE(m->is_visible());
    EXPECT_FALSE(tree->is_paused());
    EXPECT_EQ(sd().slot_write_count(), writes + 1);
    // Comparing the whole argument list also shows that the transition was asked for once, not
    // twice.
    EXPECT_EQ(asked.args("start_transition_to"), std::vector<std::string>{"scenes/MainMenu"});
}

TEST_F(PauseMenuTest, AFailedSaveOfTheRunIsToldAboveTheShadeWhileItLasts) {
    sd().start_new_slot(0);
    PauseMenu* m = open_in_run();
    EXPECT_FALSE(m->write_notice()->is_visible());
    // This writer stands in for the real one and fails each save. The text it puts in why is what
    // the notice shows after the colon.
    sd().set_slot_writer([](const std::string&, const std::string&, std::string& why) {
        why = "no space left";
        return false;
    });
    sd().save_current_slot();
    // The notice is looked at after a frame has passed, not straight after the failed save.
    frames(1);
    EXPECT_TRUE(m->write_notice()->is_visible());
    EXPECT_EQ(m->write_notice()->get_text(), "Could not save the run: no space left");
    // A later sibling is drawn on top, so the notice needs a higher index than the shade or it
    // would be dimmed by it.
    EXPECT_GT(m->write_notice()->get_index(), m->get_node("Shade")->get_index());
    // A settings write failing as well: both on the one line, which fits under the panel.
    eng::set_write_failure_hook([](eng::WriteStep, const std::string&) { return std::string("is a folder"); });
    settings::write(settings::Values{});
    // Taking the hook away does not clear the message: the failure stands until a later settings
    // write succeeds.
    eng::set_write_failure_hook(nullptr);
    frames(1);
    EXPECT_EQ(m->write_notice()->get_text(),
              "Could not save the run: no space left   Could not save settings: is a folder");
    EXPECT_LE(m->write_notice()->get_screen_rect().end().y, 270.0f);
    // Each half of the line goes with a successful write of its own kind, so both the settings and
    // the slot have to be written before the notice hides.
    settings::write(settings::Values{});
    sd().set_slot_writer(nullptr);
    sd().save_current_slot();
    frames(1);
    EXPECT_FALSE(m->write_notice()->is_visible());
}

// --- the settings page ---

TEST_F(PauseMenuTest, TheSettingsPageHoldsItsControlsUnderTheirSections) {
    SettingsPage* page = open_settings()->settings_page();
    std::vector<std::string> order;
    // Lists the direct children in tree order, hidden ones included, so a control that is moved,
    // renamed or added shows up here.
    for (auto& c : page->children()) order.push_back(c->get_name());
    EXPECT_EQ(order, (std::vector<std::string>{"Title", "DisplaySection", "FullscreenToggle", "AudioSection",
                                               "VolumeLabel", "VolumeSlider", "MobileSection",
                                               "AimAssistToggle", "HapticsToggle", "TouchScaleLabel",
                                               "TouchScaleSlider", "SettingsHint"}));
    struct Text {
        const char* node;
        const char* text;
        int font_size;
    };
    const Text texts[] = {
        {"Title", "Settings", 11},
        {"DisplaySection", "DISPLAY", 7},
        {"AudioSection", "AUDIO", 7},
        {"MobileSection", "MOBILE", 7},
        {"VolumeLabel", "Master Volume", 8},
        {"TouchScaleLabel", "Touch Control Size", 8},
        {"SettingsHint", "Changes save automatically.", 7},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.node);
        auto* l = page->get_node_as<eng::Label>(t.node);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->get_text(), t.text);
        EXPECT_EQ(l->get_font_size(), t.font_size);
    }
    EXPECT_EQ(page->fullscreen_toggle()->get_text(), "Fullscreen");
    EXPECT_EQ(page->aim_assist_toggle()->get_text(), "Aim Assist");
    EXPECT_EQ(page->haptics_toggle()->get_text(), "Vibration");
    EXPECT_EQ(page->haptics_toggle()->get_font_size(), 8);
    EXPECT_EQ(page->volume_slider()->get_min(), -30.0);
    EXPECT_EQ(page->volume_slider()->get_max(), 0.0);
    EXPECT_EQ(page->volume_slider()->get_step(), 1.0);
    EXPECT_DOUBLE_EQ(page->touch_scale_slider()->get_min(), 0.8);
    EXPECT_DOUBLE_EQ(page->touch_scale_slider()->get_max(), 1.25);
    // From 0.8 to 1.25 in steps of 0.05 makes ten positions. These values have no exact binary
    // form, hence the comparison with a tolerance, while the whole numbers of the volume slider
    // are compared exactly.
    EXPECT_DOUBLE_EQ(page->touch_scale_slider()->get_step(), 0.05);
}

TEST_F(PauseMenuTest, WithoutAFileThePageShowsTheLiveValuesAndTheDefaultsAndWritesNothing) {
    // Set before the menu exists. With no file to read, the slider must take over the mixer's -7
    // and not put a default in its place.
    eng::AudioServer::get().set_bus_volume_db(0, -7.0f);
    SettingsPage* page = open_settings()->settings_page();
    EXPECT_DOUBLE_EQ(page->volume_slider()->get_value(), -7.0);
    EXPECT_FALSE(page->fullscreen_toggle()->is_pressed());
    EXPECT_FALSE(page->fullscreen_toggle()->is_disabled());
    EXPECT_TRUE(page->aim_assist_toggle()->is_pressed());
    EXPECT_TRUE(page->haptics_toggle()->is_pressed());
    EXPECT_DOUBLE_EQ(page->touch_scale_slider()->get_value(), 1.0);
    // Filling the controls with their values must not count as a change by the player, or just
    // looking at the page would create the file and tell the touch controls to reload.
    EXPECT_FALSE(settings_file_exists());
    EXPECT_EQ(asked.count("reload_touch_settings"), 0u);
}

TEST_F(PauseMenuTest, AClickAtTheVolumeSlidersLeftEndMutesAndWritesTheFile) {
    PauseMenu* m = open_settings();
    eng::HSlider* volume = m->settings_page()->volume_slider();
    const eng::Rect2 r = volume->get_screen_rect();
    // One pixel in from the left edge is still nearest to the lowest step, so the value lands on
    // -30. That lowest step does two things: it sets the bus to -30 dB and it mutes it.
    EXPECT_TRUE(click({r.position.x + 1, r.center().y}));
    EXPECT_DOUBLE_EQ(volume->get_value(), -30.0);
    EXPECT_FLOAT_EQ(master_db(), -30.0f);
    EXPECT_TRUE(master_muted());
    EXPECT_DOUBLE_EQ(stored().get_real("audio", "master_db", 0), -30.0);
    EXPECT_EQ(asked.count("reload_touch_settings"), 1u) << "the touch controls are told once per save";
    // A step up plays again.
    m->settings_page()->on_volume_changed(-29.0);
    // -29 is one step above the lowest value, and that is enough to lift the mute.
    EXPECT_FALSE(master_muted());
    EXPECT_DOUBLE_EQ(stored().get_real("audio", "master_db", 0), -29.0);
    EXPECT_EQ(asked.count("reload_touch_settings"), 2u);
}

TEST_F(PauseMenuTest, EveryStepOfADragIsWrittenAndTheFilesOtherKeysSurvive) {
    // Neither music_db nor the mods section has a control on the page. A save has to change its
    // own keys within the stored file instead of writing a new file with those keys alone.
    store_settings("[audio]\nmusic_db = -4.0\n[mods]\ntheme = \"dusk\"\n");
    PauseMenu* m = open_settings();
    eng::HSlider* scale = m->settings_page()->touch_scale_slider();
    const eng::Rect2 r = scale->get_screen_rect();
    const float y = r.center().y;
    // The press alone already moves the slider to its left end and saves 0.8, before any drag.
    send(eng::InputEvent::touch(0, true, {r.position.x, y}));
    EXPECT_DOUBLE_EQ(stored().get_real("mobile", "touch_scale", 0), 0.8);
    // The finger is now 30 to the right of the slider and 40 below its middle. The slider keeps
    // following it and stops at its highest value, 1.25.
    send(eng::InputEvent::drag(0, {r.position.x + r.size.x + 30, y + 40}));
    EXPECT_DOUBLE_EQ(stored().get_real("mobile", "touch_scale", 0), 1.25);
    send(eng::InputEvent::touch(0, false, {r.position.x + r.size.x + 30, y + 40}));
    // One save for the press and one for the drag; lifting the finger changes no value and so adds
    // no third.
    EXPECT_EQ(asked.count("reload_touch_settings"), 2u);
    EXPECT_DOUBLE_EQ(stored().get_real("audio", "music_db", 0), -4.0);
    EXPECT_EQ(stored().get_text("mods", "theme", ""), "dusk");
    // Haptics was never touched and was not in the file: a save writes the page's other values
    // too, here the default. The fallback of false makes a missing key fail the check.
    EXPECT_TRUE(stored().get_bool("mobile", "haptics", false));
}

TEST_F(PauseMenuTest, AToggleClickFlipsItAndWritesItWithoutAClickSound) {
    PauseMenu* m = open_settings();
    eng::CheckButton* haptics = m->settings_page()->haptics_toggle();
    int clicks = 0;
    // Counts the signal a plain button gives when clicked. The toggle must flip without it.
    haptics->pressed.connect([&] { ++clicks; });
    EXPECT_TRUE(click_on(haptics));
    EXPECT_FALSE(haptics->is_pressed());
    // The fallback is the opposite of the expected value in both checks, so a key missing from the
    // file cannot pass for a stored one.
    EXPECT_FALSE(stored().get_bool("mobile", "haptics", true));
    EXPECT_TRUE(stored().get_bool("mobile", "aim_assist", false));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PauseMenuTest, StoredTouchValuesShowClampedAndAreWrittenBackOnlyAfterAChange) {
    // The scale lies above the highest value, 1.25. The aim assist value is quoted text and not a
    // bool, and it shows as off, although a missing key would show as on.
    store_settings("[mobile]\ntouch_scale = 2.0\naim_assist = \"true\"\n");
    const std::string before = settings_file();
    PauseMenu* m = open_settings();
    SettingsPage* page = m->settings_page();
    EXPECT_DOUBLE_EQ(page->touch_scale_slider()->get_value(), 1.25);
    EXPECT_FALSE(page->aim_assist_toggle()->is_pressed());
    m->handle_escape();
    m->_show_page("settings");
    EXPECT_EQ(settings_file(), before) << "showing the page writes nothing";
    click_on(page->haptics_toggle());
    // Only haptics was clicked, yet the save writes what the page shows for the other keys as
    // well: 2.0 becomes 1.25 and the quoted text becomes a plain false.
    EXPECT_DOUBLE_EQ(stored().get_real("mobile", "touch_scale", 0), 1.25);
    EXPECT_FALSE(stored().get_bool("mobile", "aim_assist", true));
}

TEST_F(PauseMenuTest, TheWindowModeFollowsTheFileOnTheDesktopOnly) {
    struct Case {
        bool mobile;
        const char* stored;
        bool fullscreen_after_load;
    };
    // Only a real bool turns fullscreen on: the number 1 leaves the window as it is. On mobile
    // even a stored true is not applied.
    const Case cases[] = {
        {false, "[video]\nfullscreen = true\n", true},
        {false, "[video]\nfullscreen = 1\n", false},
        {true, "[video]\nfullscreen = true\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mobile ? "mobile " : "desktop ") + c.stored);
        // Window mode and feature flag belong to the one OS object and outlive a turn of the loop,
        // so both are set before the file is stored and the menu is built.
        eng::OS::get().set_window_mode(eng::WindowMode::Windowed);
        eng::OS::get().set_feature("mobile", c.mobile);
        store_settings(c.stored);
        PauseMenu* m = open_settings();
        SettingsPage* page = m->settings_page();
        const bool fullscreen = eng::OS::get().window_mode() == eng::WindowMode::Fullscreen;
        EXPECT_EQ(fullscreen, c.fullscreen_after_load);
        EXPECT_EQ(page->fullscreen_toggle()->is_pressed(), fullscreen);
        EXPECT_EQ(page->fullscreen_toggle()->is_disabled(), c.mobile);
        asked.clear();
        // Called directly because the toggle is disabled on mobile. The handler itself has to
        // refuse there, not just the control.
        page->on_fullscreen_toggled(!fullscreen);  // as a keyboard press would
        if (c.mobile) {
            EXPECT_EQ(eng::OS::get().window_mode(), eng::WindowMode::Windowed);
            EXPECT_EQ(asked.count("reload_touch_settings"), 0u) << "inert: nothing saved";
            click_on(page->aim_assist_toggle());
            // The file still says true from the start of the case. Saving another setting replaces
            // that with the window's actual state, false.
            EXPECT_FALSE(stored().get_bool("video", "fullscreen", true)) << "a save writes the live mode";
        } else {
            EXPECT_EQ(eng::OS::get().window_mode() == eng::WindowMode::Fullscreen, !fullscreen);
            // The fallback is the mode before the toggle, so the check passes only if the new mode
            // was really written.
            EXPECT_EQ(stored().get_bool("video", "fullscreen", fullscreen), !fullscreen);
        }
        eng::OS::get().set_feature("mobile", false);
    }
}

TEST_F(PauseMenuTest, ShowingThePageShowsAWindowModeChangedElsewhere) {
    PauseMenu* m = open_settings();
    m->handle_escape();
    // The mode changes while the page is hidden, so the toggle can only be right if showing the
    // page reads the window again. Setting the toggle that way must not save.
    eng::OS::get().set_window_mode(eng::WindowMode::Fullscreen);
    m->_show_page("settings");
    EXPECT_TRUE(m->settings_page()->fullscreen_toggle()->is_pressed());
    EXPECT_FALSE(settings_file_exists());
}

TEST_F(PauseMenuTest, AFailedSettingsWriteKeepsTheLiveValuesAndIsToldInPlaceOfTheHint) {
    store_settings("[mods]\ntheme = \"dusk\"\n");
    const std::string before = settings_file();
    PauseMenu* m = open_settings();
    SettingsPage* page = m->settings_page();
    // An empty string lets a write step go on and any other text fails it with that reason. Here
    // the write fails as early as the opening of the file, so the stored text stays as it was.
    eng::set_write_failure_hook([](eng::WriteStep step, const std::string&) {
        return step == eng::WriteStep::Open ? std::string("permission denied") : std::string();
    });
    const eng::Rect2 r = page->volume_slider()->get_screen_rect();
    // The press at the left end gives -30 and the move to the middle gives -15, halfway between
    // -30 and 0. Both changes try to save and both fail, but failures in a row count as one
    // streak.
    send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {r.position.x, r.center().y}));
    send(eng::InputEvent::mouse_motion({r.center().x, r.center().y}, {}, 1));
    send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, r.center()));
    EXPECT_FLOAT_EQ(master_db(), -15.0f) << "the live volume follows the slider";
    EXPECT_EQ(page->hint()->get_text(), "Could not save settings: permission denied");
    EXPECT_EQ(settings::write_status().failure_streaks(), 1u) << "one streak for the whole drag";
    EXPECT_EQ(settings_file(), before);
    // Elsewhere in the menu the notice tells it.
    m->handle_escape();
    frames(1);
    EXPECT_EQ(m->write_notice()->get_text(), "Could not save settings: permission denied");
    // The next change tries again.
    eng::set_write_failure_hook(nullptr);
    m->_show_page("settings");
    click_on(page->aim_assist_toggle());
    EXPECT_EQ(page->hint()->get_text(), "Changes save automatically.");
    // The retry was set off by the aim assist toggle, but it also brings the volume into the file
    // that the failed saves had left out.
    EXPECT_DOUBLE_EQ(stored().get_real("audio", "master_db", 0), -15.0);
    EXPECT_EQ(stored().get_text("mods", "theme", ""), "dusk");
    m->handle_escape();
    frames(1);
    EXPECT_FALSE(m->write_notice()->is_visible());
}

TEST_F(PauseMenuTest, ADamagedFileIsKeptAsBadAtTheFirstChange) {
    const std::string damaged = "[audio]\nmaster_db = ???\n[mobile]\nhaptics = false\n";
    store_settings(damaged);
    // A value that is neither the default nor in the file. Ending at 0 shows that loading a file
    // without a readable volume sets the default, whereas with no file at all the live volume is
    // kept.
    eng::AudioServer::get().set_bus_volume_db(0, -5.0f);
    PauseMenu* m = open_settings();
    EXPECT_FLOAT_EQ(master_db(), 0.0f) << "its whole lines are read: the volume line is not";
    EXPECT_FALSE(m->settings_page()->haptics_toggle()->is_pressed());
    EXPECT_FALSE(std::filesystem::exists(settings::path() + ".bad")) << "loading writes nothing";
    click_on(m->settings_page()->aim_assist_toggle());
    // The first save sets the damaged text aside unchanged under the added .bad ending, then
    // writes a new file. What could be read from the old one, haptics off, is carried over into
    // it.
    std::string kept;
    eng::read_file(settings::path() + ".bad", kept);
    EXPECT_EQ(kept, damaged);
    EXPECT_FALSE(stored().get_bool("mobile", "haptics", true));
}

}  // namespace
