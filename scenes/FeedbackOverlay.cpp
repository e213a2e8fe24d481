// The in-run feedback overlay: building and queries, the per-frame lines, pointer and run log,
// toasts and hints, banners and the floor banner.
#include "scenes/FeedbackOverlay.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/TextureRect.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "scenes/links/Sounds.h"
#include "scenes/rooms/FloorTheme.h"
#include "scenes/ui/SaveWarning.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// Copies the text without whitespace at either end. The casts to unsigned char matter because
// std::isspace is undefined for negative char values, which UTF-8 bytes can be. For an all-blank
// string the first loop runs to the end and the result is empty, which is what show_pickup_toast
// tests for.
std::string strip(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Leaves out the line break when there is no subtitle, so a title alone stays a single line
// instead of being followed by a blank one.
std::string two_lines(const std::string& title, const std::string& subtitle) {
    return subtitle.empty() ? title : title + "\n" + subtitle;
}

}  // namespace

namespace {

// How far handle_pointer grows the run-log button's rectangle, so a press just beside the small
// button still counts.
constexpr float POINTER_SLACK = 4.0f;

// Ownership moves to the parent, and the returned pointer only borrows the child. The cast back to
// T relies on add_child returning the very node it was given.
template <class T>
T* add_to(eng::Node* parent, std::unique_ptr<T> child) {
    return static_cast<T*>(parent->add_child(std::move(child)));
}

std::unique_ptr<eng::Label> overlay_label(const std::string& name, int font_size, eng::Color color) {
    auto label = std::make_unique<eng::Label>(name);
    label->set_font_size(font_size);
    label->set_font_color(color);
    // These labels lie over the game, so they let the pointer pass through to whatever is beneath
    // them.
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    return label;
}

// A control anchored at the top right, `left`..`right` px in from the right edge.
void place_top_right(eng::Control& c, float left, float right, float top, float bottom) {
    // Both anchors sit on the right edge, so the distances are negated. The gold line's 126 and 8
    // give offsets -126 and -8: a box 118 px wide that ends 8 px short of the edge.
    c.set_anchors(1, 0, 1, 0);
    c.set_offsets(-left, top, -right, bottom);
}

// A control anchored at the bottom left: x from `x`, its bottom edge `above` px over the screen
// bottom.
void place_bottom_left(eng::Control& c, float x, float width, float height, float above) {
    c.set_anchors(0, 1, 0, 1);
    // Offsets count from the screen bottom, so up is negative. The run-log button without touch (x
    // 10, 18 by 18, above 12) gets 10, -30, 28, -12.
    c.set_offsets(x, -above - height, x + width, -above);
}

}  // namespace

// Only the node name and draw order are set here; the elements do not exist until build runs.
FeedbackOverlay::FeedbackOverlay() : eng::CanvasLayer(NODE_NAME) { layer = LAYER; }

FeedbackOverlay::~FeedbackOverlay() = default;

