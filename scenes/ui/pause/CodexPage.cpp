/*
 * Builds the codex page of the pause menu and keeps its entry list, its text view and the button
 * that leads to it in step with the saved record. The constructor lays out the fixed nodes once;
 * refresh() then refills the list and hands an opening index to select_entry(), the same path a
 * press on an entry takes. Selecting a found page changes the record, so the entry and the
 * button's label are redrawn from it right after. Nodes inside the page are looked up by name when
 * needed, while the button lives on another page and is held by reference.
 */
#include "scenes/ui/pause/CodexPage.h"

#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/GuideProse.h"
#include "scenes/ui/pause/GuideTables.h"
#include "scenes/ui/pause/PageColumn.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr int HINT_FONT_SIZE = 7;
constexpr int ENTRY_FONT_SIZE = 7;
constexpr int TEXT_FONT_SIZE = 8;
constexpr int HEADING_FONT_SIZE = 11;
constexpr int SUBHEADING_FONT_SIZE = 6;
constexpr float BAR_WIDTH = 4.0f;
constexpr std::string_view UNREAD_MARK = "● ";

// Gives null both when no node has the name and when the node found is of another type, so callers
// check one result for both cases.
template <class T>
T* find_as(const eng::Node* from, std::string_view name) {
    return dynamic_cast<T*>(from->find_child(name));
}

// Does no range check: a negative index would turn into a huge size_t. Callers must keep it from 0
// to CODEX_PAGE_COUNT - 1.
std::string lore_id(int index) {
    return std::string(LORE_PAGES[size_t(index)].id);
}

// The states that style_entry() recolours. Disabled is left out, so its text colour stays as the
// look set it.
constexpr eng::ButtonState TEXT_STATES[] = {eng::ButtonState::Normal, eng::ButtonState::Hover,
                                            eng::ButtonState::Pressed, eng::ButtonState::Focus};

}  // namespace

// The names given to the scroll box, the list and the details view must match the strings in
// list_scroll(), list() and view(), or those return null and the page stays empty without an
// error.
CodexPage::CodexPage() : eng::VBoxContainer(NODE_NAME) {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(3);
    set_mouse_filter(eng::MouseFilter::Ignore);
    hide();
    pause::add_page_title(this, TITLE);

    auto* hint = add_child_new<eng::Label>("CodexHint", HINT);
    hint->set_font_size(HINT_FONT_SIZE);
    hint->set_font_color(theme::GUIDE_HINT);
    hint->set_horizontal_alignment(eng::HAlign::Center);
    hint->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* body = add_child_new<eng::HBoxContainer>("CodexBody");
    body->set_separation(4);
    body->set_v_size_flags(eng::SizeExpandFill);
    body->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* list_panel = body->add_child_new<eng::PanelContainer>("CodexListPanel");
    list_panel->set_style(theme::panel_box(theme::PAUSE_SECTION_PANEL));
    list_panel->set_custom_minimum_size({LIST_WIDTH, 0});
    auto* scroll = list_panel->add_child_new<eng::ScrollContainer>("CodexScroll");
    scroll->set_vertical_scroll_mode(eng::ScrollMode::AlwaysShow);
    scroll->set_bar_width(BAR_WIDTH);
    auto* list = scroll->add_child_new<eng::VBoxContainer>("CodexList");
    list->set_separation(2);
    list->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* view_panel = body->add_child_new<eng::PanelContainer>("CodexViewPanel");
    view_panel->set_style(theme::panel_box(theme::PAUSE_SECTION_PANEL));
    view_panel->set_h_size_flags(eng::SizeExpandFill);
    auto* view = view_panel->add_child_new<eng::RichTextLabel>("CodexDetails");
    view->set_font_size(TEXT_FONT_SIZE);
    view->set_autowrap(true);
    view->set_scroll_active(true);
    view->set_scroll_bar_width(BAR_WIDTH);
    view->set_mouse_filter(eng::MouseFilter::Stop);  // its own wheel and bar
}

// Without a guide page nothing is made and button_ stays as it was. Without `looks` the button
// takes the pause menu's own look.
eng::Button* CodexPage::setup_button(eng::Node* guide_page, const eng::Button* looks) {
    if (!guide_page) return nullptr;
    auto* b = guide_page->add_child_new<eng::Button>(BUTTON_NAME, "Codex");
    if (looks) {
        b->copy_looks_from(*looks);
        b->set_font_size(looks->get_font_size());
    } else {
        theme::apply_button_look(*b, theme::PAUSE_BUTTON, theme::ACCENT);
    }
    b->set_custom_minimum_size({0, BUTTON_HEIGHT});
    b->set_focus_mode(eng::FocusMode::All);
    // Its sounds come with every other button's, once the menu is set up.
    button_ = b;
    // Must follow the assignment to button_, since refresh_badge() reaches the button through it.
    refresh_badge();
    return b;
}

void CodexPage::refresh_badge() {
    if (eng::Button* b = codex_button())
        b->set_text(guide::codex_badge(SavedData::get().get_unread_lore_count()));
}

// Static and read-only: it marks nothing as read. An index out of range gives an empty string, and
// a locked page gives a grey heading that doesn't reveal its title. Name and body are escaped so
// that a square bracket in them shows as text and isn't taken for markup.
std::string CodexPage::page_markup(int index, const SavedData& record) {
    if (index < 0 || index >= guide::CODEX_PAGE_COUNT) return {};
    const std::string id = lore_id(index);
    if (!record.has_lore_page(id))
        return "[center][font_size=" + std::to_string(HEADING_FONT_SIZE) +
               "][b][color=" + theme::GUIDE_GREY_HTML + "]UNKNOWN PAGE[/color][/b][/font_size]\n\n" +
               LOCKED_TEXT + "[/center]";
    return "[font_size=" + std::to_string(HEADING_FONT_SIZE) + "][b]" +
           eng::RichTextLabel::escape(LORE_PAGES[size_t(index)].name) +
           "[/b][/font_size]\n[font_size=" + std::to_string(SUBHEADING_FONT_SIZE) +
           "][color=" + theme::GUIDE_MUTED_HTML + "]DUNGEON NOTES[/color][/font_size]\n\n" +
           eng::RichTextLabel::escape(guide::codex_body(id));
}

