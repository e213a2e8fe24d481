/*
 * Runs a chest from entering the room until it is emptied or vanishes. Entering settles the tier,
 * which decides the ring and the sprite. Nearness comes from two sources, the area's overlap
 * events and a distance check in each frame; both go through set_near and clear_near, and _input
 * hands the body remembered there to try_open. A try ends as a mimic, a locked flash or a real
 * opening. The opened flag is set before the effects of the last two endings that use up the
 * chest, and it stops further tries.
 */
#include "scenes/items/loot/LootChest.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Line2D.h"
#include "scenes/items/ItemFrames.h"
#include "scenes/items/LootRing.h"
#include "scenes/items/loot/MimicSpawner.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"
#include "src/vfx/LootBeam.h"

namespace game {

namespace {

// The chest's draws come from the process-wide generator.
uint32_t randi() {
    return eng::global_rng().next_u32();
}

constexpr int kLogicalKeyE = 'e';  // the layout key code of E
constexpr double kFlashInSeconds = 0.08;
constexpr double kFlashOutSeconds = 0.16;
constexpr double kSquashSeconds = 0.1;
constexpr double kSquashFadeSeconds = 0.16;
// Wide and flat: the mimic's chest is pressed to 1.35 times its width and 0.72 of its height.
constexpr eng::Vec2 kSquash{1.35f, 0.72f};
constexpr int kGlowSegments = 16;
constexpr float kGlowRadius = 10.0f;
constexpr float kGlowWidth = 1.5f;
constexpr int kGlowZ = 45;
constexpr double kGlowSeconds = 0.26;

// Accepts E by its place on the keyboard or by its layout code. Echoes are ignored, so holding the
// key makes one try, not a stream of them.
bool is_e_press(const eng::InputEvent& ev) {
    return ev.type == eng::InputEventType::Key && ev.pressed && !ev.echo &&
           (ev.physical_key == eng::Key::E || ev.logical_key == kLogicalKeyE);
}

}  // namespace

LootChest::LootChest(std::string name) : Area2D(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(2);  // the player's body
    shape_ = add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::rectangle(SHAPE_SIZE));
}

bool LootChest::meta_flag(const char* key) const {
    return get_meta(key, false).to_bool(false);
}

void LootChest::_ready() {
    body_entered.connect([this](eng::Node2D* body) { _on_body_entered(body); }, this);
    body_exited.connect([this](eng::Node2D* body) { _on_body_exited(body); }, this);
    // The tier comes first: the ring needs its rarity, and the sprite its sheet and tint. The
    // metas it reads must already be set by now.
    roll_tier();
    if (loot_tier_ > 0) rarity_beam_ = add_loot_ring(this, loot_rarity_);
    build_sprite();
    make_prompt();
    make_footprint();
}

// A guardian mark wins over a trial mark, and a marked chest draws no random number here.
void LootChest::roll_tier() {
    if (meta_flag(SECRET_GUARDIAN_REWARD))
        loot_tier_ = 2;
    else if (meta_flag(TRIAL_REWARD))
        loot_tier_ = 1;
    else
        loot_tier_ = chest_tier_for_roll(SavedData::get().num_floor, int(randi() % 100));
    loot_rarity_ = tier().rarity;
}

void LootChest::build_sprite() {
    auto frames = std::make_shared<eng::SpriteFrames>();
    add_strip_animation(*frames, "closed", tier().sheet, 1, 5.0, false);
    add_strip_animation(*frames, "open", tier().sheet, 4, 9.0, false);
    sprite_ = add_child_new<eng::AnimatedSprite2D>("AnimatedSprite2D");
    sprite_->set_sprite_frames(frames);
    sprite_->play("closed");
    sprite_->scale = {SPRITE_SCALE, SPRITE_SCALE};
    sprite_->modulate = tier().tint;
}

void LootChest::make_prompt() {
    prompt_ = add_child_new<RoomLabel>("Prompt");
    // Centred on the chest, from 22 to 12 units above its centre.
    prompt_->box = {{-30.0f, -22.0f}, {60.0f, 10.0f}};
    prompt_->font_size = 6;
    prompt_->color = theme::CHEST_PROMPT;
    prompt_->z_index = 30;
    prompt_->text = OPEN_PROMPT;
    prompt_->hide();
}