// Creates the elements and keeps a reference to those that later calls change. The other methods
// check these references before use, so a missing element makes them skip work or return an empty
// value.
void FeedbackOverlay::build(eng::Node* hud) {
    // A second call would add every element again. The same flag keeps update_lines and
    // handle_pointer idle until the overlay is built.
    if (built_) return;
    built_ = true;
    // Loaded in theme order, so floor_icon can use a theme index directly as a position in this
    // list.
    for (int i = 0; i < 5; ++i) floor_icons_.push_back(eng::load_texture(floor_theme_icon_path(i)));
    eng::CanvasLayer* layer = this;
    const bool touch = eng::OS::get().has_feature("mobile");

    auto banner = overlay_label("BannerLabel", 10, theme::BANNER_PLAIN);
    banner->set_anchors(0.5f, 0, 0.5f, 0);
    banner->set_offsets(-170, 32, 170, 60);
    banner->set_horizontal_alignment(eng::HAlign::Center);
    banner->set_vertical_alignment(eng::VAlign::Center);
    banner->set_shadow_color(theme::TEXT_SHADOW);
    banner->set_shadow_offset({1, 1});
    // The banner is hidden by its alpha, not by hide(), because show_banner's tween fades that
    // alpha in and out. The banner icon and the toast start the same way.
    banner->modulate.a = 0.0f;
    banner_label_ = add_to(layer, std::move(banner));

    auto icon = std::make_unique<eng::TextureRect>("BannerIcon");
    icon->set_anchors(0.5f, 0, 0.5f, 0);
    icon->set_offsets(-8, 12, 8, 28);
    icon->set_stretch_mode(eng::StretchMode::KeepAspectCentered);
    icon->set_ignore_texture_size(true);
    icon->set_mouse_filter(eng::MouseFilter::Ignore);
    // The middle of the 16 by 16 icon box, so the scaling in show_banner_icon grows the picture
    // from its centre and not from a corner.
    icon->set_pivot_offset({8, 8});
    icon->modulate.a = 0.0f;
    banner_icon_ = add_to(layer, std::move(icon));

    auto progress = overlay_label("ProgressLabel", 8, theme::GOLD_LINE);
    // The top and bottom given here and for the objective line match the layout without a minimap;
    // place_lines rewrites both on every update.
    place_top_right(*progress, 126, 8, 5, 17);
    progress->set_horizontal_alignment(eng::HAlign::Right);
    progress_label_ = add_to(layer, std::move(progress));

    auto mission = overlay_label("MissionLabel", 7, theme::OBJECTIVE_LINE);
    place_top_right(*mission, 158, 8, 18, 30);
    mission->set_horizontal_alignment(eng::HAlign::Right);
    mission_label_ = add_to(layer, std::move(mission));

    auto toast = overlay_label("PickupLabel", 8, theme::TOAST_DEFAULT);
    toast->set_position({10, 67});
    toast->set_size({150, 14});
    toast->set_shadow_color(theme::TEXT_SHADOW);
    toast->set_shadow_offset({1, 1});
    toast->modulate.a = 0.0f;
    pickup_label_ = add_to(layer, std::move(toast));
    add_to(layer, std::make_unique<SaveWarning>());

    // The dash bar sits in the HUD when there is one.
    eng::Node* dash_parent = hud ? hud : layer;
    auto track = std::make_unique<eng::ColorRect>("DashBar", theme::DASH_TRACK);
    track->set_position({13, 28});
    track->set_size({64, 3});
    track->set_mouse_filter(eng::MouseFilter::Ignore);
    // The track has to be in the tree first because the fill becomes its child, which makes the
    // fill's position relative to the track. The fill is 2 px high in a 3 px track, so a strip of
    // the track stays visible below it.
    auto* track_raw = add_to(dash_parent, std::move(track));
    auto fill = std::make_unique<eng::ColorRect>("DashFill", theme::DASH_FILL_START);
    fill->set_position({0, 0});
    fill->set_size({64, 2});
    fill->set_mouse_filter(eng::MouseFilter::Ignore);
    dash_bar_ = track_raw;
    dash_fill_ = add_to(track_raw, std::move(fill));

    auto button = std::make_unique<eng::Button>("RunLogButton");
    // With the "mobile" feature the button sits 104 px above the bottom instead of 12.
    place_bottom_left(*button, 10, 18, 18, touch ? 104.0f : 12.0f);
    if (eng::resource_exists(RUN_LOG_ICON)) button->set_icon(eng::load_texture(RUN_LOG_ICON));
    button->set_tooltip_text("Run log");
    theme::apply_button_look(*button, theme::ICON_BUTTON, theme::ICON_BUTTON_EDGE);
    button->set_focus_mode(eng::FocusMode::None);
    button->set_process_mode(eng::ProcessMode::Always);
    auto* button_raw = add_to(layer, std::move(button));
    // The log can be toggled from here and from handle_pointer. A press that went through both
    // would toggle twice and leave the panel as it was; handle_pointer marks the press it takes as
    // handled.
    button_raw->pressed.connect([this] { toggle_run_log(); }, this);
    links::bind_button(button_raw);
    log_button_ = button_raw;

    auto panel = std::make_unique<eng::Panel>("RunLogPanel");
    // Without touch the button ends 30 px above the bottom and the panel starts at 42. With touch
    // the button spans 104 to 122 px and the panel starts at 110, so they share some space and the
    // button's place as last child keeps it on top.
    place_bottom_left(*panel, 10, 164, 102, touch ? 110.0f : 42.0f);
    panel->set_style(theme::panel_box(theme::RUN_LOG_PANEL));
    panel->set_process_mode(eng::ProcessMode::Always);
    panel->hide();
    auto* panel_raw = add_to(layer, std::move(panel));
    auto header = overlay_label("Header", 7, theme::RUN_LOG_HEADER);
    header->set_text("Log");
    header->set_position({7, 3});
    header->set_size({150, 10});
    add_to(panel_raw, std::move(header));
    auto text = std::make_unique<eng::RichTextLabel>("RunLogText");
    text->set_position({6, 14});
    text->set_size({153, 83});
    text->set_font_size(8);
    text->set_scroll_active(true);
    // Following is off because refresh_run_log moves the view to the newest line itself, through
    // scroll_run_log_to_bottom.
    text->set_scroll_following(false);
    text->set_scroll_bar_width(7);
    text->set_mouse_filter(eng::MouseFilter::Stop);
    auto* text_raw = add_to(panel_raw, std::move(text));
    if (eng::VScrollBar* bar = text_raw->get_v_scroll_bar()) bar->set_mouse_filter(eng::MouseFilter::Stop);
    log_panel_ = panel_raw;
    log_text_ = text_raw;
    log_scrollbar_ = text_raw->get_v_scroll_bar();

    // The button stays above everything else of the overlay.
    layer->move_child(button_raw, -1);
}

