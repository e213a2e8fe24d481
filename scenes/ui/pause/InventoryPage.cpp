// The inventory page. Sections: layout; set-up; refresh and the three tabs; slots; details;
// actions; parts.
#include "scenes/ui/pause/InventoryPage.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/InventoryRules.h"
#include "scenes/ui/pause/ItemTables.h"
#include "scenes/ui/pause/PageColumn.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr int HEADER_FONT_SIZE = 8;
constexpr int TAB_FONT_SIZE = 8;
constexpr int TITLE_FONT_SIZE = 9;
constexpr int DETAILS_FONT_SIZE = 8;
constexpr int EMPTY_FONT_SIZE = 7;
constexpr float DETAILS_ICON_SIZE = 28.0f;
constexpr float DETAILS_SCROLL_BAR = 4.0f;
constexpr float BAG_SCROLL_BAR = 4.0f;

// One row per tab, in the order shown. The node name serves twice, to create the button and to
// find it again in tab_button.
struct TabRow {
    InventoryPage::Tab tab;
    const char* node;
    const char* caption;
};
constexpr TabRow TABS[] = {
    {InventoryPage::Tab::Weapons, "WeaponsTab", "Weapons"},
    {InventoryPage::Tab::Usables, "UsablesTab", "Usables"},
    {InventoryPage::Tab::Relics, "RelicsTab", "Relics"},
};

// Searches by name alone, wherever the node sits below the start, so these names must stay unique
// within the page. Null when the node is missing or of another type; the starting node itself must
// not be null.
template <class T>
T* find_as(const eng::Node* from, std::string_view name) {
    return dynamic_cast<T*>(from->find_child(name));
}

// An empty path means no picture, so the loader is not asked for one.
eng::TextureRef picture(std::string_view path) {
    return path.empty() ? nullptr : eng::load_texture(std::string(path));
}

