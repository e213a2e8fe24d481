/*
 * Builds the in-run pause menu once, on first entering the tree, and then only shows, hides and
 * refills it. The opening, button and cancel paths meet in _show_page, which sets `_page`, makes
 * one page visible, resizes the panel, refreshes contents and moves the focus. Opening and closing
 * go through the scene's PauseOwner, so the menu's hold on the pause is kept apart from a
 * dialog's. Pointer events go to the router with targets worked out from `_page`, while the cancel
 * action arrives as unhandled input. Parts are found by node name, so the names given in
 * build_layout must match the lookups and PAGES.
 */
#include "scenes/ui/PauseMenu.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/Transition.h"
#include "scenes/ui/PauseOwner.h"
#include "scenes/ui/SaveWarning.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/CodexPage.h"
#include "scenes/ui/pause/FieldGuidePage.h"
#include "scenes/ui/pause/InventoryPage.h"
#include "scenes/ui/pause/MainPage.h"
#include "scenes/ui/pause/PageColumn.h"
#include "scenes/ui/pause/SettingsPage.h"
#include "scenes/ui/pause/StatsPage.h"
#include "src/services/SavedData.h"
#include "src/services/SettingsFile.h"
#include "src/ui/ModalInputRouter.h"

namespace game {

namespace {

constexpr float TOP_BACK_WIDTH = 24.0f;
constexpr int TOP_BACK_FONT_SIZE = 13;

// The sub-pages, each with its title first.
constexpr std::string_view SUB_PAGES[] = {"inventory", "stats", "guide", "codex", "settings"};

}  // namespace

PauseMenu::PauseMenu() : eng::CanvasLayer("PauseMenu") {
    layer = LAYER;
}

// The result points into the static PAGES table, so it stays valid. An id that is not listed gives
// null, which _show_page and page_control take as "no such page".
const PauseMenu::PageSpec* PauseMenu::page_spec(std::string_view id) {
    for (const PageSpec& p : PAGES)
        if (p.id == id) return &p;
    return nullptr;
}

// --- layout and set-up ---

void PauseMenu::build_layout() {
    auto* shade = add_child_new<eng::ColorRect>("Shade", theme::PAUSE_SHADE);
    shade->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    shade->set_mouse_filter(eng::MouseFilter::Stop);

    auto* box = add_child_new<eng::PanelContainer>("Panel");
    box->set_style(theme::panel_box(theme::PAUSE_PANEL));
    // With all four anchors at the middle, the offsets count from the centre; _show_page sets them
    // to half the page's size on each side.
    box->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    box->set_h_grow_direction(eng::GrowDirection::Both);
    box->set_v_grow_direction(eng::GrowDirection::Both);
    auto* pages = box->add_child_new<eng::Control>("Pages");
    pages->set_mouse_filter(eng::MouseFilter::Ignore);

    // These buttons are used unchecked, right after construction and before main_page()->setup(),
    // so MainPage must create them in its constructor under these names.
    auto* main = static_cast<MainPage*>(pages->add_child(std::make_unique<MainPage>()));
    main->button("ResumeButton")->pressed.connect([this] { _on_resume(); }, this);
    main->button("InventoryButton")->pressed.connect([this] { _on_inventory(); }, this);
    main->button("StatsButton")->pressed.connect([this] { _on_stats(); }, this);
    main->button("FieldGuideButton")->pressed.connect([this] { _on_field_guide(); }, this);
    main->button("SettingsButton")->pressed.connect([this] { _on_settings(); }, this);
    main->button("MenuButton")->pressed.connect([this] { _on_menu(); }, this);

    pages->add_child(std::make_unique<InventoryPage>());
    pages->add_child(std::make_unique<StatsPage>());
    pages->add_child(std::make_unique<FieldGuidePage>());
    pages->add_child(std::make_unique<CodexPage>());
    pages->add_child(std::make_unique<SettingsPage>());

    auto* notice = add_child_new<eng::Label>("WriteNotice");
    // Anchored to the bottom edge over the full width: the offsets leave a strip 10 px high, 1 px
    // above the edge and 8 px in from both sides.
    notice->set_anchors(0.0f, 1.0f, 1.0f, 1.0f);
    notice->set_offsets(8, -11, -8, -1);
    notice->set_font_size(7);
    notice->set_font_color(theme::PAUSE_WRITE_FAILED);
    notice->set_shadow_color(theme::TEXT_SHADOW);
    notice->set_shadow_offset({1, 1});
    notice->set_horizontal_alignment(eng::HAlign::Center);
    notice->set_vertical_alignment(eng::VAlign::Center);
    notice->set_mouse_filter(eng::MouseFilter::Ignore);
    notice->hide();
}

// One back button serves the five sub-pages. It is a sibling of the pages under "Pages", so hiding
// a page does not hide it; _show_page switches its visibility.
void PauseMenu::setup_top_back() {
    for (std::string_view id : SUB_PAGES) pause::fit_title_row(pause::page_title(page_control(id)));
    eng::Control* pages = panel()->get_node_as<eng::Control>("Pages");
    auto* back = pages->add_child_new<eng::Button>("TopBack", "←");
    if (auto* inventory_back = page_control("inventory")->get_node_as<eng::Button>("BackButton"))
        back->copy_looks_from(*inventory_back);
    back->set_font_size(TOP_BACK_FONT_SIZE);
    back->set_tooltip_text("Back");
    back->set_focus_mode(eng::FocusMode::All);
    back->set_anchors_and_offsets_preset(eng::LayoutPreset::TopLeft);
    // From the top left anchor, the offsets are the button's box itself, as high as the title rows
    // that were fitted above.
    back->set_offsets(0, 0, TOP_BACK_WIDTH, pause::TITLE_ROW_HEIGHT);
    back->pressed.connect([this] { _on_page_back(); }, this);
    back->hide();
    _page_back_button = back;
}

void PauseMenu::setup() {
    // 1. Running while the tree is paused, hidden.
    set_process_mode(eng::ProcessMode::Always);
    hide();
    // Comes before everything that asks for a page: the accessors look nodes up by name and would
    // return null until the layout exists.
    build_layout();
    // 2.-3. The pages, then the top back button over their title rows.
    inventory_page()->setup();
    main_page()->setup();
    stats_page()->setup_tabs(inventory_page()->tab_button(InventoryPage::Tab::Weapons));
    // The codex button goes at the foot of the field guide, in the main page's button looks.
    if (eng::Button* codex = codex_page()->setup_button(field_guide_page(), main_page()->button("FieldGuideButton")))
        codex->pressed.connect([this] { _on_codex(); }, this);
    settings_page()->setup_polish();
    // Placed after the pages' own setup and before the sounds are bound, so that collect_buttons
    // also finds the new button.
    setup_top_back();
    // 4. The sub-pages' own back buttons give way to the top one; the statistics text is fixed.
    for (std::string_view id :
         {std::string_view("inventory"), std::string_view("stats"), std::string_view("settings")})
        if (eng::Control* page = page_control(id))
            if (eng::Node* own_back = page->get_node("BackButton"))
                static_cast<eng::Control*>(own_back)->hide();
    if (auto* text = page_control("stats")->get_node_as<eng::RichTextLabel>("StatsText"))
        pause::fix_stats_text(*text);
    // 5. Hover and click sounds on every button there is now.
    for (eng::BaseButton* b : ModalInputRouter::collect_buttons(this)) links::bind_button(b);
    // 6. The settings, then the main page.
    settings_page()->load_settings();
    // Gives the panel its first size and leaves only the main page visible, so the menu is in a
    // defined state before open() is called.
    _show_page("main");
    set_process(true);
}

// A node can enter a tree more than once. The flag keeps setup to the first time; a second run
// would add the pages and connect the buttons again.
void PauseMenu::_enter_tree() {
    if (_set_up) return;
    _set_up = true;
    setup();
}

// --- opening, closing, pages ---

void PauseMenu::open() {
    eng::Input::get().set_cursor_visible(true);
    show();
    // Without a current scene there is no owner, and the menu then shows without pausing. Opening
    // it twice holds the same reason once, so one close() is still enough.
    if (PauseOwner* pause = PauseOwner::of(this)) pause->hold(PauseReason::PauseMenu);
    main_page()->refresh_summary();
    _show_page("main");
    if (eng::Button* resume = main_page()->button("ResumeButton")) resume->grab_focus();
    refresh_write_notice();
}

void PauseMenu::close() {
    // The drag ends before the menu hides, because _input ignores events while hidden and the
    // router would not see the release.
    _router.end_drag();
    hide();
    // A dialog opened over the menu keeps the world stopped until it closes itself.
    if (PauseOwner* pause = PauseOwner::of(this)) pause->release(PauseReason::PauseMenu);
}

// Sub-pages do not remember where they were opened from: from the codex, the first cancel goes to
// the main page, not to the field guide, and the second closes the menu.
void PauseMenu::handle_escape() {
    if (_page != "main") {
        _show_page("main");
        return;
    }
    close();
}

// Repeats the steps of close(), then saves before the transition starts, so the slot is written
// while the run's scene is still there. A failed save does not stop the transition.
void PauseMenu::_on_menu() {
    _router.end_drag();
    hide();
    if (PauseOwner* pause = PauseOwner::of(this)) pause->release(PauseReason::PauseMenu);
    // A failed save is kept in the run record's write status, which the title screen tells.
    SavedData::get().save_current_slot();
    links::start_transition_to(this, TITLE_SCENE);
}

void PauseMenu::_show_page(std::string_view id) {
    // The lookup comes first so that an unknown id leaves the page, the drag and the focus as they
    // were.
    const PageSpec* spec = page_spec(id);
    if (!spec) return;
    _router.end_drag();  // a slider of the page left behind follows the pointer no more
    // Set before the calls below, since focus_page and write_notice_text read `_page` to choose
    // their target and text.
    _page = std::string(id);
    for (const PageSpec& p : PAGES)
        if (eng::Control* c = page_control(p.id)) c->set_visible(p.id == id);
    if (eng::Button* back = top_back()) back->set_visible(id != "main");
    // Half the size on each side of the centre: the field guide's 452 x 248 gives offsets -226,
    // -124, 226, 124.
    if (eng::PanelContainer* box = panel())
        box->set_offsets(-spec->width / 2, -spec->height / 2, spec->width / 2, spec->height / 2);
    // Contents are refreshed on each switch to the page, so changes made while it was hidden show
    // up.
    if (id == "inventory") inventory_page()->refresh();
    if (id == "stats") stats_page()->refresh();
    if (id == "settings") settings_page()->sync_settings_ui();
    if (id == "guide") field_guide_page()->refresh();
    if (id == "codex") codex_page()->refresh();
    codex_page()->refresh_badge();
    // Focus moves last, when the page is visible and its list refreshed, so entry(0) is taken from
    // the current entries.
    focus_page();
    refresh_write_notice();
}

// Picks the control that keyboard or gamepad use starts from on the current page. A null target
// falls through to the top back button.
void PauseMenu::focus_page() {
    eng::Control* target = nullptr;
    if (_page == "main") {
        target = main_page()->button("ResumeButton");
    } else if (_page == "settings") {
        target = settings_page()->fullscreen_toggle();
    } else if (_page == "inventory") {
        target = inventory_page()->tab_button(InventoryPage::Tab::Weapons);
    } else if (_page == "guide") {
        target = field_guide_page()->entry(0);
    } else if (_page == "codex") {
        target = codex_page()->entry(0);
    }
    // The statistics (and a list without entries) start on the top back button.
    if (!target) target = top_back();
    if (target) target->grab_focus();
}

// --- the notice of failed writes ---

std::string PauseMenu::write_notice_text() const {
    // Empty when there is nothing to tell. If both writes failed, the run's sentence comes first,
    // then three spaces and the settings' sentence; on the settings page only the run's remains.
    std::string text;
    const WriteStatus& slot = SavedData::get().slot_write_status();
    if (!slot.ok()) text = SaveWarning::text_for(slot.reason());
    const WriteStatus& cfg = settings::write_status();
    if (!cfg.ok() && _page != "settings") {
        if (!text.empty()) text += "   ";
        text += SettingsPage::not_saved_text(cfg.reason());
    }
    return text;
}

// Runs each frame while the menu shows, so the label's text is set only when it differs. An empty
// text hides the label.
void PauseMenu::refresh_write_notice() {
    eng::Label* notice = write_notice();
    if (!notice) return;
    const std::string text = write_notice_text();
    if (text != notice->get_text()) notice->set_text(text);
    notice->set_visible(!text.empty());
}

// A write can fail while the menu is open, for example after a settings change, so the status is
// polled. This works during the pause because setup() sets the process mode to Always.
void PauseMenu::_process(double) {
    if (is_visible()) refresh_write_notice();
}

// --- input ---

PauseRouter::Targets PauseMenu::routing_targets() const {
    // Built afresh for each event, so the router gets the controls of the page shown now. Pages
    // without sliders or a wheel area leave those fields at their defaults.
    PauseRouter::Targets t;
    t.top_back = top_back();
    t.page = page_control(_page);
    if (_page == "settings") t.sliders = settings_page()->sliders();
    if (_page == "inventory") t.wheel = inventory_page()->wheel_area();
    if (_page == "guide") t.wheel = field_guide_page()->wheel_area();
    if (_page == "codex") t.wheel = codex_page()->wheel_area();
    return t;
}

void PauseMenu::_input(eng::InputEvent& event) {
    // A hidden menu must leave events alone, or it would take presses meant for the game.
    if (!is_visible()) return;
    _router.route(event, routing_targets());
}

void PauseMenu::_unhandled_input(eng::InputEvent& event) {
    if (!is_visible()) return;
    if (!eng::Input::get().event_is_action_pressed(event, "ui_cancel")) return;
    // Marked as handled so that the same press is not acted on again elsewhere after the menu has
    // taken its step.
    event.handled = true;
    handle_escape();
}

// --- parts ---

eng::PanelContainer* PauseMenu::panel() const {
    return get_node_as<eng::PanelContainer>("Panel");
}

// Returns null for an unknown id, and also while the panel or its "Pages" node does not exist, so
// it can be called before the layout is built.
eng::Control* PauseMenu::page_control(std::string_view id) const {
    const PageSpec* spec = page_spec(id);
    eng::PanelContainer* box = panel();
    eng::Node* pages = box ? box->get_node("Pages") : nullptr;
    return spec && pages ? pages->get_node_as<eng::Control>(spec->node) : nullptr;
}

// This and the five accessors below search by name on each call and give null if the page is
// absent or of another type.
MainPage* PauseMenu::main_page() const {
    return dynamic_cast<MainPage*>(page_control("main"));
}

InventoryPage* PauseMenu::inventory_page() const {
    return dynamic_cast<InventoryPage*>(page_control("inventory"));
}

StatsPage* PauseMenu::stats_page() const {
    return dynamic_cast<StatsPage*>(page_control("stats"));
}

FieldGuidePage* PauseMenu::field_guide_page() const {
    return dynamic_cast<FieldGuidePage*>(page_control("guide"));
}

CodexPage* PauseMenu::codex_page() const {
    return dynamic_cast<CodexPage*>(page_control("codex"));
}

SettingsPage* PauseMenu::settings_page() const {
    return dynamic_cast<SettingsPage*>(page_control("settings"));
}

eng::Label* PauseMenu::write_notice() const {
    return get_node_as<eng::Label>("WriteNotice");
}

}  // namespace game