void LootChest::make_footprint() {
    // Bodies cannot walk through the chest, while its own area still senses them.
    auto* solid = add_child_new<eng::StaticBody2D>("SolidFootprint");
    // Others collide with layer 1, while the empty mask keeps the body from looking for anything
    // itself. The box spans 5.5 units to each side and y 0.5 to 7.5, inside the area's 9 by 8 half
    // size, so a player stopped by it can still overlap the area.
    solid->set_collision_layer(1);
    solid->set_collision_mask(0);
    solid->position = {0.0f, 4.0f};
    solid->add_shape(eng::Shape2D::rectangle({11.0f, 7.0f}));
}

// A forced mimic reads as open without keys because try_open springs it before looking at the
// keys. A mimic that comes from the chance roll gets no such hint.
const char* LootChest::prompt_text(int keys, bool force_mimic, bool free_open) {
    return keys > 0 || force_mimic || free_open ? OPEN_PROMPT : LOCKED_PROMPT;
}

std::string LootChest::open_toast(int tier_index) {
    // Common and any index outside the table give no toast. Tier 1 gives "Rare Chest  -  2 Potions
    // + 6 Gold".
    if (tier_index <= 0 || tier_index >= int(CHEST_TIERS.size())) return "";
    const ChestTier& t = CHEST_TIERS[size_t(tier_index)];
    char text[96];
    int n = std::snprintf(text, sizeof text, "%s Chest  -  %d Potions", t.rarity, t.potions);
    // The gold is appended only if the first part fitted, so the remaining size cannot wrap below
    // zero.
    if (t.bonus_gold > 0 && n > 0 && size_t(n) < sizeof text)
        std::snprintf(text + n, sizeof text - size_t(n), " + %d Gold", t.bonus_gold);
    return text;
}

// ---------------------------------------------------------------- nearness

void LootChest::set_near(eng::Node2D* body) {
    player_nearby_ = true;
    nearby_player_ = body;
    // While the player stays near, _process comes here in each frame, so the prompt follows a key
    // gained or spent meanwhile. The redraw is queued only when the text changes.
    const char* text = prompt_text(SavedData::get().keys, meta_flag(FORCE_MIMIC), meta_flag(FREE_OPEN));
    if (prompt_->text != text) {
        prompt_->text = text;
        prompt_->queue_redraw();
    }
    prompt_->show();
}

void LootChest::clear_near() {
    player_nearby_ = false;
    nearby_player_.reset();
    prompt_->hide();
}

void LootChest::_process(double) {
    if (opened) return;
    // The distance check shows the prompt within 25 units even without an overlap event. Beyond
    // that, nearness is dropped if the remembered body is gone or is this same player; another
    // remembered body keeps it until its own exit event.
    eng::Node2D* p = links::player_body(this);
    if (p && p->get_global_position().distance_to(get_global_position()) <= NEAR_DISTANCE)
        set_near(p);
    else if (player_nearby_ && (!nearby_player_.get() || nearby_player_.get() == p))
        clear_near();
}

void LootChest::_on_body_entered(eng::Node2D* body) {
    if (opened || !links::is_player_body(body)) return;
    set_near(body);
}

void LootChest::_on_body_exited(eng::Node2D* body) {
    // Only the remembered body's exit counts. If the player is still within 25 units, the next
    // _process shows the prompt again.
    if (opened || !body || body != nearby_player_.get()) return;
    clear_near();
}

// ---------------------------------------------------------------- triggers

bool LootChest::touches_shape(eng::Vec2 world) const {
    // Tested in the shape's own space, so the chest's place and scale need no separate handling.
    // The half sizes are 9 and 8 with the edge included: local (9, -8) is a hit, (9.5, 0) is not.
    const eng::Vec2 local = shape_->to_local(world);
    return std::fabs(local.x) <= SHAPE_SIZE.x * 0.5f && std::fabs(local.y) <= SHAPE_SIZE.y * 0.5f;
}

