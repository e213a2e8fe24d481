/*
 * Runs a three-step floor puzzle: setup() shuffles the order of the glyphs and builds the ring,
 * the plates that show that order and the three pads. Each pad reports a player's entry to
 * _on_pad_entered, which compares it with the order, and either advances progress_ or resets it.
 * The third right step calls _solve, which pays the reward, fades the whole node out and frees it.
 * The plates and their line read the order and positions back from the puzzle when they draw, so
 * they keep no copy.
 */
#include "scenes/rooms/variety/RunePuzzle.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/math/Random.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/variety/RuneGlyph.h"
#include "src/services/RelicTables.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr eng::Color kRing{0.44f, 0.5f, 0.48f, 0.34f};
constexpr eng::Color kStone{0.115f, 0.125f, 0.12f, 0.94f};
constexpr eng::Color kPlate{0.1f, 0.11f, 0.105f, 0.6f};
constexpr eng::Color kPlateLine{0.43f, 0.5f, 0.47f, 0.22f};
constexpr float kPadGlyphScale = 0.78f;
constexpr float kPadGlyphAlpha = 0.88f;
constexpr float kPlateGlyphScale = 0.48f;
constexpr float kPlateGlyphAlpha = 0.66f;
constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The ritual ring around the seal's centre.
class SealRing : public eng::Node2D {
public:
    SealRing() : Node2D("Ring") { z_index = -2; }
    void _draw() override {
        std::vector<eng::Vec2> points;
        for (int i = 0; i < RunePuzzle::RING_SEGMENTS; ++i) {
            // Evenly spaced angles over one turn; i stops before RING_SEGMENTS, whose point would
            // repeat the first.
            const float a = 2.0f * float(M_PI) * float(i) / float(RunePuzzle::RING_SEGMENTS);
            points.push_back(eng::Vec2{std::cos(a), std::sin(a)} * RunePuzzle::RING_RADIUS);
        }
        draw_polyline(points, kRing, 1.0f, true);
    }
};

// One stone pad with its glyph; its area finds the player's body.
class RunePad : public eng::Area2D {
public:
    explicit RunePad(int glyph) : Area2D("Pad" + std::to_string(glyph)), glyph_(glyph) {
        z_index = -1;
        // Layer 0 puts the pad on no collision layer; it only detects bodies through its mask.
        set_collision_layer(0);
        set_collision_mask(2);
        set_monitoring(true);
        add_shape(eng::Shape2D::circle(RunePuzzle::PAD_RADIUS));
    }
    void _draw() override {
        draw_colored_polygon({{-8, -5}, {8, -5}, {10, 4}, {6, 8}, {-6, 8}, {-10, 4}}, kStone);
        draw_rune_glyph(*this, glyph_, {0.0f, 1.0f}, kPadGlyphScale, RunePuzzle::GLYPH_COLORS[size_t(glyph_)],
                        kPadGlyphAlpha, RunePuzzle::GLYPH_WIDTH);
    }

private:
    int glyph_;
};

// The plates showing the order, and the faint line joining them (drawn beneath them).
class OrderPlates : public eng::Node2D {
public:
    // The plates hold a reference to the puzzle, so they must not outlive it; setup() makes them
    // its children.
    explicit OrderPlates(const RunePuzzle& puzzle) : Node2D("Plates"), puzzle_(puzzle) { z_index = -2; }
    void _draw() override {
        for (int s = 0; s < 3; ++s) {
            const eng::Vec2 c = puzzle_.plate_centre(s);
            draw_rect({c + eng::Vec2{-5.0f, -4.0f}, {10.0f, 8.0f}}, kPlate);
            // Plate s shows the glyph of step s, so the plates read in the order the pads must be
            // stepped on.
            const int glyph = puzzle_.order()[size_t(s)];
            draw_rune_glyph(*this, glyph, c, kPlateGlyphScale, RunePuzzle::GLYPH_COLORS[size_t(glyph)],
                            kPlateGlyphAlpha, RunePuzzle::GLYPH_WIDTH);
        }
    }

private:
    const RunePuzzle& puzzle_;
};

class PlateLine : public eng::Node2D {
public:
    // The lower z_index, -3 against the plates' -2, keeps the line beneath them.
    explicit PlateLine(const RunePuzzle& puzzle) : Node2D("PlateLine"), puzzle_(puzzle) { z_index = -3; }
    void _draw() override {
        draw_polyline({puzzle_.plate_centre(0), puzzle_.plate_centre(1), puzzle_.plate_centre(2)}, kPlateLine);
    }

private:
    const RunePuzzle& puzzle_;
};

}  // namespace

RunePuzzle::RunePuzzle(std::string name) : Node2D(std::move(name)) { z_index = FLOOR_LIFT; }

eng::Vec2 RunePuzzle::plate_centre(int s) const {
    // Slots 0, 1 and 2 lie at -PLATE_STEP, 0 and +PLATE_STEP along the across direction, all
    // PLATE_INSET inward from the puzzle's origin.
    return -outward_ * PLATE_INSET + across() * (-PLATE_STEP + PLATE_STEP * float(s));
}

