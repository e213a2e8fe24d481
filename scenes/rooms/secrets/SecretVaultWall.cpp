/*
 * Runs a breakable wall from set-up to removal. setup builds the collision rectangle and the
 * decals and stores size and resting place; set_doorway_tiles reads that size, so it has to come
 * after. Both damage entries meet in _hit, which counts hp down, plays the feedback and at zero
 * calls _open_secret. That reveals the registered nodes and starts a last tween whose callback
 * frees the wall. hit_tween_ is shared between the feedback and the break, so that two tweens
 * don't write the same properties.
 */
#include "scenes/rooms/secrets/SecretVaultWall.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/math/Random.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"
#include "engine/ui/Label.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Sounds.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCell = 16.0f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kTau = 6.2831855f;

// The format must take one string and nothing else. A result longer than 159 characters is cut,
// since snprintf stops at the buffer's end and still terminates the text.
std::string with_name(const char* format, const std::string& name) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, name.c_str());
    return buf;
}

}  // namespace

// The reference points into the constant table, so it stays valid. The fallback depends on the
// cracked row staying first.
const EntranceLook& entrance_look(std::string_view kind) {
    for (const EntranceLook& look : ENTRANCE_LOOKS)
        if (look.kind == kind) return look;
    return ENTRANCE_LOOKS[0];
}

SecretVaultWall::SecretVaultWall(std::string name) : StaticBody2D(std::move(name)) {}

// ---------------------------------------------------------------- set-up

void SecretVaultWall::setup(eng::Vec2 size, eng::Node* reveal_node, const std::string& secret_name,
                            const std::string& entrance_kind) {
    _reveal_node = reveal_node;
    _secret_name = secret_name;
    // Kept as passed in, so an unknown kind is still reported by entrance_kind() although it gets
    // the cracked look.
    entrance_kind_ = entrance_kind;
    size_ = size;
    // Hits kick from this point and return to it, so the wall must already be in its place when
    // setup runs.
    rest_position_ = position;
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(0);
    z_index = DRAW_ORDER;
    if (!shape_) shape_ = add_child_new<eng::CollisionShape2D>("CollisionShape2D");
    shape_->set_shape(eng::Shape2D::rectangle(size));

    const bool horizontal = size.x >= size.y;
    const float length = horizontal ? size.x : size.y;
    // Rounds to the nearest whole number of decals: 48 px gives 3, 40 px (2.5) rounds up to 3, and
    // 5 px would give 0 but is raised to 1.
    const int n = std::max(1, int(std::lround(length / DECAL_SPACING)));
    const EntranceLook& look = entrance_look(entrance_kind);
    for (eng::Sprite2D* old : decals_) old->queue_free();
    decals_.clear();
    for (int i = 0; i < n; ++i) {
        auto* decal = add_child_new<eng::Sprite2D>("Crack" + std::to_string(i));
        decal->set_texture(eng::load_texture(DECAL_TEXTURE));
        // Centres the row on the wall's origin: 3 decals sit at -16, 0 and 16, 2 decals at -8 and
        // 8.
        const float along = (float(i) - float(n - 1) * 0.5f) * DECAL_SPACING;
        decal->position = horizontal ? eng::Vec2{along, 0.0f} : eng::Vec2{0.0f, along};
        decal->rotation = horizontal ? 0.0f : kQuarterTurn;
        decal->scale = look.decal_scale;
        decal->modulate = look.decal_tint;
        decal->z_index = 1;
        decals_.push_back(decal);
    }
    if (look.rune_mark && !rune_mark_) {
        rune_mark_ = add_child_new<eng::Label>("RuneMark", RUNE_MARK);
        rune_mark_->set_position(RUNE_MARK_AT);
        rune_mark_->set_font_size(RUNE_MARK_FONT_SIZE);
        rune_mark_->set_font_color(RUNE_MARK_COLOR);
        rune_mark_->set_mouse_filter(eng::MouseFilter::Ignore);
        rune_mark_->z_index = 1;
    }
}

void SecretVaultWall::add_reveal_node(eng::Node* node) {
    if (!node || node->is_queued_for_deletion()) return;
    // Held as a Ref because the node may be gone by the time the wall breaks. The main node and
    // those already listed are skipped, so one node doesn't get two fades.
    eng::Ref<eng::Node> ref(node);
    if (_reveal_node == ref) return;
    for (const auto& r : _extra_reveal_nodes)
        if (r == ref) return;
    _extra_reveal_nodes.push_back(ref);
}