// --- queries ---

bool FeedbackOverlay::is_run_log_visible() const {
    eng::Panel* panel = log_panel_.get();
    return panel && panel->is_visible();
}
std::string FeedbackOverlay::banner_text() const {
    eng::Label* l = banner_label_.get();
    return l ? l->get_text() : "";
}
std::string FeedbackOverlay::toast_text() const {
    eng::Label* l = pickup_label_.get();
    return l ? l->get_text() : "";
}
std::string FeedbackOverlay::run_log_text() const {
    eng::RichTextLabel* t = log_text_.get();
    return t ? t->get_text() : "";
}
eng::Vec2 FeedbackOverlay::progress_line_position() const {
    eng::Label* l = progress_label_.get();
    return l ? l->get_position() : eng::Vec2{};
}
eng::Vec2 FeedbackOverlay::mission_line_position() const {
    eng::Label* l = mission_label_.get();
    return l ? l->get_position() : eng::Vec2{};
}

// --- every frame ---

void FeedbackOverlay::update_lines(bool minimap_visible, const DashCooldownSource* dash) {
    if (!built_) return;
    auto& record = SavedData::get();
    if (eng::Label* line = progress_label_.get())
        line->set_text("Gold " + std::to_string(record.gold) + "  -  Relics " +
                       std::to_string(record.relic_ids.size()));
    // Repeated on every update, so the lines move as soon as the minimap is shown or hidden.
    place_lines(minimap_visible);
    // Read once and used for both the HUD line and the floor banner, so the two cannot differ
    // within a frame.
    const std::string objective = record.get_floor_mission_text();
    if (eng::Label* line = mission_label_.get()) line->set_text(record.get_floor_mission_title() + "  -  " + objective);
    // The floor banner's objective reads the same state as the HUD's line on every frame, so a
    // room cleared after the banner came up (the spawn room) shows in both at once.
    if (!floor_banner_head_.empty()) {
        // A non-empty head means the floor banner is up. Once its tween has stopped or is gone,
        // the head is cleared, which ends the rewriting until another floor banner sets it.
        eng::Label* banner = banner_label_.get();
        eng::Tween* tween = banner_tween_.get();
        if (banner && tween && tween->is_running())
            banner->set_text(floor_banner_head_ + objective);
        else
            floor_banner_head_.clear();
    }

    eng::ColorRect* track = dash_bar_.get();
    eng::ColorRect* fill = dash_fill_.get();
    if (!track || !fill || !dash) return;
    // Clamped so that a reading outside 0 to 1 can neither overrun the track nor give a negative
    // width. On the 64 px track a ratio of 0.5 gives a 32 px fill.
    const double ratio = std::clamp(dash->get_dash_cooldown_ratio(), 0.0, 1.0);
    fill->set_size({track->get_size().x * float(ratio), 2.0f});
    fill->set_color(dash_fill_color(ratio));
}

