/*
 * Runs one room event from set-up to removal: it builds the look, a solid foot and a prompt from
 * the kind's table rows, then tracks whether the player is near. Nearness gates input, and an
 * accepted key press or tap opens the dialog on a deferred call. The dialog's answer is applied by
 * the outcome code, which decides whether the event is used up. Three flags tie this together:
 * player_nearby_ shows the prompt, busy_ blocks a second opening while a dialog is up, and
 * consumed_ is final and shuts off the rest. Setup must come first, since an empty kind keeps both
 * processing and input idle.
 */
#include "scenes/rooms/variety/RunInteractable.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/os/OS.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/Label.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/variety/RunInteractableController.h"
#include "scenes/rooms/variety/RunInteractableOutcomes.h"
#include "scenes/rooms/variety/RunInteractableTables.h"
#include "scenes/rooms/variety/RuneGlyph.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr int kLogicalKeyE = 'e';  // the layout key code of E
constexpr eng::Vec2 kFootprintAt{0.0f, 5.0f};
constexpr eng::Vec2 kPromptAt{-34.0f, 18.0f};
constexpr eng::Vec2 kPromptSize{68.0f, 10.0f};
constexpr int kPromptFontSize = 6;

// Matches E by key position or by layout, so either is enough on a non-QWERTY keyboard. Echoes are
// refused, so holding the key does not open the event again and again.
bool is_e_press(const eng::InputEvent& ev) {
    return ev.type == eng::InputEventType::Key && ev.pressed && !ev.echo &&
           (ev.physical_key == eng::Key::E || ev.logical_key == kLogicalKeyE);
}

bool is_touch_device() {
    return eng::OS::get().has_feature("mobile");
}

// The kind's etched rune, and beside a shrine's two smaller ones of the next glyph.
class EtchedRunes : public eng::Node2D {
public:
    // The row is kept by reference, not copied, so it must outlive this node.
    explicit EtchedRunes(const RunEventLookRow& look) : Node2D("EtchedRunes"), look_(look) {
        z_index = Z_RUNES;
    }
    void _draw() override {
        draw_rune_glyph(*this, look_.rune, ETCHED_RUNE_AT, ETCHED_RUNE_SCALE, look_.rune_rgb,
                        ETCHED_RUNE_ALPHA);
        if (!look_.shrine_runes) return;
        const int side = int(rune_glyph_index(look_.rune + 1));
        for (float x : {-SIDE_RUNE_X, SIDE_RUNE_X})
            draw_rune_glyph(*this, side, {x, ETCHED_RUNE_AT.y}, SIDE_RUNE_SCALE, look_.rune_rgb,
                            SIDE_RUNE_ALPHA);
    }

private:
    const RunEventLookRow& look_;
};

// A closed line of straight segments on a circle about the event's foot, in the accent.
class RitualRing : public eng::Node2D {
public:
    explicit RitualRing(eng::Color accent)
        : Node2D("RitualRing"), color_{accent.r, accent.g, accent.b, RITUAL_RING_ALPHA} {
        z_index = Z_RUNES;
    }
    void _draw() override {
        std::vector<eng::Vec2> points;
        // The points stop one step short of the full turn; the first point is not repeated at the
        // end.
        for (int i = 0; i < RITUAL_RING_SEGMENTS; ++i) {
            const float a = 2.0f * float(M_PI) * float(i) / float(RITUAL_RING_SEGMENTS);
            points.push_back(RITUAL_RING_AT + eng::Vec2{std::cos(a), std::sin(a)} * RITUAL_RING_RADIUS);
        }
        draw_polyline(points, color_, 1.0f, true);
    }

private:
    eng::Color color_;
};

class EventShadow : public eng::Node2D {
public:
    EventShadow() : Node2D("Shadow") { z_index = Z_SHADOW; }
    void _draw() override {
        draw_colored_polygon(std::vector<eng::Vec2>(EVENT_SHADOW.begin(), EVENT_SHADOW.end()),
                             theme::RUN_EVENT_SHADOW);
    }
};

eng::Sprite2D* add_sprite(eng::Node& to, const char* name, RunEventSprite which, eng::Vec2 at, float scale,
                          int z) {
    auto* sprite = to.add_child_new<eng::Sprite2D>(name);
    // A sprite without a path still gets its node, only with no texture set.
    if (const char* path = run_event_sprite_path(which)) sprite->set_texture(eng::load_texture(path));
    sprite->position = at;
    sprite->scale = {scale, scale};
    sprite->z_index = z;
    return sprite;
}

}  // namespace

