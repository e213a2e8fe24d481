/*
 * Builds the column of the pause menu's opening page and keeps its one-line account of the run up
 * to date. The constructor creates the title and captioned buttons; setup() must follow once,
 * because it looks those children up by name, restyles them and adds the summary label. After that
 * refresh_summary() can be called at will: it reads the saved record and the live player and hands
 * the numbers to summary_text().
 */
#include "scenes/ui/pause/MainPage.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

struct Caption {
    const char* name;
    const char* text;
};
// The names must match BUTTONS in the header, since setup() looks the buttons up by those names
// and silently skips one it can't find.
constexpr Caption CAPTIONS[] = {
    {"ResumeButton", "Resume"},          {"InventoryButton", "Inventory"}, {"StatsButton", "Statistics"},
    {"FieldGuideButton", "Field Guide"}, {"RestartButton", "Restart"},     {"SettingsButton", "Settings"},
    {"MenuButton", "Quit to Title"},
};

}  // namespace

MainPage::MainPage() : eng::VBoxContainer(NODE_NAME) {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(5);
    set_alignment(eng::BoxAlign::Center);
    set_mouse_filter(eng::MouseFilter::Ignore);
    auto* t = add_child_new<eng::Label>("Title");
    t->set_font_color(theme::TEXT_BRIGHT);
    t->set_horizontal_alignment(eng::HAlign::Center);
    t->set_mouse_filter(eng::MouseFilter::Ignore);
    for (const Caption& c : CAPTIONS) {
        auto* b = add_child_new<eng::Button>(c.name, c.text);
        b->set_focus_mode(eng::FocusMode::All);
        theme::apply_button_look(*b, theme::PAUSE_BUTTON, theme::ACCENT);
    }
}

void MainPage::setup() {
    eng::Label* t = title();
    t->set_text("PAUSED");
    t->set_font_size(TITLE_FONT_SIZE);
    auto* summary = add_child_new<eng::Label>("RunSummary");
    summary->set_font_size(8);
    summary->set_font_color(theme::PAUSE_SUMMARY);
    summary->set_horizontal_alignment(eng::HAlign::Center);
    summary->set_mouse_filter(eng::MouseFilter::Ignore);
    // A new child lands at the end of the column, below the buttons, so it is moved: with the
    // title at index 0 the summary goes to 1.
    move_child(summary, t->get_index() + 1);
    for (const char* name : BUTTONS) {
        eng::Button* b = button(name);
        if (!b) continue;
        if (std::string_view(name) == "RestartButton") {
            b->hide();
            continue;
        }
        b->set_custom_minimum_size({b->get_custom_minimum_size().x, BUTTON_HEIGHT});
        b->set_font_size(BUTTON_FONT_SIZE);
    }
    refresh_summary();
}

// A missing hp drops the last part altogether. For example (0, 35, 2, 7) gives "Floor 1  -  35
// Gold  -  2 Relics  -  7 HP".
std::string MainPage::summary_text(int num_floor, int gold, int relics, std::optional<int> hp) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "Floor %d  -  %d Gold  -  %d Relics", std::max(1, num_floor), gold,
                  relics);
    std::string text = buf;
    if (hp) {
        std::snprintf(buf, sizeof buf, "  -  %d HP", *hp);
        text += buf;
    }
    return text;
}

void MainPage::refresh_summary() {
    eng::Label* summary = run_summary();
    // The label exists only once setup() has run; an earlier call does nothing.
    if (!summary) return;
    const SavedData& record = SavedData::get();
    std::optional<int> hp;
    if (const Player* p = links::player(this)) hp = p->get_hp();
    summary->set_text(summary_text(record.num_floor, record.gold, int(record.relic_ids.size()), hp));
}

eng::Button* MainPage::button(const char* name) const {
    return get_node_as<eng::Button>(name);
}

eng::Label* MainPage::title() const {
    return get_node_as<eng::Label>("Title");
}

eng::Label* MainPage::run_summary() const {
    return get_node_as<eng::Label>("RunSummary");
}

}  // namespace game
