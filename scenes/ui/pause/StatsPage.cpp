/*
 * Shows figures of the current run as formatted text under three tabs. Choosing a tab stores its
 * id in `tab_` and calls refresh(), which lights the matching button, has read_values() collect a
 * snapshot from the saved record and passes it to markup() for the text. markup() works from that
 * snapshot alone, so wording and layout can be changed apart from the reading of data.
 * setup_tabs() must run after the constructor, as it slots the tab row in beneath the title.
 */
#include "scenes/ui/pause/StatsPage.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "scenes/DialogRules.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/PageColumn.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

struct TabRow {
    std::string_view id;
    const char* node;
    const char* caption;
};
// The ids "combat" and "progress" are also compared in markup(), and "progress" in refresh(), so a
// renamed or added id needs changes there too.
constexpr TabRow TAB_ROWS[] = {
    {"overview", "OverviewTab", "Overview"},
    {"combat", "CombatTab", "Combat"},
    {"progress", "ProgressTab", "Progress"},
};

std::string colored(const char* html, const std::string& text) {
    return "[color=" + std::string(html) + "]" + text + "[/color]";
}

using Item = std::pair<const char*, std::string>;

// "LABEL  VALUE" items, five spaces apart.
std::string row(std::initializer_list<Item> items) {
    std::string out;
    for (const Item& it : items) {
        if (!out.empty()) out += "     ";
        out += colored(theme::STATS_LABEL_HTML, it.first) + "  [b]" +
               colored(theme::STATS_VALUE_HTML, it.second) + "[/b]";
    }
    return out;
}

std::string divider() {
    std::string line;
    // The line character takes several bytes in UTF-8, so it is appended as a string; the length
    // counts characters, not bytes.
    for (int i = 0; i < StatsPage::DIVIDER_LENGTH; ++i) line += "─";
    return colored(theme::STATS_DIVIDER_HTML, line);
}

std::string hint(const char* text) {
    return colored(theme::STATS_HINT_HTML, text);
}

std::string lines(std::initializer_list<std::string> rows) {
    std::string out;
    for (const std::string& r : rows) {
        // An empty string between two rows makes a blank line: "a", "", "b" become "a", an empty
        // line, then "b". As the very first row it would leave no trace, because `out` is still
        // empty.
        if (!out.empty()) out += "\n";
        out += r;
    }
    return "[center]" + out + "[/center]";
}

std::string n(int64_t v) {
    return std::to_string(v);
}

}  // namespace

StatsPage::StatsPage() : eng::VBoxContainer(NODE_NAME) {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(4);
    set_mouse_filter(eng::MouseFilter::Ignore);
    hide();
    pause::add_page_title(this, TITLE);
    pause::add_back_button(this);
    pause::add_stats_text(this);
}

void StatsPage::setup_tabs(const eng::Button* looks) {
    auto* tabs = add_child_new<eng::HBoxContainer>("StatsTabs");
    tabs->set_alignment(eng::BoxAlign::Center);
    tabs->set_separation(4);
    tabs->set_mouse_filter(eng::MouseFilter::Ignore);
    // The constructor has already added the back button and the text, so the row would otherwise
    // end up below them.
    move_child(tabs, 1);  // directly under the title
    for (const TabRow& r : TAB_ROWS) {
        auto* b = tabs->add_child_new<eng::Button>(r.node, r.caption);
        // Without a model button the tabs keep their default look.
        if (looks) b->copy_looks_from(*looks);
        b->set_toggle_mode(true);
        b->set_focus_mode(eng::FocusMode::All);
        b->set_custom_minimum_size({TAB_WIDTH, TAB_HEIGHT});
        // The id is captured as a view, which stays valid because it refers to a string literal in
        // TAB_ROWS.
        b->pressed.connect([this, id = r.id] { on_tab(id); }, this);
    }
}

void StatsPage::on_tab(std::string_view id) {
    // Stored before refresh(), which takes the tab to show from this field.
    tab_ = std::string(id);
    links::switch_page(this);
    refresh();
}