void SecretVaultWall::set_doorway_tiles(std::shared_ptr<const eng::TileSet> tile_set, eng::Color tint,
                                        const std::vector<int>& source_ids) {
    if (doorway_tiles_) doorway_tiles_->queue_free();
    doorway_tiles_ = add_child_new<eng::TileMap>("DoorwayTiles");
    doorway_tiles_->set_tile_set(std::move(tile_set));
    doorway_tiles_->set_collision_enabled(false);  // the wall's own shape blocks
    doorway_tiles_->modulate = tint;
    const bool horizontal = size_.x > size_.y;
    // Half the run's length in pixels. Three ids give 24, so a horizontal map starts at (-24, -8)
    // and its cells span -24 to 24.
    const float half = float(source_ids.size()) * kCell * 0.5f;
    // Cell i of the run lies along the opening, the run centred on the wall.
    doorway_tiles_->position = horizontal ? eng::Vec2{-half, -kCell * 0.5f} : eng::Vec2{-kCell * 0.5f, -half};
    // A negative id leaves its cell empty but still uses up its index, so the tiles after a gap
    // keep their places.
    for (size_t i = 0; i < source_ids.size(); ++i)
        if (source_ids[i] >= 0)
            doorway_tiles_->set_cell(0, horizontal ? eng::Vec2i{int(i), 0} : eng::Vec2i{0, int(i)}, source_ids[i]);
}

// ---------------------------------------------------------------- hits

void SecretVaultWall::take_damage(int, eng::Vec2 dir, int) {
    _hit(dir);
}

int SecretVaultWall::take_melee_damage(int, eng::Vec2 dir, int) {
    _hit(dir);
    return 0;
}

void SecretVaultWall::_hit(eng::Vec2 dir) {
    // The wall stays in the tree while it fades, so later hits must stop here or the secret would
    // be counted and revealed again.
    if (_opened) return;
    hp -= 1;
    _hit_feedback(dir);
    if (hp <= 0) _open_secret();
}

void SecretVaultWall::_hit_feedback(eng::Vec2 dir) {
    links::play_sfx(this, "enemy_hit");
    links::impact_feedback(this, HIT_SHAKE);
    // An older tween still running would go on writing position and modulate against the new one.
    if (eng::Tween* running = hit_tween_.get()) running->kill();
    hit_tween_.reset();
    // The kick goes against the hit's direction: (3, 4) gives (-0.6, -0.8). A direction of near
    // zero length can't be normalized usefully and takes the fixed kick instead.
    const eng::Vec2 kick = dir.length_squared() > 0.001f ? -dir.normalized() * KICK_PX : STILL_KICK;
    modulate = HIT_TINT;
    // Measured from the resting place and not the current position, so quick hits don't add up and
    // push the wall away.
    position = rest_position_ + kick;
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    eng::Tween* tw = tree->create_tween(this);
    tw->set_parallel();
    tw->tween_property<eng::Vec2>(
          this, [this] { return position; }, [this](eng::Vec2 v) { position = v; }, rest_position_,
          KICK_BACK_SECONDS)
        .ease(eng::Ease::BackOut);
    tw->tween_property<eng::Color>(
        this, [this] { return modulate; }, [this](eng::Color c) { modulate = c; }, kWhite, TINT_BACK_SECONDS);
    hit_tween_ = tw;
}

// ---------------------------------------------------------------- the break

void SecretVaultWall::_open_secret() {
    // Set before the steps below, so a hit arriving during them is ignored by _hit.
    _opened = true;
    set_collision_layer(0);
    set_collision_mask(0);
    // The deferred call runs later, so it holds a Ref and checks it instead of relying on this
    // still being alive.
    eng::Ref<SecretVaultWall> self(this);
    call_deferred([self] {
        if (SecretVaultWall* w = self.get())
            for (auto& child : w->children())
                if (auto* cs = dynamic_cast<eng::CollisionShape2D*>(child.get())) cs->set_disabled(true);
    });
    SavedData::get().register_secret_found();
    _play_secret_open_fx();

    _reveal(_reveal_node.get());
    for (auto& ref : _extra_reveal_nodes) _reveal(ref.get());

    links::show_pickup_toast(this, with_name(FOUND_TOAST, _secret_name), FOUND_TOAST_COLOR);
    links::log_event(this, with_name(FOUND_LOG, _secret_name));

    // The breaking hit has just started its own tween, which writes the whole colour with alpha 1
    // and would fight the fade below.
    if (eng::Tween* running = hit_tween_.get()) running->kill();
    hit_tween_.reset();
    eng::SceneTree* tree = get_tree();
    // With no tree there is no tween to run the closing callback, so the wall is freed directly.
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, BREAK_SECONDS);
    // Joins the squash to the fade. The callback after it is a new step and waits for both.
    tw->parallel().tween_property<eng::Vec2>(
        this, [this] { return scale; }, [this](eng::Vec2 v) { scale = v; }, BREAK_SCALE, BREAK_SECONDS);
    tw->tween_callback([this] { queue_free(); });
}

