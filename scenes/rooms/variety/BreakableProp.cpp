/*
 * Turns hits on a prop into feedback, a break, a random reward and, for some kinds, a blast. setup
 * copies a table row into hit points, shape and sprite. The damage entries then meet in _hit,
 * which counts hp_ down and at zero calls _break. There broken_ shuts out further hits before the
 * blast and the drop run, and a closing tween frees the prop.
 */
#include "scenes/rooms/variety/BreakableProp.h"

#include <cstdio>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Sounds.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// The explosive barrel's red band, drawn over its sprite.
class WarningStripe : public eng::Node2D {
public:
    WarningStripe() : Node2D("WarningStripe") {}
    void _draw() override { draw_rect({{-6.0f, -2.0f}, {12.0f, 3.0f}}, BreakableProp::STRIPE_COLOR); }
};

const eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

const BreakableKind& breakable_kind(std::string_view kind) {
    for (const BreakableKind& k : BREAKABLE_KINDS)
        if (k.kind == kind) return k;
    return BREAKABLE_KINDS[0];
}

BreakableProp::BreakableProp(std::string name) : StaticBody2D(std::move(name)) {
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(0);
    z_index = DRAW_ORDER;
}

void BreakableProp::setup(const std::string& kind) {
    const BreakableKind& row = breakable_kind(kind);
    // The name is kept as given, even if unknown. _break looks it up again and lands on the same
    // row as here.
    prop_kind_ = kind;
    hp_ = row.hit_points;
    if (!shape_) shape_ = add_child_new<eng::CollisionShape2D>("CollisionShape2D");
    shape_->set_shape(eng::Shape2D::rectangle(row.collision_size));
    if (!sprite_) sprite_ = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite_->set_texture(eng::load_texture(row.texture));
    sprite_->scale = {row.sprite_scale, row.sprite_scale};
    sprite_->modulate = row.tint;
    // Added or removed to match the row, so setup can also switch an existing prop to another
    // kind.
    if (row.explosive && !stripe_) stripe_ = add_child_new<WarningStripe>();
    if (!row.explosive && stripe_) {
        stripe_->queue_free();
        stripe_ = nullptr;
    }
}

void BreakableProp::take_damage(int, eng::Vec2 dir, int) {
    _hit(dir);
}

int BreakableProp::take_melee_damage(int, eng::Vec2 dir, int) {
    _hit(dir);
    return 0;
}

void BreakableProp::_hit(eng::Vec2 dir) {
    if (broken_) return;
    hp_ -= 1;
    _hit_feedback(dir);
    if (hp_ <= 0) _break();
}

void BreakableProp::_hit_feedback(eng::Vec2 dir) {
    links::play_sfx(this, "enemy_hit");
    links::impact_feedback(this, HIT_SHAKE);
    // Before setup there is no sprite to move, but the sound and the shake have already played.
    if (!sprite_) return;
    if (eng::Tween* running = hit_tween_.get()) running->kill();
    hit_tween_.reset();
    // Points against the hit: (0, 5) gives a kick of 1.8 px along negative y. The length test
    // keeps a near-zero direction from being normalized.
    eng::Vec2 kick = dir.length_squared() > 0.001f ? -dir.normalized() * KICK_PX : STILL_KICK;
    // Only the drawing is shifted; the body and its collision shape stay put.
    sprite_->set_offset(kick);
    sprite_->modulate = HIT_FLASH;
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    eng::Sprite2D* s = sprite_;
    eng::Tween* tw = tree->create_tween(this);
    tw->set_parallel();
    tw->tween_property<eng::Vec2>(
          s, [s] { return s->get_offset(); }, [s](eng::Vec2 v) { s->set_offset(v); }, eng::Vec2{},
          HIT_FADE_SECONDS)
        .ease(eng::Ease::BackOut);
    tw->tween_property<eng::Color>(
        s, [s] { return s->modulate; }, [s](eng::Color c) { s->modulate = c; }, kWhite, HIT_FADE_SECONDS);
    hit_tween_ = tw;
}

void BreakableProp::_break() {
    // Set before _explode, which deals damage to others, so a hit coming back to this prop
    // meanwhile does nothing.
    broken_ = true;
    set_collision_layer(0);
    set_collision_mask(0);
    if (breakable_kind(prop_kind_).explosive) _explode();
    _drop_reward();

    eng::SceneTree* tree = get_tree();
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<eng::Vec2>(
        this, [this] { return scale; }, [this](eng::Vec2 v) { scale = v; }, BREAK_SCALE, BREAK_SQUASH_SECONDS);
    // Squash (0.1 s) and fade (0.12 s) run together, and the callback frees the prop after the
    // longer one.
    tw->parallel().tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, BREAK_FADE_SECONDS);
    tw->tween_callback([this] { queue_free(); });
}

void BreakableProp::_drop_reward() {
    eng::Pcg32& rng = eng::global_rng();
    // A roll from 0 to 99: 0 to 51 pays gold, 52 to 61 a potion, and 62 to 99 nothing.
    const uint32_t r = rng.next_u32() % 100;
    if (r < uint32_t(GOLD_BELOW)) {
        // Gives 1 to 3 gold.
        const int gold = 1 + int(rng.next_u32() % 3);
        SavedData::get().add_gold(gold);
        links::show_pickup_toast(this, "+" + std::to_string(gold) + " Gold", GOLD_TOAST_COLOR);
    } else if (r < uint32_t(POTION_BELOW)) {
        std::string id = POTION_IDS[rng.next_u32() % POTION_IDS.size()];
        SavedData::get().add_potion(id);
        std::string name = id;
        // Works on ids that start with a lowercase ASCII letter, as those in POTION_IDS do:
        // "haste" is shown as "Haste Potion".
        name[0] = char(name[0] - 'a' + 'A');
        links::show_pickup_toast(this, name + " Potion", POTION_TOAST_COLOR);
    }
}

void BreakableProp::_explode() {
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    const eng::Vec2 centre = get_global_position();
    auto direction_to = [centre](eng::Vec2 at) { return (at - centre).normalized(); };

    // The group is copied into Refs before the first blow lands, so the loop doesn't depend on a
    // list or plain pointers that take_damage could affect.
    std::vector<eng::Ref<eng::Node>> enemies;
    for (eng::Node* n : tree->get_nodes_in_group("enemies")) enemies.emplace_back(n);
    for (auto& ref : enemies) {
        auto* body = dynamic_cast<eng::Node2D*>(ref.get());
        // A dynamic_cast of null gives null, so the single check below covers both casts.
        auto* target = dynamic_cast<DamageReceiver*>(body);
        if (!body || !target || body->is_queued_for_deletion()) continue;
        eng::Vec2 at = body->get_global_position();
        if (centre.distance_to(at) > BLAST_ENEMY_REACH) continue;
        target->take_damage(BLAST_ENEMY_UNITS, direction_to(at), BLAST_ENEMY_FORCE);
    }

    // The player is handled apart, with a shorter reach: at 50 px an enemy is hurt and the player
    // is not.
    if (Player* p = links::player(this)) {
        eng::Vec2 at = p->get_global_position();
        if (centre.distance_to(at) <= BLAST_PLAYER_REACH)
            p->take_enemy_damage(BLAST_PLAYER_UNITS, direction_to(at), BLAST_PLAYER_FORCE, 1.0, BLAST_SOURCE);
    }
}

}  // namespace game