void LootChest::_input(eng::InputEvent& event) {
    eng::SceneTree* tree = get_tree();
    if (opened || !player_nearby_ || !tree || tree->is_paused()) return;
    bool trigger = is_e_press(event);
    // A touch has to land on the chest itself, unlike the key, which needs only nearness. The
    // touch point is in screen units and is converted to the world first.
    if (!trigger && event.type == eng::InputEventType::ScreenTouch && event.pressed &&
        eng::OS::get().has_feature("mobile"))
        trigger = !shape_->is_disabled() && touches_shape(eng::Canvas::screen_to_world(tree, event.position));
    if (!trigger) return;
    // Marked as handled whatever the try brings, a locked chest included.
    event.handled = true;
    try_open(nearby_player_.get());
}

// ---------------------------------------------------------------- opening

void LootChest::try_open(eng::Node2D* body) {
    if (opened || !links::is_player_body(body)) return;
    SavedData& d = SavedData::get();
    if (!mimic_checked_) {
        // Decided once and kept, so trying a locked chest again does not roll again. Rolls 0 to 7
        // of 0 to 99 make a mimic; a forced one skips the draw.
        mimic_checked_ = true;
        is_mimic_ = meta_flag(FORCE_MIMIC) || int(randi() % 100) < MIMIC_CHANCE;
    }
    // Checked ahead of the keys: a mimic springs even with no key in hand and spends none.
    if (is_mimic_) {
        opened = true;
        d.register_chest_opened();
        prompt_->hide();
        eng::Ref<eng::CollisionShape2D> shape(shape_);
        call_deferred([shape] {
            if (auto* s = shape.get()) s->set_disabled(true);
        });
        sprite_->play("open");
        // Deferred, so the enemy is spawned after the current input handling; opened is already
        // set and keeps out a second try in between.
        call_deferred([this] { spring_mimic(); });
        return;
    }
    const bool free = meta_flag(FREE_OPEN);
    if (d.keys <= 0 && !free) {
        flash_locked();
        return;
    }
    open_for(body);
}

void LootChest::flash_locked() {
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    // A new try during a flash ends the old tween, or both would write the sprite's colour at
    // once.
    if (eng::Tween* old = flash_.get()) old->kill();
    eng::AnimatedSprite2D* s = sprite_;
    auto get = [s] { return s->modulate; };
    auto set = [s](eng::Color c) { s->modulate = c; };
    eng::Tween& tw = *tree->create_tween(s);
    tw.tween_property<eng::Color>(s, get, set, LOCKED_FLASH, kFlashInSeconds);
    tw.tween_property<eng::Color>(s, get, set, eng::colors::white, kFlashOutSeconds);
    flash_ = &tw;
}

void LootChest::open_for(eng::Node2D* body) {
    SavedData& d = SavedData::get();
    const ChestTier& t = tier();
    opened = true;
    d.register_chest_opened();
    prompt_->hide();
    // try_open has already made sure that a chest that is not free finds at least one key here, so
    // the count stays at zero or above.
    if (!meta_flag(FREE_OPEN)) d.keys -= 1;
    d.floor_chest_opened = true;
    if (t.bonus_gold > 0) d.add_gold(t.bonus_gold);
    // Saved after the key, the floor's flag and the gold are booked, so the slot holds all three
    // changes together.
    d.save_current_slot();

    eng::Ref<eng::CollisionShape2D> shape(shape_);
    call_deferred([shape] {
        if (auto* s = shape.get()) s->set_disabled(true);
    });
    // Empty for a Common chest, which was given no ring.
    if (LootBeam* ring = rarity_beam_.get()) ring->queue_free();
    sprite_->play("open");
    show_glow_ring(this, get_global_position(), t.glow);

    // The potions spill in deferred calls, so the opener is held by reference and looked up when
    // each call runs.
    eng::Ref<eng::Node2D> opener(body);
    for (int i = 0; i < t.potions; ++i) {
        const int total = t.potions;
        call_deferred([this, i, total, opener] { spill_potion(i, total, opener); });
    }
    if (std::string toast = open_toast(loot_tier_); !toast.empty())
        links::show_pickup_toast(this, toast, t.glow);
    links::log_event(this, loot_rarity_ + " chest opened");
}