void SecretVaultWall::_play_secret_open_fx() {
    links::play_sfx(this, "secret");
    links::impact_feedback(this, BREAK_SHAKE);
    // Shards go to the parent because they fly for 0.24 s while the wall is freed after 0.16 s.
    // Their positions are therefore in the parent's space, like rest_position_.
    eng::Node* parent = get_parent();
    eng::SceneTree* tree = get_tree();
    if (!parent) return;
    eng::Pcg32& rng = eng::global_rng();
    for (int i = 0; i < SHARD_COUNT; ++i) {
        auto shard = std::make_unique<eng::Polygon2D>("Shard");
        shard->set_polygon({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}});
        shard->set_color(SHARD_COLOR);
        shard->z_index = SHARD_DRAW_ORDER;
        const float ox = float(rng.randf_range(-SHARD_SPREAD_X, SHARD_SPREAD_X));
        const float oy = float(rng.randf_range(-SHARD_SPREAD_Y, SHARD_SPREAD_Y));
        shard->position = rest_position_ + eng::Vec2{ox, oy};
        // Spreads the shards evenly round a circle: with 7 of them, each heads about 51 degrees on
        // from the last. Start point, distance and turn are random.
        const float angle = kTau * float(i) / float(SHARD_COUNT);
        const float flight = float(rng.randf_range(SHARD_FLIGHT_MIN, SHARD_FLIGHT_MAX));
        const float turn = float(rng.randf_range(-SHARD_TURN, SHARD_TURN));
        const eng::Vec2 to = shard->position + eng::Vec2{std::cos(angle), std::sin(angle)} * flight;
        // The parent takes over ownership here; s is only a plain pointer for the tween, which is
        // bound to the shard itself.
        auto* s = static_cast<eng::Polygon2D*>(parent->add_child(std::move(shard)));
        if (!tree) continue;
        eng::Tween* tw = tree->create_tween(s);
        tw->set_parallel();
        tw->tween_property<eng::Vec2>(
              s, [s] { return s->position; }, [s](eng::Vec2 v) { s->position = v; }, to, SHARD_SECONDS)
            .ease(eng::Ease::QuadOut);
        tw->tween_property<float>(
            s, [s] { return s->modulate.a; }, [s](float a) { s->modulate.a = a; }, 0.0f, SHARD_SECONDS);
        tw->tween_property<float>(
            s, [s] { return s->rotation; }, [s](float r) { s->rotation = r; }, turn, SHARD_SECONDS);
        // Back to sequential mode, so the callback waits for the three tweens above. In parallel
        // mode it would start alongside them and cut the flight short.
        tw->set_parallel(false);
        tw->tween_callback([s] { s->queue_free(); });
    }
}

// ---------------------------------------------------------------- the reveal

void SecretVaultWall::_reveal(eng::Node* node) {
    // Covers a node that was freed after it was registered, as well as a wall set up with none.
    if (!node || node->is_queued_for_deletion()) return;
    if (node->get_meta("secret_hidden", false).to_bool()) {
        node->set_meta("secret_hidden", false);
        node->set_meta("secret_revealed", true);
    }
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) {
        // Made transparent before it is shown, so it doesn't flash at full strength before the
        // fade.
        item->modulate.a = 0.0f;
        item->show();
        if (eng::SceneTree* tree = node->get_tree()) {
            // Owned by the revealed node: the wall is gone before the fade ends.
            eng::Tween* tw = tree->create_tween(node);
            tw->tween_property<float>(
                item, [item] { return item->modulate.a; }, [item](float a) { item->modulate.a = a; }, 1.0f,
                REVEAL_SECONDS);
        }
    }
    // Applies to plain nodes too, not just to those that can be drawn.
    node->set_process_mode(eng::ProcessMode::Inherit);
    if (auto* area = dynamic_cast<eng::Area2D*>(node)) {
        area->set_monitoring_deferred(true);
        area->set_monitorable_deferred(true);
    }
}

}  // namespace game