// Removes from the end, so the children still waiting keep their indices.
void CodexPage::clear_list() {
    eng::VBoxContainer* l = list();
    if (!l) return;
    while (l->get_child_count() > 0) l->remove_child(l->get_child(l->get_child_count() - 1));
    selected_ = -1;
}

void CodexPage::style_entry(eng::Button& b, int index, const SavedData& record) const {
    const std::string id = lore_id(index);
    const std::string title(LORE_PAGES[size_t(index)].name);
    const bool found = record.has_lore_page(id);
    const bool unread = found && record.is_lore_unread(id);
    b.set_text(!found   ? std::string(guide::UNKNOWN_ENTRY)
               : unread ? std::string(UNREAD_MARK) + title
                        : title);
    b.set_tooltip_text(!found ? LOCKED_TOOLTIP : unread ? UNREAD_TOOLTIP : READ_TOOLTIP);
    // The normal colours are written back as well, because select_entry() restyles an entry in
    // place: without this, a page just read would lose its mark but stay blue.
    for (eng::ButtonState s : TEXT_STATES)
        b.set_font_color(s, unread ? theme::CODEX_UNREAD : normal_colors_[int(s)]);
}

void CodexPage::refresh() {
    clear_list();
    eng::VBoxContainer* l = list();
    if (eng::ScrollContainer* s = list_scroll()) s->set_scroll_vertical(0.0f);
    const SavedData& record = SavedData::get();
    // With no list the loop adds nothing, yet the badge and the view are still brought up to date.
    for (int i = 0; l && i < guide::CODEX_PAGE_COUNT; ++i) {
        auto* b = l->add_child_new<eng::Button>("Page" + std::to_string(i));
        // Taken from the first button ever made, before any look or unread colour touches it, and
        // kept for later rebuilds. Read any later, the saved colours could already be the blue of
        // an unread page.
        if (!have_normal_colors_) {
            for (int s = 0; s < eng::kButtonStateCount; ++s)
                normal_colors_[s] = b->get_font_color(eng::ButtonState(s));
            have_normal_colors_ = true;
        }
        b->set_toggle_mode(true);
        b->set_focus_mode(eng::FocusMode::All);
        b->set_text_alignment(eng::HAlign::Left);
        b->set_font_size(ENTRY_FONT_SIZE);
        b->set_custom_minimum_size({0, ENTRY_HEIGHT});
        theme::apply_guide_entry_look(*b);
        style_entry(*b, i, record);
        links::bind_button(b);
        // The index is captured by value and equals the button's place in the list, which entry()
        // relies on. Entries must therefore be added in page order with nothing between them.
        b->pressed.connect([this, i] { select_entry(i); }, this);
    }
    // Needed even though select_entry() refreshes the badge too: that call skips it when the page
    // opened is locked.
    refresh_badge();
    select_entry(guide::codex_opening_index(record));
}

void CodexPage::select_entry(int index) {
    if (index < 0 || index >= guide::CODEX_PAGE_COUNT) return;
    selected_ = index;
    // A press on the entry already shown toggles it off, and this loop turns it on again. The
    // states are set without a signal, as this method is itself run by one.
    for (int i = 0; i < entry_count(); ++i)
        if (eng::Button* b = entry(i)) b->set_pressed_no_signal(i == index);
    SavedData& record = SavedData::get();
    const std::string id = lore_id(index);
    if (record.has_lore_page(id)) {
        // Comes before the restyling and the badge, which both read the record. With two pages
        // unread, opening one drops its mark and the button then counts 1.
        record.mark_lore_read(id);  // writes the slot only when the page was unread
        if (eng::Button* b = entry(index)) style_entry(*b, index, record);
        refresh_badge();
    }
    if (eng::RichTextLabel* v = view()) {
        v->set_text(page_markup(index, record));
        // Each page starts at its top instead of at the scroll position left by the page before.
        if (eng::VScrollBar* bar = v->get_v_scroll_bar()) bar->set_value(0.0);
    }
}

eng::ScrollContainer* CodexPage::list_scroll() const {
    return find_as<eng::ScrollContainer>(this, "CodexScroll");
}

eng::VBoxContainer* CodexPage::list() const {
    return find_as<eng::VBoxContainer>(this, "CodexList");
}

int CodexPage::entry_count() const {
    eng::VBoxContainer* l = list();
    return l ? int(l->get_child_count()) : 0;
}

// Null for an index outside the list as it stands now, which may be empty, so the bound is the
// child count and not the number of pages.
eng::Button* CodexPage::entry(int index) const {
    eng::VBoxContainer* l = list();
    if (!l || index < 0 || index >= int(l->get_child_count())) return nullptr;
    return dynamic_cast<eng::Button*>(l->get_child(size_t(index)));
}

eng::RichTextLabel* CodexPage::view() const {
    return find_as<eng::RichTextLabel>(this, "CodexDetails");
}

PauseRouter::WheelArea CodexPage::wheel_area() const {
    eng::ScrollContainer* s = list_scroll();
    return {s, nullptr, s, WHEEL_STEP};
}

}  // namespace game