// Changes only the vertical edges, so the distances from the right edge set in build stay. With
// the minimap the gold line takes 88 to 100 and the objective 101 to 113; without it they take 5
// to 17 and 18 to 30.
void FeedbackOverlay::place_lines(bool minimap_visible) {
    const float top = progress_line_top(minimap_visible);
    if (eng::Label* line = progress_label_.get()) {
        line->set_offset(eng::SideTop, top);
        line->set_offset(eng::SideBottom, top + 12.0f);
    }
    if (eng::Label* line = mission_label_.get()) {
        line->set_offset(eng::SideTop, top + 13.0f);
        line->set_offset(eng::SideBottom, top + 25.0f);
    }
}

bool FeedbackOverlay::handle_pointer(eng::InputEvent& event) {
    if (!built_) return false;
    const bool wheel_up = event.is_mouse_press(eng::MouseButton::WheelUp);
    const bool wheel_down = event.is_mouse_press(eng::MouseButton::WheelDown);
    // Wheel steps also arrive as mouse presses, so they are dealt with first and never reach the
    // button test below. A wheel step that is not over the open log returns false and stays
    // unhandled.
    if (wheel_up || wheel_down) {
        eng::RichTextLabel* text = log_text_.get();
        eng::VScrollBar* bar = log_scrollbar_.get();
        if (!is_run_log_visible() || !text || !bar || !text->get_screen_rect().has_point(event.position))
            return false;
        const double step = wheel_up ? -RUN_LOG_WHEEL_STEP : RUN_LOG_WHEEL_STEP;
        // At either end of the range the clamp leaves the value where it is, yet the event still
        // counts as taken.
        bar->set_value(std::clamp(bar->get_value() + step, bar->get_min(), bar->get_max()));
        event.handled = true;
        return true;
    }
    if (!event.is_pointer_press()) return false;
    eng::Button* button = log_button_.get();
    if (!button || !button->is_visible_in_tree()) return false;
    if (!button->get_screen_rect().grow(POINTER_SLACK).has_point(event.position)) return false;
    // This path calls toggle_run_log directly instead of going through the button's pressed
    // signal, so it makes the click call itself.
    links::click(this);
    toggle_run_log();
    event.handled = true;
    return true;
}

// --- run log ---

void FeedbackOverlay::log_event(const std::string& message) {
    // The run record owns the lines and the panel only mirrors them. The message has to be stored
    // before the refresh, which rebuilds the text from the record.
    SavedData::get().add_run_log(message);
    refresh_run_log();
}

void FeedbackOverlay::refresh_run_log() {
    eng::RichTextLabel* text = log_text_.get();
    if (!text) return;
    text->set_text(run_log_markup(SavedData::get().get_run_log()));
    // The scroll is deferred until after the current call, when the new text is in place.
    call_deferred([this] { scroll_run_log_to_bottom(); });
}

void FeedbackOverlay::scroll_run_log_to_bottom() {
    eng::RichTextLabel* text = log_text_.get();
    eng::VScrollBar* bar = log_scrollbar_.get();
    if (!text || !bar) return;
    // The bar's maximum depends on the height of the laid-out text, so the layout has to be
    // current before get_max is read; otherwise the view could stop short of the newest line.
    text->ensure_layout();
    bar->set_value(bar->get_max());
}