void StatsPage::refresh() {
    // Every tab is set, not just the new one, so the previous one goes dark. This also keeps the
    // current tab lit when it is pressed again, and it emits no signal.
    for (const TabRow& r : TAB_ROWS)
        if (eng::Button* b = tab_button(r.id)) b->set_pressed_no_signal(r.id == tab_);
    // The mission texts are fetched only for the progress tab, the one that prints them.
    if (eng::RichTextLabel* t = text()) t->set_text(markup(tab_, read_values(tab_ == "progress")));
}

StatsPage::Values StatsPage::read_values(bool with_objective) {
    SavedData& record = SavedData::get();
    const RunSummaryRecord summary = record.get_run_summary();
    Values v;
    v.seconds = summary.seconds;
    v.kills = summary.kills;
    v.bosses = summary.bosses;
    v.rooms = summary.rooms;
    v.damage = summary.damage;
    v.floor = record.num_floor;
    v.gold = record.gold;
    // Adds up the counts of all the listed potion kinds, as the page shows a single total.
    for (std::string_view id : POTION_IDS) v.potions += record.get_potion_count(std::string(id));
    v.discovered = int(record.enemy_discovered.size());
    v.relics = int(record.relic_ids.size());
    v.keys = record.keys;
    v.codex_found = int(record.lore_pages.size());
    // The total follows the list of page ids, so a longer list changes the "found/total" figure
    // without an edit here.
    v.codex_total = int(SavedData::LORE_PAGE_IDS.size());
    if (with_objective) {
        v.mission_title = record.get_floor_mission_title();
        v.mission_text = record.get_floor_mission_text();
    }
    return v;
}

// Divides as doubles and then rounds, where integer division would cut off: 200 damage over 3
// kills is 66.67 and shows as 67, not 66. With no kills the answer is 0, which avoids dividing by
// zero.
int StatsPage::average_per_kill(int damage, int kills) {
    if (kills <= 0) return 0;
    return int(eng::round_to_int(double(damage) / double(kills)));
}

// Each branch returns one centred block. A tab id that is neither "combat" nor "progress" falls
// through to the overview, so an unknown id still gives a full page.
std::string StatsPage::markup(std::string_view tab, const Values& v) {
    if (tab == "combat")
        return lines(
            {row({{"ENEMIES", n(v.kills)}, {"BOSSES", n(v.bosses)}}), divider(),
             row({{"DAMAGE DEALT", n(v.damage)}, {"AVG / KILL", n(average_per_kill(v.damage, v.kills))}}),
             row({{"DISCOVERED ENEMIES", n(v.discovered)}}), "",
             hint("Combat stats update throughout the current run.")});
    if (tab == "progress")
        return lines({row({{"RELICS", n(v.relics)},
                           {"KEYS", n(v.keys)},
                           {"CODEX", n(v.codex_found) + "/" + n(v.codex_total)}}),
                      divider(), "[b]" + colored(theme::STATS_HEADING_HTML, "FLOOR OBJECTIVE") + "[/b]",
                      colored(theme::STATS_VALUE_HTML, v.mission_title),
                      colored(theme::STATS_LABEL_HTML, v.mission_text)});
    // The floor is raised to at least 1, as in the main page's summary line, so the two agree.
    return lines({row({{"FLOOR", n(std::max(1, v.floor))}, {"TIME", format_run_time(v.seconds)}}), divider(),
                  row({{"ROOMS", n(v.rooms)}, {"GOLD", n(v.gold)}, {"POTIONS", n(v.potions)}}), "",
                  hint("Current run overview")});
}

eng::Button* StatsPage::tab_button(std::string_view id) const {
    // The button sits inside the tab row, so its path starts with "StatsTabs/". The result is null
    // for an unknown id.
    for (const TabRow& r : TAB_ROWS)
        if (r.id == id) return get_node_as<eng::Button>(std::string("StatsTabs/") + r.node);
    return nullptr;
}

eng::RichTextLabel* StatsPage::text() const {
    return get_node_as<eng::RichTextLabel>("StatsText");
}

}  // namespace game
