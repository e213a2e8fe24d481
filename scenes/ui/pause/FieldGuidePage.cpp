// The field guide page. Sections: layout; the texts; refresh and tabs; entries and the view;
// parts.
#include "scenes/ui/pause/FieldGuidePage.h"

#include <cstdio>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/GuideProse.h"
#include "scenes/ui/pause/GuideTables.h"
#include "scenes/ui/pause/PageColumn.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr int TAB_FONT_SIZE = 8;
constexpr int HINT_FONT_SIZE = 7;
constexpr int ENTRY_FONT_SIZE = 7;
constexpr int TEXT_FONT_SIZE = 8;
// This size and NOTE_FONT_SIZE are written into the markup as [font_size=...] tags, while the
// sizes above are set on the widgets. Changing TEXT_FONT_SIZE therefore leaves headings and
// matchup notes as they are.
constexpr int NAME_FONT_SIZE = 10;
constexpr int NOTE_FONT_SIZE = 7;
constexpr float LIST_BAR_WIDTH = 4.0f;

// `tab` is the id compared with tab_, `node` the button's name in the tree and `caption` the word
// on it. tab_button() builds its path from `node`, so the name is part of the lookup and not a
// mere label.
struct TabRow {
    std::string_view tab;
    const char* node;
    const char* caption;
};
// The constructor, show_tab_pressed() and tab_button() all walk this table. A new row gives a new
// button but not a working tab: on_tab() accepts just the two ids, and refresh() and
// select_entry() treat whatever is not ITEMS as enemies.
constexpr TabRow TABS[] = {
    {FieldGuidePage::ENEMIES, "EnemiesTab", "Enemies"},
    {FieldGuidePage::ITEMS, "ItemsTab", "Items"},
};

template <class T>
T* find_as(const eng::Node* from, std::string_view name) {
    // The result is null both when the name is not found and when the node has another type, so
    // callers test one pointer for both cases.
    return dynamic_cast<T*>(from->find_child(name));
}

// `text` goes in as it stands, since callers also pass text that is already escaped. Plain text
// from the tables has to go through esc() first.
std::string colored(const char* html, std::string_view text) {
    return "[color=" + std::string(html) + "]" + std::string(text) + "[/color]";
}

// After this, square brackets in plain text show as characters and do not start a tag.
std::string esc(std::string_view plain) {
    return eng::RichTextLabel::escape(plain);
}

// Escapes first and adds the tags afterwards; the other way round, the tags themselves would be
// escaped and shown. With no colour, "Wolf" becomes [font_size=10][b]Wolf[/b][/font_size].
std::string heading(std::string_view text, const char* html = nullptr) {
    const std::string inner = html ? colored(html, esc(text)) : esc(text);
    return "[font_size=" + std::to_string(NAME_FONT_SIZE) + "][b]" + inner + "[/b][/font_size]";
}

// The two rows of an unknown entry's summary: its grey heading, an empty row, two muted lines.
std::string unknown_summary(std::string_view title, std::string_view first, std::string_view second) {
    // Only the title is escaped. `first` and `second` go in raw, which holds because both callers
    // pass fixed words without brackets.
    return heading(title, theme::GUIDE_GREY_HTML) + "\n\n" +
           colored(theme::GUIDE_MUTED_HTML, std::string(first) + "\n" + std::string(second));
}

// One of the view's two text blocks: wrapped, as tall as its text, never scrolling.
void add_view_text(eng::Node* parent, const char* name) {
    auto* text = parent->add_child_new<eng::RichTextLabel>(name);
    text->set_font_size(TEXT_FONT_SIZE);
    text->set_autowrap(true);
    text->set_scroll_active(false);
    text->set_fit_content(true);
    text->set_h_size_flags(eng::SizeExpandFill);
    text->set_mouse_filter(eng::MouseFilter::Ignore);
}