void FeedbackOverlay::toggle_run_log() {
    eng::Panel* panel = log_panel_.get();
    if (!panel) return;
    panel->set_visible(!panel->is_visible());
    // Opening rebuilds the text from the record and ends at the newest line, so a position
    // scrolled to earlier is not kept.
    if (panel->is_visible()) refresh_run_log();
}

// --- toasts and hints ---

void FeedbackOverlay::show_pickup_toast(const std::string& text_value, eng::Color color) {
    // Blank text plays no sound and is not logged, but it still replaces the toast on screen.
    // Sound and log come before the label and tree checks, so they do not depend on the toast
    // being shown.
    if (!strip(text_value).empty()) {
        const std::string kind = pickup_sound_kind(text_value);
        if (!kind.empty()) links::play_pickup_variant(this, kind);
        log_event(text_value);
    }
    eng::Label* toast = pickup_label_.get();
    auto* tree = get_tree();
    if (!toast || !tree) return;
    // The old tween would otherwise go on writing position and alpha to the same label and fight
    // the new one.
    if (eng::Tween* running = pickup_tween_.get()) running->kill();
    toast->set_text(text_value);
    toast->set_font_color(color);
    toast->modulate.a = 1.0f;
    // An earlier toast may have left the label up to 4 px higher, so the start position is
    // restored.
    toast->set_position({10, 67});
    // One clock for both parts: the rise over 0.65 s, and the fade from 0.55 s to 0.9 s.
    constexpr double RISE = 0.65, FADE_START = 0.55, FADE = 0.35;
    // The animated value is the elapsed time in seconds, from 0 to 0.9, and the setter derives
    // both effects from it. At 0.325 s the rise is half way through its time, which the quadratic
    // ease turns into 0.75, so y is 64. At 0.725 s the fade is half done and alpha is 0.5.
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property_from<double>(
        toast,
        [toast](double t) {
            const double rise = eng::apply_ease(eng::Ease::QuadOut, std::min(1.0, t / RISE));
            toast->set_position({10, float(67.0 - 4.0 * rise)});
            toast->modulate.a = float(1.0 - std::clamp((t - FADE_START) / FADE, 0.0, 1.0));
        },
        0.0, FADE_START + FADE, FADE_START + FADE);
    pickup_tween_ = tw;
}

void FeedbackOverlay::show_one_time_hint(const std::string& hint_id, const std::string& hint_text) {
    // Marking and asking are one call: a false answer means there is nothing to show. An accepted
    // hint goes through the toast, so it is also logged, and a word such as "gold" in it picks a
    // pick-up sound.
    if (!SavedData::get().mark_tutorial_hint_seen(hint_id)) return;
    show_pickup_toast("TIP  -  " + hint_text, theme::TOAST_HINT);
}

// --- banners ---

void FeedbackOverlay::show_banner(const std::string& text, eng::Color color, double hold) {
    eng::Label* banner = banner_label_.get();
    auto* tree = get_tree();
    if (!banner || !tree) return;
    // Only one tween may drive the banner's alpha, so the running one is stopped before the text
    // and alpha are reset.
    if (eng::Tween* running = banner_tween_.get()) running->kill();
    floor_banner_head_.clear();  // another banner replaces the floor's
    banner->set_text(text);
    banner->set_font_color(color);
    banner->modulate.a = 0.0f;
    auto get = [banner] { return banner->modulate.a; };
    auto set = [banner](float a) { banner->modulate.a = a; };
    // The steps run one after another: 0.12 s in, the hold, 0.25 s out. A hold of 1.35 therefore
    // keeps the banner up for 1.72 s in all.
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<float>(banner, get, set, 1.0f, 0.12);
    tw->tween_interval(hold);
    tw->tween_property<float>(banner, get, set, 0.0f, 0.25);
    banner_tween_ = tw;
}