RunInteractable::RunInteractable(std::string name)
    : Area2D(std::move(name)), accent_(theme::RUN_EVENT_DEFAULT_ACCENT) {}
RunInteractable::~RunInteractable() = default;

// Swings between 0.82 and 0.98 over about 1.26 s: at 0 ms it is 0.9, and near 314 ms the sine
// reaches 1 and gives 0.98.
float RunInteractable::pulse_factor(uint64_t msec) {
    return 0.9f + 0.08f * float(std::sin(0.005 * double(msec)));
}

// ---------------------------------------------------------------- set-up

void RunInteractable::setup(const std::string& kind, eng::Node* owner_controller,
                            const std::string& label_text, eng::Color color) {
    // The kind and accent are stored before the build steps below, which read them to pick the
    // table rows and colour the ring. A second call would add every child and connection again.
    kind_ = kind;
    controller_ = owner_controller;
    label_ = label_text;
    accent_ = color;
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(COLLISION_MASK);
    set_monitoring(true);
    set_monitorable(true);
    z_index = DRAW_ORDER;
    add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::circle(RADIUS));
    build_look();
    add_footprint();
    add_prompt();
    body_entered.connect([this](eng::Node2D* body) { on_body_entered(body); }, this);
    body_exited.connect([this](eng::Node2D* body) { on_body_exited(body); }, this);
}

void RunInteractable::build_look() {
    const RunEventLookRow& look = run_event_look(kind_);
    if (look.side_prop != RunEventSprite::None)
        add_sprite(*this, "SideProp", look.side_prop, look.side_prop_at, SIDE_PROP_SCALE, Z_SIDE_PROP);
    if (look.rune != NO_RUNE) add_child_new<EtchedRunes>(look);
    if (look.ritual_ring) add_child_new<RitualRing>(accent_);
    eng::Sprite2D* body = add_sprite(*this, "Body", look.body, look.body_at, look.body_scale, Z_BODY);
    body->modulate = look.tint;
    body->rotation = look.body_rotation;
    if (look.marker != RunEventSprite::None)
        add_sprite(*this, "Marker", look.marker, look.marker_offset, MARKER_SCALE, Z_MARKER);
    add_child_new<EventShadow>();
}

void RunInteractable::add_footprint() {
    const RunEventKindRow* row = find_run_event_kind(kind_);
    // An unknown kind, or one whose footprint has no width, gets no solid body, so nothing is
    // added here to block movement.
    if (!row || row->footprint.x <= 0.0f) return;
    auto* solid = add_child_new<eng::StaticBody2D>("SolidFootprint");
    solid->position = kFootprintAt;
    solid->set_collision_layer(1);
    // With an empty mask the body looks for no collisions itself; it is only there on layer 1 for
    // others to hit.
    solid->set_collision_mask(0);
    solid->add_shape(eng::Shape2D::rectangle(row->footprint));
}

void RunInteractable::add_prompt() {
    prompt_ = add_child_new<eng::Label>("Prompt");
    prompt_->set_position(kPromptAt);
    prompt_->set_size(kPromptSize);
    prompt_->set_horizontal_alignment(eng::HAlign::Center);
    prompt_->set_vertical_alignment(eng::VAlign::Center);
    prompt_->set_font_size(kPromptFontSize);
    prompt_->set_font_color(theme::RUN_EVENT_PROMPT);
    prompt_->set_shadow_color(theme::RUN_EVENT_PROMPT_SHADOW);
    prompt_->set_mouse_filter(eng::MouseFilter::Ignore);
    prompt_->hide();
}

// ---------------------------------------------------------------- nearness and prompt

bool RunInteractable::is_prompt_visible() const {
    return prompt_ && prompt_->is_visible();
}

void RunInteractable::refresh_prompt() {
    // There is no label until setup has built it.
    if (!prompt_) return;
    if (!player_nearby_ || consumed_) {
        prompt_->hide();
        return;
    }
    prompt_->set_text(run_event_prompt(kind_, is_touch_device()));
    prompt_->show();
}