void LootChest::spill_potion(int index, int total, eng::Ref<eng::Node2D> opener) {
    eng::Node* parent = get_parent();
    if (!parent) return;
    auto potion = std::make_unique<PotionPickup>();
    potion->potion_type = int(randi() % 3);
    potion->set_meta(PotionPickup::RARITY_META, loot_rarity_);
    // The potion becomes the chest's sibling, so the chest's local position fits it unchanged.
    // Type, rarity and position are set before add_child, so they are in place when the potion
    // enters the scene; the reveal comes after, on the placed node.
    potion->position = position;
    auto* placed = static_cast<PotionPickup*>(parent->add_child(std::move(potion)));
    placed->reveal_from_chest(opener.get(), index, total);
}

// ---------------------------------------------------------------- the mimic

void LootChest::spring_mimic() {
    const eng::Vec2 world = get_global_position();
    show_glow_ring(this, world, MIMIC_GLOW);
    MimicSpawner* spawner = nullptr;
    // Climbs from the parent towards the root and stops at the nearest ancestor that can spawn a
    // mimic.
    for (eng::Node* n = get_parent(); n && !spawner; n = n->get_parent())
        spawner = dynamic_cast<MimicSpawner*>(n);
    // No spawner and a spawner that returns null end alike: another toast and log line, and the
    // chest still vanishes below.
    const bool spawned = spawner && spawner->spawn_mimic_at(world) != nullptr;
    links::show_pickup_toast(this, spawned ? "MIMIC!" : "THE CHEST STIRS...", MIMIC_COLOR);
    links::log_event(this, spawned ? "A treasure chest was a Mimic" : "A Mimic failed to emerge");

    eng::SceneTree* tree = get_tree();
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween& tw = *tree->create_tween(this);
    tw.set_parallel(true);
    tw.tween_property<eng::Vec2>(
        this, [this] { return scale; }, [this](eng::Vec2 s) { scale = s; }, kSquash, kSquashSeconds);
    tw.tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, kSquashFadeSeconds);
    tw.set_parallel(false);
    // Runs after both moves, so the chest is freed once the longer one, the 0.16 s fade, is over.
    tw.tween_callback([this] { queue_free(); });
}

void LootChest::show_glow_ring(const eng::Node* from, eng::Vec2 world_position, eng::Color color) {
    auto ring = std::make_unique<eng::Line2D>("GlowRing");
    std::vector<eng::Vec2> points;
    // Seventeen points for 16 segments: the last, at a full turn, falls on the first and closes
    // the ring.
    for (int i = 0; i <= kGlowSegments; ++i)
        points.push_back(eng::Vec2{kGlowRadius, 0.0f}.rotated(float(i * eng::kTau / kGlowSegments)));
    ring->set_points(std::move(points));
    ring->set_width(kGlowWidth);
    ring->set_default_color(color);
    ring->z_index = kGlowZ;
    // The ring hangs under the scene, not under the chest: a mimic's chest is squashed and freed
    // after 0.16 s, while the ring plays for 0.26 s.
    auto* placed = static_cast<eng::Line2D*>(links::add_to_scene(from, std::move(ring)));
    eng::SceneTree* tree = placed ? placed->get_tree() : nullptr;
    if (!tree) return;
    // Set after the ring is in the tree, so that the world position is worked out against its real
    // parent.
    placed->set_global_position(world_position);
    eng::Tween& tw = *tree->create_tween(placed);
    tw.set_parallel(true);
    tw.tween_property<eng::Vec2>(
        placed, [placed] { return placed->scale; }, [placed](eng::Vec2 s) { placed->scale = s; },
        eng::Vec2{2.0f, 2.0f}, kGlowSeconds);
    tw.tween_property<float>(
        placed, [placed] { return placed->modulate.a; }, [placed](float a) { placed->modulate.a = a; }, 0.0f,
        kGlowSeconds);
    tw.set_parallel(false);
    tw.tween_callback([placed] { placed->queue_free(); });
}

}  // namespace game