// The weapon list and the equipped index are read together, so the index belongs to that list.
// Without a player there is no value at all, which differs from a player carrying nothing.
std::optional<inventory::Carried> carried_now(const Player* p) {
    if (!p) return std::nullopt;
    return inventory::Carried{p->get_inventory_weapon_entries(), p->get_equipped_weapon_index()};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

InventoryPage::InventoryPage() : eng::VBoxContainer(NODE_NAME) {
    // The constructor builds the nodes and their connections. The Merge button, fonts, panel
    // styles and grid columns come from setup, which has to run before the page is shown in its
    // final form.
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(4);
    set_mouse_filter(eng::MouseFilter::Ignore);
    hide();
    pause::add_page_title(this, TITLE);
    pause::add_back_button(this);

    auto* header = add_child_new<eng::RichTextLabel>("InventoryText");
    header->set_fit_content(true);
    header->set_scroll_active(false);
    header->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* tabs = add_child_new<eng::HBoxContainer>("Tabs");
    tabs->set_mouse_filter(eng::MouseFilter::Ignore);
    for (const TabRow& row : TABS) {
        auto* b = tabs->add_child_new<eng::Button>(row.node, row.caption);
        // The buttons toggle independently of each other; refresh_tab is what keeps exactly one of
        // them lit.
        b->set_toggle_mode(true);
        b->set_focus_mode(eng::FocusMode::All);
        // The tab is copied into the handler, since the loop's row reference is gone by the time
        // of a click.
        b->pressed.connect([this, t = row.tab] { on_tab(t); }, this);
    }

    auto* body = add_child_new<eng::HBoxContainer>("InventoryBody");
    body->set_separation(4);
    body->set_v_size_flags(eng::SizeExpandFill);
    body->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* bag = body->add_child_new<eng::PanelContainer>("BagPanel");
    auto* scroll = bag->add_child_new<eng::ScrollContainer>("BagScroll");
    scroll->set_bar_width(BAG_SCROLL_BAR);
    // Left empty here: refresh_tab fills it for the current tab and empties it again before each
    // refill.
    scroll->add_child_new<eng::GridContainer>("EntryGrid");
    build_details(body);
}

void InventoryPage::build_details(eng::Node* body) {
    auto* panel = body->add_child_new<eng::PanelContainer>("DetailsPanel");
    panel->set_h_size_flags(eng::SizeExpandFill);
    auto* details = panel->add_child_new<eng::VBoxContainer>("Details");
    details->set_separation(4);
    details->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* row = details->add_child_new<eng::HBoxContainer>("ItemHeader");
    row->set_separation(4);
    row->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* icon = row->add_child_new<eng::TextureRect>("ItemIcon");
    icon->set_custom_minimum_size({DETAILS_ICON_SIZE, DETAILS_ICON_SIZE});
    // The texture's own size is ignored, so large artwork cannot widen the row; the picture is
    // fitted into the 28 by 28 minimum with its proportions kept.
    icon->set_ignore_texture_size(true);
    icon->set_stretch_mode(eng::StretchMode::KeepAspectCentered);
    icon->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* title = row->add_child_new<eng::Label>("ItemTitle");
    title->set_h_size_flags(eng::SizeExpandFill);
    title->set_vertical_alignment(eng::VAlign::Center);
    title->set_mouse_filter(eng::MouseFilter::Ignore);
    // Remembers the label's default colour before any weapon tints it. The other selections and
    // the empty pane put this colour back.
    title_color_ = title->get_font_color();
    auto* text = details->add_child_new<eng::RichTextLabel>("ItemDescription");
    text->set_v_size_flags(eng::SizeExpandFill);
    auto* action = details->add_child_new<eng::Button>("ActionButton");
    action->set_focus_mode(eng::FocusMode::All);
    theme::apply_button_look(*action, theme::PAUSE_BUTTON, theme::ACCENT);
    // Connected once for all kinds of item. The selections change the caption, and on_action
    // decides by the selection's type what a press does.
    action->pressed.connect([this] { on_action(); }, this);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void InventoryPage::setup() {
    // The Merge button must exist before setup_polish, which sets its font and ends by hiding it
    // along with the action button.
    setup_merge_button();
    setup_polish();
}

// Puts a row where the action button stood and moves that button into it beside a new Merge
// button. It relies on the action button being a direct child of the details column, as
// build_details leaves it.
void InventoryPage::setup_merge_button() {
    eng::Button* action = action_button();
    auto* column = action ? dynamic_cast<eng::VBoxContainer*>(action->get_parent()) : nullptr;
    if (!column) return;  // no column to share: no merge offered
    // The position is read before anything moves. The action button is child 2, after the header
    // and the text; the row is appended as 3 and moved to 2, which pushes the button to 3, and
    // taking the button out leaves the row in its old place.
    const int at = action->get_index();
    auto* row = column->add_child_new<eng::HBoxContainer>("InventoryActionRow");
    row->set_separation(4);
    row->set_custom_minimum_size({0, ACTION_ROW_HEIGHT});
    row->set_mouse_filter(eng::MouseFilter::Ignore);
    column->move_child(row, at);
    // The same button changes parent rather than being made anew, so its connection to on_action
    // and its look come along.
    row->add_child(column->remove_child(action));
    action->set_custom_minimum_size({0, ACTION_ROW_HEIGHT});
    action->set_h_size_flags(eng::SizeExpandFill);
    auto* merge = row->add_child_new<eng::Button>("MergeWeaponsButton", "Merge");
    merge->copy_looks_from(*action);
    merge->set_font_size(action->get_font_size());
    merge->set_custom_minimum_size({0, ACTION_ROW_HEIGHT});
    merge->set_h_size_flags(eng::SizeExpandFill);
    merge->set_focus_mode(eng::FocusMode::All);
    // Stays hidden until select_weapon meets an entry that can be merged.
    merge->hide();
    merge->pressed.connect([this] { on_merge(); }, this);
    // Its sounds come with every other button's, once the menu is set up.
}

void InventoryPage::setup_polish() {
    if (eng::RichTextLabel* h = header()) h->set_font_size(HEADER_FONT_SIZE);
    if (auto* tabs = get_node_as<eng::HBoxContainer>("Tabs")) {
        tabs->set_alignment(eng::BoxAlign::Center);
        tabs->set_separation(4);
    }
    for (const TabRow& row : TABS) {
        // The constructor made these buttons from the same TABS rows, so the lookup finds each of
        // them and the result is used directly.
        eng::Button* b = tab_button(row.tab);
        b->set_custom_minimum_size({TAB_WIDTH, TAB_HEIGHT});
        b->set_font_size(TAB_FONT_SIZE);
        theme::apply_pause_tab_look(*b);
    }
    if (eng::GridContainer* g = grid()) {
        g->set_columns(GRID_COLUMNS);
        g->set_h_separation(GRID_GAP);
        g->set_v_separation(GRID_GAP);
    }
    if (eng::Label* t = item_title()) t->set_font_size(TITLE_FONT_SIZE);
    if (eng::RichTextLabel* text = item_description()) {
        text->set_font_size(DETAILS_FONT_SIZE);
        const eng::Vec2 min = text->get_custom_minimum_size();
        // Only the height is raised, and only if it is below the minimum: a wider or taller
        // setting made earlier is kept.
        text->set_custom_minimum_size({min.x, std::max(min.y, DETAILS_TEXT_MIN_HEIGHT)});
        text->set_scroll_active(true);
        text->set_autowrap(true);
        text->set_clip_contents(true);
        text->set_mouse_filter(eng::MouseFilter::Stop);
        text->set_scroll_bar_width(DETAILS_SCROLL_BAR);
    }
    if (eng::Button* a = action_button()) a->set_font_size(DETAILS_FONT_SIZE);
    if (eng::Button* m = merge_button()) m->set_font_size(DETAILS_FONT_SIZE);
    for (const char* name : {"BagPanel", "DetailsPanel"})
        if (auto* p = find_as<eng::PanelContainer>(this, name))
            p->set_style(theme::panel_box(theme::PAUSE_SECTION_PANEL));
    // The backpack is as wide as its four columns and the scroll bar.
    if (auto* bag = find_as<eng::PanelContainer>(this, "BagPanel")) {
        // Four columns have three gaps between them, hence the one fewer. The panel's side margins
        // are added below because they lie outside the grid, and the bar's width is the one given
        // to the scroll container.
        const float grid_w = GRID_COLUMNS * SLOT_SIZE + (GRID_COLUMNS - 1) * GRID_GAP;
        const eng::StyleBox box = theme::panel_box(theme::PAUSE_SECTION_PANEL);
        bag->set_custom_minimum_size(
            {grid_w + BAG_SCROLL_BAR + 2 + box.margin(eng::SideLeft) + box.margin(eng::SideRight), 0});
    }
    // Leaves the page in its unselected state, with both buttons hidden, until something is
    // picked.
    show_empty_details();
}

// ---------------------------------------------------------------------------------------------
// Refresh and the three tabs

void InventoryPage::refresh() {
    // Comes first because refresh_tab empties the details only when nothing is selected. A
    // selection that survives keeps its details as they were filled; they are not rebuilt here.
    drop_stale_weapon_selection();
    refresh_header();
    refresh_tab();
}

void InventoryPage::refresh_header() {
    const SavedData& record = SavedData::get();
    if (eng::RichTextLabel* h = header())
        h->set_text(inventory::header_markup(record.gold, record.keys, int(record.relic_ids.size())));
}

// Rebuilds the current tab from nothing: the old slots are removed from the last to the first, the
// tab buttons are set, then the matching populate method adds new slots. The handlers of the old
// slots go with them, so values they captured are renewed at each refresh.
void InventoryPage::refresh_tab() {
    eng::GridContainer* g = grid();
    if (!g) return;
    while (g->get_child_count() > 0) g->remove_child(g->get_child(int(g->get_child_count()) - 1));
    // Clicking the lit tab toggles it off, so every button is set afresh here. No signal is sent,
    // as on_tab would otherwise be entered again from its own refresh.
    for (const TabRow& row : TABS)
        if (eng::Button* b = tab_button(row.tab)) b->set_pressed_no_signal(row.tab == tab_);
    switch (tab_) {
        case Tab::Usables:
            populate_usables();
            break;
        case Tab::Relics:
            populate_relics();
            break;
        default:
            populate_weapons();
            break;
    }
    // An existing selection keeps its details while the slots behind it are replaced.
    if (selection_.type == Selection::Type::None) show_empty_details();
}

// The selection is cleared before the refresh, so that the last step of refresh_tab also empties
// the details of the tab being left.
void InventoryPage::on_tab(Tab tab) {
    links::switch_page(this);
    tab_ = tab;
    clear_selection();
    refresh_tab();
}

// Both place and key have to match, since a changed list can hold another weapon at the same
// index. With index 2 selected and two weapons left, 2 is past the end and the selection goes.
// Without a player the list is empty, so a weapon selection is dropped as well. Other kinds of
// selection are left alone.
void InventoryPage::drop_stale_weapon_selection() {
    if (selection_.type != Selection::Type::Weapon) return;
    const Player* p = links::player(this);
    const std::vector<WeaponInventoryEntry> now =
        p ? p->get_inventory_weapon_entries() : std::vector<WeaponInventoryEntry>{};
    const int i = selection_.index;
    if (i < 0 || i >= int(now.size()) || now[size_t(i)].key != selection_.entry.key) clear_selection();
}

void InventoryPage::populate_weapons() {
    const Player* p = links::player(this);
    const std::vector<WeaponInventoryEntry> entries =
        p ? p->get_inventory_weapon_entries() : std::vector<WeaponInventoryEntry>{};
    if (entries.empty()) {
        add_empty_text("No weapons");
        return;
    }
    // The player is not null here: without one the list was empty and the method has returned.
    const int equipped = p->get_equipped_weapon_index();
    for (int i = 0; i < int(entries.size()); ++i) {
        const WeaponInventoryEntry& e = entries[size_t(i)];
        const bool is_equipped = i == equipped;
        eng::Button* slot =
            add_slot(e.texture, is_equipped, inventory::slot_badge(is_equipped, e.copies),
                     e.trait_rarity.empty() ? "Common" : e.trait_rarity, e.name.empty() ? "Weapon" : e.name);
        // The entry is captured by value because the list ends with this method. The slot
        // therefore shows and selects the weapon as it was at this refresh.
        slot->pressed.connect([this, i, e, is_equipped] { select_weapon(i, e, is_equipped); }, this);
    }
}

void InventoryPage::populate_usables() {
    const SavedData& record = SavedData::get();
    bool any = false;
    for (const items::ItemRow& row : items::POTIONS) {
        // Potions and materials the run has none of get no slot, so the tab lists what can be used
        // and not all there is.
        const int n = record.get_potion_count(std::string(row.id));
        if (n <= 0) continue;
        any = true;
        // The rarity only styles the slot: "Common" for potions and the key, "Rare" for materials.
        // The count is captured with the id and becomes the details title, so it is as old as the
        // slot.
        add_slot(picture(row.icon), false, "x" + std::to_string(n), "Common", std::string(row.name))
            ->pressed.connect([this, id = std::string(row.id), n] { select_potion(id, n); }, this);
    }
    for (const items::ItemRow& row : items::MATERIALS) {
        const int n = record.get_material_count(std::string(row.id));
        if (n <= 0) continue;
        any = true;
        add_slot(picture(row.icon), false, "x" + std::to_string(n), "Rare", std::string(row.name))
            ->pressed.connect([this, id = std::string(row.id), n] { select_material(id, n); }, this);
    }
    if (record.keys > 0) {
        any = true;
        add_slot(picture(items::SILVER_KEY.icon), false, "x" + std::to_string(record.keys), "Common",
                 std::string(items::SILVER_KEY.name))
            ->pressed.connect([this] { select_key(); }, this);
    }
    // Set by any of the three groups, so the text appears only when potions, materials and keys
    // are all missing.
    if (!any) add_empty_text("No usables");
}

void InventoryPage::populate_relics() {
    const SavedData& record = SavedData::get();
    if (record.relic_ids.empty()) {
        add_empty_text("No relics yet");
        return;
    }
    // The id is copied into the handler, because the loop's reference points into the record's
    // list, which may change before the click. The empty badge means no badge label is made.
    for (const std::string& id : record.relic_ids)
        add_slot(picture(items::relic_icon(id)), false, "", "Epic", record.get_relic_name(id))
            ->pressed.connect([this, id] { select_relic(id); }, this);
}

// ---------------------------------------------------------------------------------------------
// Slots

void InventoryPage::add_empty_text(const char* text) {
    // The text is a child of the grid like any slot, so the next refresh removes it without
    // special care. The grid must exist, which refresh_tab has checked before filling it.
    auto* l = grid()->add_child_new<eng::Label>("EmptyText", text);
    l->set_font_size(EMPTY_FONT_SIZE);
    l->set_font_color(theme::INVENTORY_EMPTY_TEXT);
    l->set_mouse_filter(eng::MouseFilter::Ignore);
}

// Builds one slot in the grid and returns it so that the caller can connect its click. Here
// "selected" marks the equipped weapon, not the item shown in the details.
eng::Button* InventoryPage::add_slot(eng::TextureRef icon, bool selected, const std::string& badge,
                                     std::string_view rarity, const std::string& tooltip) {
    eng::GridContainer* g = grid();
    // The count is taken before the slot is added, so the first slot after a refresh is "Slot0".
    auto* slot = g->add_child_new<eng::Button>("Slot" + std::to_string(g->get_child_count()));
    slot->set_custom_minimum_size({SLOT_SIZE, SLOT_SIZE});
    slot->set_focus_mode(eng::FocusMode::All);
    slot->set_tooltip_text(tooltip);
    slot->set_style(eng::ButtonState::Normal, theme::inventory_slot_box(selected, false, rarity));
    slot->set_style(eng::ButtonState::Hover, theme::inventory_slot_box(selected, true, rarity));
    // Pressed and focused slots are drawn as selected whatever the item, so the slot under
    // keyboard or pad focus stands out even when it is not the equipped one.
    slot->set_style(eng::ButtonState::Pressed, theme::inventory_slot_box(true, true, rarity));
    slot->set_style(eng::ButtonState::Focus, theme::inventory_slot_box(true, false, rarity));
    slot->set_style(eng::ButtonState::Disabled, theme::inventory_slot_box(selected, false, rarity));

    auto* pic = slot->add_child_new<eng::TextureRect>("Icon", std::move(icon));
    pic->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect, SLOT_ICON_INSET);
    pic->set_ignore_texture_size(true);
    pic->set_stretch_mode(eng::StretchMode::KeepAspectCentered);
    // The picture covers most of the slot and must let the mouse through, or clicks on it would
    // not reach the button. The badge does the same.
    pic->set_mouse_filter(eng::MouseFilter::Ignore);
    if (!badge.empty()) {
        auto* b = slot->add_child_new<eng::Label>("Badge", badge);
        b->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
        b->set_offsets(2, 1, -3, -1);
        b->set_horizontal_alignment(eng::HAlign::Right);
        b->set_vertical_alignment(eng::VAlign::Bottom);
        b->set_font_size(SLOT_BADGE_FONT_SIZE);
        b->set_font_color(selected ? theme::INVENTORY_BADGE_SELECTED : theme::INVENTORY_BADGE);
        b->set_shadow_color(theme::TEXT_SHADOW);
        b->set_shadow_offset({1, 1});
        b->set_mouse_filter(eng::MouseFilter::Ignore);
    }
    // Slots are made again at each refresh, so each is bound as it is created and cannot rely on
    // one pass over the menu's buttons.
    links::bind_button(slot);
    return slot;
}

// ---------------------------------------------------------------------------------------------
// Details

void InventoryPage::show_details(eng::TextureRef icon, const std::string& title, const std::string& text) {
    // Fills the picture, title and text only. The title's colour and the two buttons are up to the
    // caller, and each selection has to set them because the previous one may have left them
    // otherwise.
    if (eng::TextureRect* i = item_icon()) i->set_texture(std::move(icon));
    if (eng::Label* t = item_title()) t->set_text(title);
    if (eng::RichTextLabel* d = item_description()) {
        d->set_text(text);
        // Back to the top, or a long text scrolled down earlier would leave the new one starting
        // part-way.
        d->scroll_to_line(0);
    }
}

// Changes what is shown but not the selection itself; callers clear that separately.
void InventoryPage::show_empty_details() {
    if (eng::Label* t = item_title()) t->set_font_color(title_color_);
    if (eng::Button* m = merge_button()) m->hide();
    show_details(nullptr, EMPTY_TITLE, EMPTY_TEXT);
    if (eng::Button* a = action_button()) a->hide();
}

void InventoryPage::select_weapon(int index, const WeaponInventoryEntry& entry, bool equipped) {
    // The entry is kept as the player gave it, gaps included. The copy with defaults below is for
    // display, so on_merge can still recognise an empty key.
    selection_ = {Selection::Type::Weapon, index, equipped, entry, ""};
    const WeaponInventoryEntry e = inventory::with_defaults(entry);
    if (eng::Label* t = item_title())
        t->set_font_color(theme::lightened(theme::rarity_color(e.trait_rarity), inventory::TITLE_LIGHTEN));
    // The comparison reads what the player carries at the click, while the entry dates from the
    // last refresh.
    const std::string compare = inventory::compare_markup(carried_now(links::player(this)), index, entry);
    show_details(entry.texture, inventory::weapon_title(e), inventory::weapon_details_markup(e, compare));
    if (eng::Button* a = action_button()) {
        a->set_text("Equip");
        // Undoes the disabled state that select_material leaves on the shared button at "Max
        // Level".
        a->set_disabled(false);
        // The equipped weapon offers no Equip, and Merge depends on the entry alone, so the row
        // can show both buttons, one or neither.
        a->set_visible(!equipped);
    }
    if (eng::Button* m = merge_button()) {
        m->set_text(inventory::merge_caption(e.level));
        m->set_visible(entry.can_merge);
    }
    // Last, because the widths depend on the captions just set.
    share_action_row();
}

// Gives both buttons one minimum width: if the captions need 40 and 60, both get 60. As both also
// expand, spare room is shared too. The widths remain for later selections until another weapon is
// picked.
void InventoryPage::share_action_row() {
    eng::Button* a = action_button();
    eng::Button* m = merge_button();
    if (!a || !m) return;
    // Both shown, they share the row equally: each as wide as the wider caption needs.
    const float w = std::max(a->_get_minimum_size().x, m->_get_minimum_size().x);
    a->set_custom_minimum_size({w, ACTION_ROW_HEIGHT});
    m->set_custom_minimum_size({w, ACTION_ROW_HEIGHT});
}

// The index -1 and the empty entry mark a selection that is no weapon, and on_merge ignores it. An
// id missing from the table still shows, with the id as its title and neither picture nor
// description.
void InventoryPage::select_potion(const std::string& id, int count) {
    const items::ItemRow* row = items::find_potion(id);
    selection_ = {Selection::Type::Usable, -1, false, {}, id};
    if (eng::Label* t = item_title()) t->set_font_color(title_color_);
    if (eng::Button* m = merge_button()) m->hide();
    show_details(row ? picture(row->icon) : nullptr, inventory::counted_title(row ? row->name : id, count),
                 row ? std::string(row->description) : "");
    if (eng::Button* a = action_button()) {
        a->set_text("Use");
        a->set_disabled(false);
        a->show();
    }
}

void InventoryPage::select_material(const std::string& id, int count) {
    const items::ItemRow* row = items::find_material(id);
    selection_ = {Selection::Type::Material, -1, false, {}, id};
    if (eng::Label* t = item_title()) t->set_font_color(title_color_);
    if (eng::Button* m = merge_button()) m->hide();
    show_details(row ? picture(row->icon) : nullptr, inventory::counted_title(row ? row->name : id, count),
                 inventory::with_note(row ? row->description : "", items::MATERIAL_NOTE));
    if (eng::Button* a = action_button()) {
        const Player* p = links::player(this);
        // Only the powder has a limit. It also reads "Max Level" when there is no player or no
        // weapon to upgrade. The catalyst stays enabled, and use_material decides whether it can
        // be spent.
        const bool capped = id == "upgrade_powder" && !(p && p->can_upgrade_current_weapon());
        a->set_text(capped ? "Max Level" : "Use");
        a->set_disabled(capped);
        a->show();
    }
}

// Reads the number of keys at the click, unlike potions and materials, whose count comes from the
// slot. Keys have no action on this page, so both buttons are hidden.
void InventoryPage::select_key() {
    selection_ = {Selection::Type::Key, -1, false, {}, ""};
    if (eng::Label* t = item_title()) t->set_font_color(title_color_);
    if (eng::Button* m = merge_button()) m->hide();
    show_details(picture(items::SILVER_KEY.icon),
                 inventory::counted_title(items::SILVER_KEY.name, SavedData::get().keys),
                 std::string(items::SILVER_KEY.description));
    if (eng::Button* a = action_button()) a->hide();
}

void InventoryPage::select_relic(const std::string& id) {
    const SavedData& record = SavedData::get();
    selection_ = {Selection::Type::Relic, -1, false, {}, id};
    if (eng::Label* t = item_title()) t->set_font_color(title_color_);
    if (eng::Button* m = merge_button()) m->hide();
    // Name and description come from the run record; the item tables supply only the icon and the
    // closing note.
    show_details(picture(items::relic_icon(id)), record.get_relic_name(id),
                 inventory::with_note(record.get_relic_description(id), items::RELIC_NOTE));
    if (eng::Button* a = action_button()) a->hide();
}

// ---------------------------------------------------------------------------------------------
// Actions

void InventoryPage::on_action() {
    switch (selection_.type) {
        case Selection::Type::Weapon: {
            Player* p = links::player(this);
            if (!p) return;
            p->equip_weapon_index_from_pause(selection_.index);
            // Refused or not, the badges follow and the pane empties.
            clear_selection();
            refresh_tab();
            return;
        }
        case Selection::Type::Usable:
            // The id is passed by reference to the selection's own text. use_potion and
            // use_material clear the selection at their end, so they must not read the id after
            // that.
            use_potion(selection_.id);
            return;
        case Selection::Type::Material:
            use_material(selection_.id);
            return;
        default:
            return;
    }
}

// Each branch applies its effect only if the record really gave up a potion. When none was left
// nothing happens to the player, but the selection is still cleared and the page brought up to
// date.
void InventoryPage::use_potion(const std::string& id) {
    Player* p = links::player(this);
    if (!p) return;
    SavedData& record = SavedData::get();
    if (id == "health") {
        if (p->get_hp() >= p->max_hp) return;  // nothing spent, nothing changes
        // Spent before it heals: where healing is blocked the player says so and it is gone.
        if (record.consume_potion(id)) p->heal(HEAL_AMOUNT);
    } else if (id == "haste") {
        if (record.consume_potion(id)) p->apply_speed_boost(BOOST_SECONDS, HASTE_MULTIPLIER);
    } else if (id == "power") {
        if (record.consume_potion(id)) p->apply_damage_boost(BOOST_SECONDS, POWER_BONUS);
    }
    clear_selection();
    // The full refresh, not just the tab: the slot's count has changed, and after the last potion
    // its slot disappears.
    refresh();
}

// Whether the material can be used is tested before it is consumed, and an early return leaves
// selection and stock as they were. After that the order is consume, change the weapon, sound,
// message.
void InventoryPage::use_material(const std::string& id) {
    Player* p = links::player(this);
    if (!p) return;
    SavedData& record = SavedData::get();
    if (id == "upgrade_powder") {
        // Asked again although the button is disabled at the limit, since the player's weapon may
        // differ from when the material was selected.
        if (!p->can_upgrade_current_weapon()) return;
        if (record.consume_material(id)) {
            // The message uses the level the upgrade returns: a result of 3 reads "Weapon upgraded
            // to Level 3".
            const int level = p->upgrade_current_weapon();
            links::play_sfx(this, "upgrade");
            tell_material_use("Weapon upgraded to Level " + std::to_string(level), theme::TOAST_UPGRADE);
        }
    } else if (id == "runic_catalyst") {
        // Without an equipped weapon there is nothing to reforge: the catalyst stays.
        if (p->get_current_weapon_key().empty()) return;
        if (record.consume_material(id)) {
            p->reroll_current_weapon_trait();
            const std::string key = p->get_current_weapon_key();
            // The trait is looked up after the reroll, so the message names the new one.
            const std::string trait = key.empty() ? "Reforged" : record.get_weapon_trait_name(key);
            links::play_sfx(this, "upgrade");
            tell_material_use("Weapon reforged: " + trait, theme::TOAST_REFORGE);
        }
    }
    clear_selection();
    refresh();
}

void InventoryPage::tell_material_use(const std::string& message, eng::Color accent) {
    // The toast enters the run log itself, and the line is logged once more, as the game does
    // for every material spent here.
    links::show_pickup_toast(this, message, accent);
    links::log_event(this, message);
}

// Merges by key rather than by index, so the result does not hang on the weapon's place in the
// list. Entries without a key are passed over.
void InventoryPage::on_merge() {
    if (selection_.type != Selection::Type::Weapon || selection_.entry.key.empty()) return;
    Player* p = links::player(this);
    if (!p) return;
    const std::string key = selection_.entry.key;
    const int before = SavedData::get().get_weapon_level(key);
    const int after = p->merge_weapon_from_inventory(key);
    // The sound marks a real rise: from level 2 to 3 it plays, while a merge that returns the old
    // level stays silent.
    if (after > before) links::play_sfx(this, "pickup");
    // Cleared whatever the outcome, because the selected entry's level and copies may no longer be
    // true.
    clear_selection();
    refresh_tab();
}

// ---------------------------------------------------------------------------------------------
// Parts

eng::RichTextLabel* InventoryPage::header() const {
    return get_node_as<eng::RichTextLabel>("InventoryText");
}

// Joins the row's node name to its parent, giving "Tabs/WeaponsTab" for the weapons. Null for a
// tab without a row in TABS.
eng::Button* InventoryPage::tab_button(Tab tab) const {
    for (const TabRow& row : TABS)
        if (row.tab == tab) return get_node_as<eng::Button>(std::string("Tabs/") + row.node);
    return nullptr;
}

// The path repeats the names given in the constructor and must change with them; otherwise this
// returns null and refresh_tab leaves the page unfilled.
eng::GridContainer* InventoryPage::grid() const {
    return get_node_as<eng::GridContainer>("InventoryBody/BagPanel/BagScroll/EntryGrid");
}

eng::TextureRect* InventoryPage::item_icon() const {
    return find_as<eng::TextureRect>(this, "ItemIcon");
}

eng::Label* InventoryPage::item_title() const {
    return find_as<eng::Label>(this, "ItemTitle");
}

eng::RichTextLabel* InventoryPage::item_description() const {
    return find_as<eng::RichTextLabel>(this, "ItemDescription");
}

// Found by name and not by path, because setup_merge_button moves it from the details column into
// the action row.
eng::Button* InventoryPage::action_button() const {
    return find_as<eng::Button>(this, "ActionButton");
}

// Null until setup_merge_button has made it, and for good if there was no column to share, hence
// the checks at each use.
eng::Button* InventoryPage::merge_button() const {
    return find_as<eng::Button>(this, "MergeWeaponsButton");
}

// Points the wheel at the details text and its own scroll bar. The bar is asked for only when the
// text exists.
PauseRouter::WheelArea InventoryPage::wheel_area() const {
    eng::RichTextLabel* text = item_description();
    return {text, text ? text->get_v_scroll_bar() : nullptr, nullptr, DETAILS_WHEEL_STEP};
}

}  // namespace game