// The icon has its own tween, apart from the banner text's, so show_banner neither restarts nor
// stops it.
void FeedbackOverlay::show_banner_icon(const eng::TextureRef& texture, double hold) {
    eng::TextureRect* icon = banner_icon_.get();
    auto* tree = get_tree();
    if (!icon || !tree) return;
    if (eng::Tween* running = banner_icon_tween_.get()) running->kill();
    icon->set_texture(texture);
    icon->modulate.a = 0.0f;
    icon->set_scale({0.72f, 0.72f});
    auto get_a = [icon] { return icon->modulate.a; };
    auto set_a = [icon](float a) { icon->modulate.a = a; };
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<float>(icon, get_a, set_a, 1.0f, 0.12);
    // The scale step runs together with the fade-in instead of after it. BackOut carries the icon
    // slightly past full size before it settles at 1.
    tw->parallel()
        .tween_property<eng::Vec2>(
            icon, [icon] { return icon->get_scale(); }, [icon](eng::Vec2 s) { icon->set_scale(s); }, {1.0f, 1.0f},
            0.18)
        .ease(eng::Ease::BackOut);
    tw->tween_interval(hold);
    tw->tween_property<float>(icon, get_a, set_a, 0.0f, 0.2);
    banner_icon_tween_ = tw;
}

void FeedbackOverlay::show_room_modifier(const std::string& title, const std::string& subtitle) {
    show_banner(two_lines(title, subtitle), theme::BANNER_ROOM_MODIFIER, 1.05);
}

void FeedbackOverlay::show_boss_intro(const std::string& boss_name) {
    links::play_sfx(this, "boss_intro");
    log_event("Boss encountered: " + boss_name);
    std::string text = "BOSS ENCOUNTER\n" + banner_case(boss_name);
    // The hint is looked up with the name as given, because the table holds mixed-case names; only
    // the shown name is put in upper case. A boss without a hint gets two lines instead of three.
    if (std::string hint = boss_hint_for_name(boss_name); !hint.empty()) text += "\n" + hint;
    show_banner(text, theme::BANNER_BOSS_INTRO, 1.45);
}

void FeedbackOverlay::show_boss_phase(const std::string& title, const std::string& subtitle) {
    links::play_sfx(this, "boss_phase");
    show_banner(two_lines(title, subtitle), theme::BANNER_BOSS_PHASE, 0.85);
}

void FeedbackOverlay::show_boss_defeated(const std::string& boss_name) {
    show_banner(banner_case(boss_name) + " DEFEATED", theme::BANNER_BOSS_DEFEATED, 1.15);
}

void FeedbackOverlay::show_codex_unlock(const std::string& page_name) {
    show_banner("NEW CODEX PAGE\n" + banner_case(page_name), theme::BANNER_CODEX, 1.05);
}

eng::TextureRef FeedbackOverlay::floor_icon(int theme_index) const {
    // An index outside the list falls back to the first icon, so 7 or -1 gives icon 0. Before
    // build the list is empty and the result is a null texture.
    const size_t i = theme_index >= 0 && theme_index < int(floor_icons_.size()) ? size_t(theme_index) : 0;
    return i < floor_icons_.size() ? floor_icons_[i] : nullptr;
}

void FeedbackOverlay::show_floor_banner() {
    if (floor_banner_shown_) return;
    // Set before anything is shown, so later calls also skip the log line and the icon, even if
    // the banner itself could not be displayed.
    floor_banner_shown_ = true;
    auto& record = SavedData::get();
    // A floor number below 1 is treated as floor 1 for the text as well as for the theme lookups.
    const int floor = std::max(1, record.num_floor);
    const std::string theme = get_floor_theme_name(floor);
    const int index = get_floor_theme_index(floor);
    log_event("Floor " + std::to_string(floor) + " entered \u2014 " + theme);
    show_banner_icon(floor_icon(index), 1.55);
    const std::string head = "FLOOR " + std::to_string(floor) + "\n" + banner_case(theme) + "\nObjective: ";
    show_banner(head + record.get_floor_mission_text(), floor_theme_color(index), 1.35);
    // Has to follow show_banner, which clears the head. Set earlier it would be lost, and
    // update_lines would no longer keep the banner's objective current.
    floor_banner_head_ = head;
}

}  // namespace game