// Call it once per puzzle: it adds children without removing earlier ones.
void RunePuzzle::setup(eng::Node* owner_room, eng::Vec2 wall_outward) {
    room_ = eng::Ref<eng::Node>(owner_room);
    std::vector<int> order{0, 1, 2};
    eng::global_rng().shuffle(order);
    for (size_t i = 0; i < 3; ++i) order_[i] = order[i];
    progress_ = 0;
    solved_ = false;

    const eng::Vec2 out = wall_outward.normalized();
    // A normalised direction has squared length 1, so the 0.5 test catches only a vector with no
    // usable direction, which is replaced by up (0, -1). This is settled before the layout below
    // is worked out from it.
    outward_ = out.length_squared() < 0.5f ? eng::Vec2{0.0f, -1.0f} : out;
    const eng::Vec2 inward = -outward_;
    const eng::Vec2 side = across();
    const eng::Vec2 centre = seal_centre();

    auto* ring = add_child_new<SealRing>();
    ring->position = centre;
    add_child_new<PlateLine>(*this);
    add_child_new<OrderPlates>(*this);
    // The index is both the position and the glyph, so pads always stand in the same places and
    // only the order to step on them is shuffled.
    const eng::Vec2 pad_at[3] = {
        centre - side * PAD_ACROSS + inward * PAD_SIDE_INSET,
        centre + inward * PAD_TIP_INSET,
        centre + side * PAD_ACROSS + inward * PAD_SIDE_INSET,
    };
    for (int i = 0; i < 3; ++i) {
        auto* pad = add_child_new<RunePad>(i);
        pad->position = pad_at[i];
        // `i` is captured by value, so each pad reports its own glyph.
        pad->body_entered.connect([this, i](eng::Node2D* body) { _on_pad_entered(i, body); }, this);
        pads_[size_t(i)] = pad;
    }
}

void RunePuzzle::_on_pad_entered(int i, eng::Node2D* body) {
    // Pads stop monitoring only through deferred calls after the solve, so solved_ turns away any
    // entry that still arrives. It also keeps progress_ from indexing past the third step.
    if (solved_ || !links::is_player_body(body)) return;
    // With the order 2, 0, 1, entering pads 2, 0, 1 solves it. Entering 2, 0, 2 resets on the last
    // pad, and the player must enter 2 afresh to begin again.
    if (i == order_[size_t(progress_)]) {
        progress_ += 1;
        _flash(i, STEP_FLASH);
        char text[32];
        std::snprintf(text, sizeof text, "Rune %d / 3", progress_);
        links::show_pickup_toast(this, text, STEP_TOAST_COLOR);
        if (progress_ >= 3) _solve();
        return;
    }
    // A wrong pad only ends the try; it is not the first step of the next one.
    progress_ = 0;
    _flash(i, WRONG_FLASH);
    links::show_pickup_toast(this, RESET_TOAST, RESET_TOAST_COLOR);
}

void RunePuzzle::_flash(int i, eng::Color tint) {
    eng::Area2D* pad = pads_[size_t(i)];
    eng::SceneTree* tree = get_tree();
    // Without a tree there is nothing to run the tween, so the flash is skipped; the progress has
    // already been counted.
    if (!pad || !tree) return;
    // An earlier flash on this pad is stopped first, or two tweens would write its colour at once.
    // The new one ends on white, so a flash cut short leaves no tint behind.
    if (eng::Tween* running = flashes_[size_t(i)].get()) running->kill();
    auto get = [pad] { return pad->modulate; };
    auto set = [pad](eng::Color c) { pad->modulate = c; };
    eng::Tween* tw = tree->create_tween(pad);
    tw->tween_property<eng::Color>(pad, get, set, tint, 0.06);
    tw->tween_property<eng::Color>(pad, get, set, kWhite, 0.12);
    flashes_[size_t(i)] = eng::Ref<eng::Tween>(tw);
}

void RunePuzzle::_solve() {
    // Set before the rewards, so a further pad entry cannot pay them twice.
    solved_ = true;
    SavedData& record = SavedData::get();
    // The rewards are given at once rather than after the fade, so they do not depend on the tween
    // finishing.
    record.add_gold(GOLD);
    record.add_potion(std::string(POTION_IDS[eng::global_rng().next_u32() % POTION_IDS.size()]));
    links::show_pickup_toast(this, SOLVED_TOAST, SOLVED_TOAST_COLOR);
    links::log_event(this, SOLVED_LOG);
    for (eng::Area2D* pad : pads_) {
        if (!pad) continue;
        // _solve runs inside a pad's body_entered callback, so the areas are switched off through
        // the deferred setters instead of during the signal.
        pad->set_monitoring_deferred(false);
        pad->set_monitorable_deferred(false);
    }
    eng::SceneTree* tree = get_tree();
    // With no tree there can be no fade, so the node is queued for freeing directly.
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, FADE_SECONDS);
    // Queued after the fade step, so the node goes once its alpha has reached 0, taking its pads
    // and plates with it.
    tw->tween_callback([this] { queue_free(); });
}

}  // namespace game