void RunInteractable::_process(double) {
    // Stopping once consumed matters for the fade as well: the pulse below writes alpha 1 each
    // frame and would undo the closing tween.
    if (consumed_ || kind_.empty()) return;
    eng::Node2D* p = links::player_body(this);
    // Compared as squares, bound included: an offset of (24, 10) gives 576 + 100 = 676, which is
    // exactly 26 squared and still counts as near. This reaches further than the 13 px area, so
    // when the exit signal clears the flag on a player still in range, the next frame sets it
    // again.
    const bool near =
        p && (p->get_global_position() - get_global_position()).length_squared() <= NEAR_DISTANCE_SQUARED;
    if (near != player_nearby_) {
        player_nearby_ = near;
        refresh_prompt();
    }
    const float f = pulse_factor(eng::OS::get().ticks_msec());
    modulate = {f, f, f, 1.0f};
}

void RunInteractable::on_body_entered(eng::Node2D* body) {
    if (consumed_ || !links::is_player_body(body)) return;
    // The hint hangs on entering the area itself, not on the wider distance check.
    if (kind_ == "challenge") links::show_one_time_hint(this, TRIAL_HINT_ID, TRIAL_HINT);
    player_nearby_ = true;
    refresh_prompt();
}

void RunInteractable::on_body_exited(eng::Node2D* body) {
    if (!links::is_player_body(body)) return;
    player_nearby_ = false;
    refresh_prompt();
}

// ---------------------------------------------------------------- opening

bool RunInteractable::opens_on(const eng::InputEvent& event) const {
    if (is_e_press(event)) return true;
    if (event.type != eng::InputEventType::ScreenTouch || !event.pressed || !is_touch_device()) return false;
    const eng::Vec2 world = eng::Canvas::screen_to_world(get_tree(), event.position);
    // An offset of (5, 12) gives 25 + 144 = 169, the square of 13, and still opens.
    return (world - get_global_position()).length_squared() <= TAP_REACH * TAP_REACH;
}

void RunInteractable::_input(eng::InputEvent& event) {
    if (consumed_ || busy_ || !player_nearby_ || kind_.empty() || !opens_on(event)) return;
    // Only a key press is marked as handled; a tap stays unmarked for other receivers.
    if (event.type == eng::InputEventType::Key) event.handled = true;
    call_deferred([this] { open(); });
}

void RunInteractable::open() {
    // Checked again because the call was deferred: the event may have been used up, opened by
    // another queued press or taken out of the tree since.
    if (consumed_ || busy_ || !is_inside_tree()) return;
    // Set before the dialog is asked for, so a choice or cancel arriving during that call clears
    // the flag and it stays cleared.
    busy_ = true;
    // Without a dialog to show it, the event is free again at once (never stuck busy).
    if (!links::open_run_event(this)) busy_ = false;
}

nlohmann::json RunInteractable::get_event_definition() {
    return run_event_definition(kind_, label_, accent_);
}

// ---------------------------------------------------------------- outcomes

void RunInteractable::resolve_choice(const std::string& choice) {
    // Released before the outcome is known, so a choice that does not consume the event leaves it
    // ready to open again.
    busy_ = false;
    if (consumed_) return;
    RunEventContext event{kind_, accent_, links::player(this),
                          dynamic_cast<RunEventController*>(controller_.get())};
    const RunEventOutcome outcome = apply_run_event_choice(event, choice);
    if (!outcome.message.empty()) _feedback(outcome.message, outcome.color);
    if (outcome.consume) _consume();
}

void RunInteractable::_feedback(const std::string& text_value, eng::Color color) {
    links::show_pickup_toast(this, text_value, color);
}

void RunInteractable::_consume() {
    // Keeps a repeated call from counting the chest twice or starting a second tween.
    if (consumed_) return;
    if (kind_ == "cursed_chest" || kind_ == "treasure_choice") SavedData::get().register_chest_opened();
    consumed_ = true;
    set_monitoring_deferred(false);
    set_process_input(false);
    if (prompt_) prompt_->hide();
    eng::SceneTree* tree = get_tree();
    // Without a tree there is nothing to run the tween, so the node is queued for freeing without
    // the animation.
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween& tw = *tree->create_tween(this);
    // The swell (0.16 s) and the fade (0.18 s) start together. Turning parallel off again makes
    // the freeing a step of its own after both, at about 0.18 s; left parallel, it would cut the
    // animation off.
    tw.set_parallel(true);
    tw.tween_property<eng::Vec2>(
        this, [this] { return scale; }, [this](eng::Vec2 s) { scale = s; },
        eng::Vec2{SWELL_SCALE, SWELL_SCALE}, SWELL_SECONDS);
    tw.tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, FADE_SECONDS);
    tw.set_parallel(false);
    tw.tween_callback([this] { queue_free(); });
}

}  // namespace game