eng::TextureRef picture(const std::string& path) {
    // Unknown entries pass an empty path. It gives a null texture without a load being tried, and
    // add_entry() then sets no icon.
    return path.empty() ? nullptr : eng::load_texture(path);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

FieldGuidePage::FieldGuidePage()
    : eng::VBoxContainer(NODE_NAME), tabs_(std::make_shared<eng::ButtonGroup>()) {
    // The constructor builds the frame only: no entries, hint or texts. They come from refresh(),
    // which has to run before the page has anything to show.
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(3);
    set_mouse_filter(eng::MouseFilter::Ignore);
    hide();
    pause::add_page_title(this, TITLE);

    auto* tabs = add_child_new<eng::HBoxContainer>("FieldGuideTabs");
    tabs->set_alignment(eng::BoxAlign::Center);
    tabs->set_separation(4);
    tabs->set_mouse_filter(eng::MouseFilter::Ignore);
    for (const TabRow& row : TABS) {
        auto* b = tabs->add_child_new<eng::Button>(row.node, row.caption);
        b->set_toggle_mode(true);
        b->set_button_group(tabs_);
        // tab_ already holds ENEMIES from its member initialiser, so the first button starts
        // pressed and the other one up.
        b->set_pressed_no_signal(row.tab == tab_);
        b->set_focus_mode(eng::FocusMode::All);
        b->set_custom_minimum_size({TAB_WIDTH, TAB_HEIGHT});
        b->set_font_size(TAB_FONT_SIZE);
        theme::apply_guide_entry_look(*b);
        // `t` is a copied view of a constant id, so it stays valid for as long as the button can
        // be pressed.
        b->pressed.connect([this, t = row.tab] { on_tab(t); }, this);
    }

    auto* hint = add_child_new<eng::Label>("FieldGuideHint");
    hint->set_font_size(HINT_FONT_SIZE);
    hint->set_font_color(theme::GUIDE_HINT);
    hint->set_horizontal_alignment(eng::HAlign::Center);
    hint->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* body = add_child_new<eng::HBoxContainer>("FieldGuideBody");
    body->set_separation(4);
    body->set_v_size_flags(eng::SizeExpandFill);
    body->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* list_panel = body->add_child_new<eng::PanelContainer>("FieldGuideListPanel");
    list_panel->set_style(theme::panel_box(theme::PAUSE_SECTION_PANEL));
    list_panel->set_custom_minimum_size({LIST_WIDTH, 0});
    auto* scroll = list_panel->add_child_new<eng::ScrollContainer>("FieldGuideScroll");
    scroll->set_vertical_scroll_mode(eng::ScrollMode::AlwaysShow);
    scroll->set_bar_width(LIST_BAR_WIDTH);
    auto* list = scroll->add_child_new<eng::VBoxContainer>("FieldGuideList");
    list->set_separation(2);
    list->set_mouse_filter(eng::MouseFilter::Ignore);
    // Comes after the list panel because the box lays out its children in order: the list on the
    // left, the view to its right.
    build_view(body);
}

void FieldGuidePage::build_view(eng::Node* body) {
    auto* panel = body->add_child_new<eng::PanelContainer>("FieldGuideViewPanel");
    panel->set_style(theme::panel_box(theme::PAUSE_SECTION_PANEL));
    panel->set_h_size_flags(eng::SizeExpandFill);
    auto* view = panel->add_child_new<eng::VBoxContainer>("FieldGuideView");
    view->set_separation(4);
    view->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* header = view->add_child_new<eng::HBoxContainer>("FieldGuideHeader");
    header->set_separation(6);
    header->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* portrait = header->add_child_new<eng::TextureRect>("FieldGuidePortrait");
    portrait->set_custom_minimum_size({PORTRAIT_SIZE, PORTRAIT_SIZE});
    // Without this the picture's own size could stretch the header. The portrait keeps its 40 by
    // 40 square, and a 16 by 32 picture is drawn 20 by 40 in the middle of it.
    portrait->set_ignore_texture_size(true);
    portrait->set_stretch_mode(eng::StretchMode::KeepAspectCentered);
    portrait->set_mouse_filter(eng::MouseFilter::Ignore);
    // The summary shares the header row with the portrait; the details go into the outer box,
    // below both and across the full width.
    add_view_text(header, "FieldGuideSummary");
    add_view_text(view, "FieldGuideDetails");
}

// ---------------------------------------------------------------------------------------------
// The texts

std::string FieldGuidePage::hint_text(std::string_view tab, int discovered) {
    // A tab id other than ITEMS gets the enemy line.
    const bool items = tab == ITEMS;
    // The longer hint has 49 bytes of fixed text, the bullet taking three in UTF-8. Two ints of at
    // most 11 characters and the terminator make 72, so 96 is enough; a longer hint would be cut
    // off by snprintf, not overflow.
    char buf[96];
    // The format is chosen at run time, so both hints must keep exactly two %d, the discovered
    // count first and the total second.
    std::snprintf(buf, sizeof buf, items ? ITEM_HINT : ENEMY_HINT, discovered,
                  items ? guide::ITEM_COUNT : guide::ENEMY_COUNT);
    return buf;
}

// Discovery is tested before anything else, so an unknown enemy's name, kills and drops never
// reach the markup.
std::string FieldGuidePage::enemy_summary(std::string_view enemy_id, const SavedData& record) {
    const std::string id(enemy_id);
    if (!record.is_enemy_discovered(id)) return unknown_summary("UNKNOWN", "Kills  ?", "Drops  ?");
    // Null when the table has no row for the id. The entry then still shows its name, kills and
    // drops, with an empty description.
    const guide::EnemyNotes* notes = guide::find_enemy_notes(enemy_id);
    return heading(guide::enemy_name(enemy_id)) + "\n" + colored(theme::GUIDE_GREEN_HTML, "Seen  ✓") + "   " +
           colored(theme::GUIDE_YELLOW_HTML, "Kills  " + std::to_string(record.get_enemy_kill_count(id))) +
           "   " + colored(theme::GUIDE_GREY_HTML, "Drops  " + esc(guide::drop_text(enemy_id))) + "\n\n" +
           esc(notes ? notes->info : std::string_view{});
}

// The text has three stages: not discovered, discovered with no kill, and at least one kill. An
// enemy that was hit but not defeated stays at the second, and its first kill opens the notes.
std::string FieldGuidePage::enemy_details(std::string_view enemy_id, const SavedData& record) {
    const std::string id(enemy_id);
    if (!record.is_enemy_discovered(id)) return ENEMY_UNKNOWN_DETAILS;
    if (record.get_enemy_kill_count(id) <= 0) return ENEMY_NO_KILL_DETAILS;
    const guide::EnemyNotes* notes = guide::find_enemy_notes(enemy_id);
    std::string out = "[b]" + colored(theme::GUIDE_LIGHT_BLUE_HTML, "COMBAT NOTES") + "[/b]\n" +
                      esc(notes ? notes->tip : std::string_view{});
    // This note is markup already, so unlike the tip it is not escaped. An empty one adds neither
    // a line break nor an empty font tag.
    const std::string note = guide::matchup_note_markup(enemy_id);
    if (!note.empty()) out += "\n[font_size=" + std::to_string(NOTE_FONT_SIZE) + "]" + note + "[/font_size]";
    return out;
}

// Follows the layout of enemy_summary(): heading, one coloured status row, an empty row, then the
// description. The name, status and description depend on the record as well as on the id.
std::string FieldGuidePage::item_summary(std::string_view item_id, const SavedData& record) {
    if (!record.is_item_discovered(std::string(item_id)))
        return unknown_summary("UNKNOWN ITEM", "Type  ?", "Status  ?");
    return heading(guide::item_name(item_id, record)) + "\n" +
           colored(theme::GUIDE_LIGHT_BLUE_HTML, guide::item_type_label(item_id)) + "   " +
           colored(theme::GUIDE_YELLOW_HTML, esc(guide::item_status(item_id, record))) + "\n\n" +
           esc(guide::item_description(item_id, record));
}

std::string FieldGuidePage::item_details(std::string_view item_id, const SavedData& record) {
    if (!record.is_item_discovered(std::string(item_id))) return ITEM_UNKNOWN_DETAILS;
    return "[b]" + colored(theme::GUIDE_LIGHT_BLUE_HTML, "FOUND IN") + "[/b]\n" +
           esc(guide::item_source(item_id));
}

// ---------------------------------------------------------------------------------------------
// Refresh and tabs

void FieldGuidePage::refresh() {
    // The buttons are set from tab_ here too, so a refresh that did not come from a tab press also
    // leaves them right.
    show_tab_pressed();
    if (eng::ScrollContainer* s = list_scroll()) s->set_scroll_vertical(0.0f);
    if (tab_ == ITEMS)
        refresh_items();
    else
        refresh_enemies();
}

void FieldGuidePage::on_tab(std::string_view tab) {
    // Pressing the tab already shown stops here, with no sound and no rebuild, so the selection
    // and the scroll position stay.
    if ((tab != ENEMIES && tab != ITEMS) || tab == tab_) return;
    // Has to come before the calls below: show_tab_pressed() and refresh() both read tab_ to
    // decide what to show.
    tab_ = std::string(tab);
    show_tab_pressed();
    if (eng::ScrollContainer* s = list_scroll()) s->set_scroll_vertical(0.0f);
    links::switch_page(this);
    refresh();
}

// Sets the state without the signal, so moving the buttons does not call on_tab() again.
void FieldGuidePage::show_tab_pressed() {
    for (const TabRow& row : TABS)
        if (eng::Button* b = tab_button(row.tab)) b->set_pressed_no_signal(row.tab == tab_);
}

// Empties the list completely, because entry() finds a button by its position. One leftover child
// would shift each new entry away from its index.
void FieldGuidePage::clear_list() {
    eng::VBoxContainer* l = list();
    if (!l) return;
    while (l->get_child_count() > 0) l->remove_child(l->get_child(l->get_child_count() - 1));
    // -1 stands for no selection until select_entry() picks one.
    selected_ = -1;
}

// Goes through the ids twice: first to count the discovered ones for the hint, then to add the
// rows.
void FieldGuidePage::refresh_enemies() {
    clear_list();
    const SavedData& record = SavedData::get();
    int discovered = 0;
    for (std::string_view id : FIELD_GUIDE_IDS)
        discovered += record.is_enemy_discovered(std::string(id)) ? 1 : 0;
    if (eng::Label* h = hint()) h->set_text(hint_text(ENEMIES, discovered));
    // Undiscovered enemies get a row too, so row i is always FIELD_GUIDE_IDS[i]. Skipping one
    // would make later presses open the wrong entry. ENEMY_COUNT must not exceed the size of the
    // id table.
    for (int i = 0; i < guide::ENEMY_COUNT; ++i) {
        const std::string_view id = FIELD_GUIDE_IDS[size_t(i)];
        if (record.is_enemy_discovered(std::string(id)))
            add_entry(i, guide::enemy_name(id), guide::enemy_picture_path(id), DISCOVERED_TOOLTIP);
        else
            add_entry(i, guide::UNKNOWN_ENTRY, "", ENEMY_UNKNOWN_TOOLTIP);
    }
    // Calls select_entry() and not on_entry_pressed(), which would play the sound. It goes by
    // tab_, so this method must run only while the enemies tab is set.
    select_entry(0);
}

// The same steps as refresh_enemies(), over the item ids and with the item's icon in place of the
// enemy picture.
void FieldGuidePage::refresh_items() {
    clear_list();
    const SavedData& record = SavedData::get();
    int discovered = 0;
    for (std::string_view id : guide::ITEM_GUIDE_IDS)
        discovered += record.is_item_discovered(std::string(id)) ? 1 : 0;
    if (eng::Label* h = hint()) h->set_text(hint_text(ITEMS, discovered));
    for (int i = 0; i < guide::ITEM_COUNT; ++i) {
        const std::string_view id = guide::ITEM_GUIDE_IDS[size_t(i)];
        if (record.is_item_discovered(std::string(id)))
            add_entry(i, guide::item_name(id, record), std::string(guide::item_icon(id)), DISCOVERED_TOOLTIP);
        else
            add_entry(i, guide::UNKNOWN_ENTRY, "", ITEM_UNKNOWN_TOOLTIP);
    }
    select_entry(0);
}

// ---------------------------------------------------------------------------------------------
// Entries and the view

void FieldGuidePage::add_entry(int index, const std::string& text, const std::string& icon,
                               const char* tooltip) {
    eng::VBoxContainer* l = list();
    if (!l) return;
    auto* b = l->add_child_new<eng::Button>("Entry" + std::to_string(index), text);
    // The entries toggle but join no button group; show_pressed() is what keeps just one of them
    // down.
    b->set_toggle_mode(true);
    b->set_focus_mode(eng::FocusMode::All);
    b->set_text_alignment(eng::HAlign::Left);
    b->set_font_size(ENTRY_FONT_SIZE);
    b->set_custom_minimum_size({0, ENTRY_HEIGHT});
    b->set_tooltip_text(tooltip);
    if (eng::TextureRef t = picture(icon)) {
        b->set_icon(std::move(t));
        b->set_expand_icon(true);
    }
    theme::apply_guide_entry_look(*b);
    links::bind_button(b);
    // The index is captured by value and equals the button's position in the list, which holds
    // until the next clear_list().
    b->pressed.connect([this, index] { on_entry_pressed(index); }, this);
}

void FieldGuidePage::on_entry_pressed(int index) {
    links::switch_page(this);
    select_entry(index);
}

void FieldGuidePage::select_entry(int index) {
    if (tab_ == ITEMS)
        select_item(index);
    else
        select_enemy(index);
}

// Sets every entry, the chosen one included. Pressing entry 2 while it is selected would toggle it
// up, and this loop puts it down again.
void FieldGuidePage::show_pressed(int index) {
    selected_ = index;
    for (int i = 0; i < entry_count(); ++i)
        if (eng::Button* b = entry(i)) b->set_pressed_no_signal(i == index);
}

void FieldGuidePage::select_enemy(int index) {
    // Checked before anything changes, so a bad index keeps the old selection. A negative one
    // would otherwise turn into a huge size_t below.
    if (index < 0 || index >= guide::ENEMY_COUNT) return;
    show_pressed(index);
    const std::string_view id = FIELD_GUIDE_IDS[size_t(index)];
    const SavedData& record = SavedData::get();
    const bool known = record.is_enemy_discovered(std::string(id));
    // An undiscovered enemy sets a null texture, which clears the picture of the entry shown
    // before.
    if (eng::TextureRect* p = portrait())
        p->set_texture(known ? picture(guide::enemy_picture_path(id)) : nullptr);
    // The text functions test discovery themselves, so they are called the same way for known and
    // unknown enemies.
    if (eng::RichTextLabel* s = summary()) s->set_text(enemy_summary(id, record));
    if (eng::RichTextLabel* d = details()) d->set_text(enemy_details(id, record));
}

// Mirrors select_enemy() with the item table, its own bound and the item texts.
void FieldGuidePage::select_item(int index) {
    if (index < 0 || index >= guide::ITEM_COUNT) return;
    show_pressed(index);
    const std::string_view id = guide::ITEM_GUIDE_IDS[size_t(index)];
    const SavedData& record = SavedData::get();
    const bool known = record.is_item_discovered(std::string(id));
    if (eng::TextureRect* p = portrait())
        p->set_texture(known ? picture(std::string(guide::item_icon(id))) : nullptr);
    if (eng::RichTextLabel* s = summary()) s->set_text(item_summary(id, record));
    if (eng::RichTextLabel* d = details()) d->set_text(item_details(id, record));
}

// ---------------------------------------------------------------------------------------------
// Parts

eng::Button* FieldGuidePage::tab_button(std::string_view tab) const {
    // The row supplies the node name, so "items" leads to the path FieldGuideTabs/ItemsTab. An id
    // without a row gives null.
    for (const TabRow& row : TABS)
        if (row.tab == tab) return get_node_as<eng::Button>(std::string("FieldGuideTabs/") + row.node);
    return nullptr;
}

eng::Label* FieldGuidePage::hint() const {
    return get_node_as<eng::Label>("FieldGuideHint");
}

eng::ScrollContainer* FieldGuidePage::list_scroll() const {
    return find_as<eng::ScrollContainer>(this, "FieldGuideScroll");
}

eng::VBoxContainer* FieldGuidePage::list() const {
    return find_as<eng::VBoxContainer>(this, "FieldGuideList");
}

// Counts 0 when the list is not found, so the loop in show_pressed() simply does nothing.
int FieldGuidePage::entry_count() const {
    eng::VBoxContainer* l = list();
    return l ? int(l->get_child_count()) : 0;
}

eng::Button* FieldGuidePage::entry(int index) const {
    eng::VBoxContainer* l = list();
    // The bounds are tested before the cast to size_t, and an index past the end gives null rather
    // than a read outside the children.
    if (!l || index < 0 || index >= int(l->get_child_count())) return nullptr;
    return dynamic_cast<eng::Button*>(l->get_child(size_t(index)));
}

eng::TextureRect* FieldGuidePage::portrait() const {
    return find_as<eng::TextureRect>(this, "FieldGuidePortrait");
}

eng::RichTextLabel* FieldGuidePage::summary() const {
    return find_as<eng::RichTextLabel>(this, "FieldGuideSummary");
}

eng::RichTextLabel* FieldGuidePage::details() const {
    return find_as<eng::RichTextLabel>(this, "FieldGuideDetails");
}

PauseRouter::WheelArea FieldGuidePage::wheel_area() const {
    // The same scroll container fills two of the fields, and both are null if it is not found.
    eng::ScrollContainer* s = list_scroll();
    return {s, nullptr, s, WHEEL_STEP};
}

}  // namespace game
