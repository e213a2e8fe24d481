/*
 * Drives a room through one cycle: set-up when ready, activation by the player's first step into
 * the detector, the fight, then the clear. The live count `num_enemies` links the parts: kills
 * lower it, a periodic recount in `_process` corrects it, and reaching zero queues a delayed check
 * that opens the doors. `_activated` and `_doors_opened` guard the steps against running twice.
 * Work that must wait for the current call to finish goes through `call_deferred`, and timed waits
 * through `after`, so these callbacks check the room's state again before acting.
 */
#include "scenes/rooms/DungeonRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Character.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/FloorTheme.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "scenes/rooms/decor/SheetFrames.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// The room's waits count scaled game time and go on while the tree is paused.
constexpr eng::TimerOptions kTreeTimer{true, false};

// Each channel moves 3 % of the way toward 1 (down, for a channel above 1).
eng::Color lightened(eng::Color c) {
    // A channel at 0.5 becomes 0.5 + 0.5 * 0.03 = 0.515; alpha is left as it is.
    auto step = [](float v) { return v + (1.0f - v) * 0.03f; };
    return {step(c.r), step(c.g), step(c.b), c.a};
}

}  // namespace

DungeonRoom::DungeonRoom(std::string name) : Node2D(std::move(name)) {}
DungeonRoom::~DungeonRoom() = default;

int DungeonRoom::get_floor_theme_index(int floor_number) {
    return game::get_floor_theme_index(floor_number);
}
std::string DungeonRoom::get_floor_theme_name(int floor_number) {
    return game::get_floor_theme_name(floor_number);
}

// ---------------------------------------------------------------- set-up

void DungeonRoom::_ready() {
    _lookup_children();
    _setup_room();
}

// "TileMap2" has two roles: it stands in as the main map when "TileMap" is missing, and otherwise
// it is an overlay that later steps look up by name. Children that are missing stay null, and the
// steps that need them return early.
void DungeonRoom::_lookup_children() {
    tilemap = dynamic_cast<eng::TileMap*>(get_node("TileMap"));
    if (!tilemap) tilemap = dynamic_cast<eng::TileMap*>(get_node("TileMap2"));
    entrance = get_node("Entrance");
    door_container = get_node("Doors");
    enemy_positions_container = get_node("EnemyPositions");
    player_detector = dynamic_cast<eng::Area2D*>(get_node("PlayerDetector"));
}

// The order matters. The authored rectangle is taken first, while the map still has its own
// extent, and the theme index is set before the tint, the boss flags and the enemy pools read it.
// The detector comes last, so the room is built before a body can activate it.
void DungeonRoom::_setup_room() {
    _capture_authored_minimap_rect();
    _theme_index = get_floor_theme_index(SavedData::get().num_floor);
    _apply_theme_tint();
    _seal_exit_door();
    _add_decoration();
    _add_safe_room_merchant();
    _build_variety_controller();
    _add_boss_flags();
    _load_enemy_pools();
    _connect_detector();
}

void DungeonRoom::_apply_theme_tint() {
    if (!tilemap) return;
    // The clamp keeps the index within the five tints; a negative value cast to `size_t` would
    // otherwise become a huge index.
    eng::Color tint = theme::FLOOR_THEME_TINTS[size_t(std::clamp(_theme_index, 0, 4))];
    tilemap->modulate = tint;
    if (auto* overlay = dynamic_cast<eng::TileMap*>(get_node("TileMap2")))
        overlay->modulate = lightened(tint);
    set_meta("biome_theme", get_floor_theme_name(SavedData::get().num_floor));
}

void DungeonRoom::_seal_exit_door() {
    if (!seal_exit || !tilemap || !door_container) return;
    auto* door = dynamic_cast<eng::Node2D*>(door_container->get_node("Door"));
    if (!door) return;
    door->hide();
    // Hiding a body does not stop it from colliding, so its layer and mask are cleared as well.
    if (auto* body = dynamic_cast<eng::CollisionObject2D*>(door)) {
        body->set_collision_layer(0);
        body->set_collision_mask(0);
    }
    eng::Vec2i cell = tilemap->local_to_map(door->position);
    auto* overlay = dynamic_cast<eng::TileMap*>(get_node("TileMap2"));
    // Walls four cells in the row above the door's cell: for a door in cell (10, 4) these are x 8
    // to 11 at y 3. The overlay is erased there so that it does not cover the new wall, but not
    // when it is the main map itself, as that would remove the wall just set.
    for (int x = cell.x - 2; x <= cell.x + 1; ++x) {
        tilemap->set_cell(0, {x, cell.y - 1}, TOP_WALL_TILE_INDEX);
        if (overlay && overlay != tilemap) overlay->erase_cell(0, {x, cell.y - 1});
    }
}

void DungeonRoom::_add_decoration() {
    if (!decorate_room || !tilemap) return;
    auto* decor = add_child_new<RoomDecor>("RoomDecor");
    bool special = scene_path.find("SpecialRoom") != std::string::npos;
    eng::Ref<RoomDecor> ref(decor);
    // The build waits until the current call is over, so it sees the room after the remaining
    // set-up steps. The decor node may be gone by then, hence the reference and its check.
    call_deferred([this, ref, special] {
        if (RoomDecor* d = ref.get()) d->build(this, tilemap, special);
    });
}

void DungeonRoom::_add_safe_room_merchant() {
    if (!safe_room || !spawn_safe_room_merchant || !tilemap) return;
    eng::Rect2i used = tilemap->get_used_rect();
    if (!used.has_area()) return;
    // Integer halves pick the middle cell: a used area at (0, 0) of 15 by 9 cells gives cell (7,
    // 4).
    eng::Vec2 c = cell_to_room(used.position + eng::Vec2i{used.size.x / 2, used.size.y / 2});
    eng::SceneTree* tree = get_tree();
    std::unique_ptr<eng::Node> merchant = tree ? tree->registry().instance(MERCHANT_SCENE) : nullptr;
    // `m` is used before ownership moves to the tree. An instance that is not a Node2D is not
    // added and is destroyed with `merchant`.
    if (auto* m = dynamic_cast<eng::Node2D*>(merchant.get())) {
        m->set_name("Merchant");
        m->position = c + eng::Vec2{0.0f, -2.0f};
        add_child(std::move(merchant));
    }
    auto* label = add_child_new<RoomLabel>("MerchantLabel");
    label->text = "MERCHANT";
    label->box = {c + eng::Vec2{-42.0f, -33.0f}, {84.0f, 14.0f}};
    label->font_size = 8;
    label->color = theme::MERCHANT_SIGN;
    label->shadow_color = theme::WORLD_LABEL_SHADOW;
    label->z_index = 20;
}

void DungeonRoom::_build_variety_controller() {
    if (!tilemap) return;
    auto* variety = add_child_new<RoomVariety>("RunVariety");
    _variety_controller = variety;
    variety->build(this, tilemap, boss_room);
    // Both values are copied once, after the build has run; before that they are empty strings.
    if (RoomVariety* v = _variety_controller.get()) {
        _room_modifier = v->get_room_modifier();
        _room_archetype = v->get_room_archetype();
    }
}

void DungeonRoom::_add_boss_flags() {
    if (!boss_room || !tilemap) return;
    eng::Rect2i used = tilemap->get_used_rect();
    if (!used.has_area()) return;
    // Theme indexes 2 and 3 get blue flags, the others red.
    const char* sheet = (_theme_index == 2 || _theme_index == 3) ? FLAG_BLUE_SHEET : FLAG_RED_SHEET;
    auto frames = sheet_frames(sheet, "wave", 10, {16, 16}, 8.0);
    int row = used.position.y + 1;
    int last = used.position.x + used.size.x - 1;
    // One flag near each side, in the second row: for a used area starting at (0, 0) and 20 cells
    // wide, `last` is 19 and the flags hang in columns 4 and 15 of row 1.
    for (int col : {used.position.x + 4, last - 4}) {
        auto* flag = add_child_new<eng::AnimatedSprite2D>("BossFlag");
        flag->set_sprite_frames(frames);
        flag->position = cell_to_room({col, row});
        flag->z_index = 5;
        flag->play("wave");
    }
}

void DungeonRoom::_load_enemy_pools() {
    encounter_.load_pools(_theme_index);
}

void DungeonRoom::_connect_detector() {
    // The flag keeps a second call from connecting the signal twice, which would run the handler
    // twice per body.
    if (!player_detector || _detector_connected) return;
    _detector_connected = true;
    player_detector->body_entered.connect(
        [this](eng::Node2D* body) { _on_PlayerDetector_body_entered(body); }, this);
}

// ---------------------------------------------------------------- activation and the entrance

void DungeonRoom::_on_PlayerDetector_body_entered(eng::Node2D* body) {
    if (_activated || !body) return;
    if (!links::is_player_body(body)) return;
    // Set before the deferred call, so another player body reported in the meantime cannot start
    // the room again. The detector is switched off by deferred setters as well, once the signal
    // has been handled.
    _activated = true;
    if (player_detector) {
        player_detector->set_monitoring_deferred(false);
        player_detector->set_monitorable_deferred(false);
    }
    call_deferred([this] { _activate_room_deferred(); });
}

// The player is moved and the entrance walled before anything spawns. A safe room skips both, so
// its entrance stays open. In a boss room the player's release and the spawn wait for the same
// delay, and while the count is 0 `_process` does no recount, so the wait is not mistaken for a
// clear.
void DungeonRoom::_activate_room_deferred() {
    if (!is_inside_tree()) return;
    if (safe_room) {
        _open_doors();
        return;
    }
    _move_player_clear_of_entrance();
    _close_entrance();
    if (RoomVariety* v = _variety_controller.get()) v->activate();
    if (boss_room) {
        if (eng::Node2D* p = links::player_body(this)) {
            p->set_physics_process(false);
            eng::Ref<eng::Node2D> ref(p);
            after(
                BOSS_INTRO_FREEZE,
                [ref] {
                    if (eng::Node2D* q = ref.get()) q->set_physics_process(true);
                },
                kTreeTimer);
        }
        links::show_boss_intro(this, _boss_name_for_theme());
        // The boss comes once the intro has held the player.
        after(
            BOSS_INTRO_FREEZE,
            [this] {
                if (is_inside_tree()) _spawn_enemies();
            },
            kTreeTimer);
        return;
    }
    _spawn_enemies();
}

// Lists, for each marker under the entrance, its own cell and the one below it, without
// duplicates. `_close_entrance` relies on this order to choose its tiles.
std::vector<eng::Vec2i> DungeonRoom::_entrance_closing_cells() const {
    std::vector<eng::Vec2i> cells;
    if (!tilemap || !entrance) return cells;
    auto add = [&cells](eng::Vec2i c) {
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (auto& child : entrance->children()) {
        auto* marker = dynamic_cast<eng::Node2D*>(child.get());
        if (!marker) continue;
        eng::Vec2i cell = tilemap->local_to_map(tilemap->to_local(marker->get_global_position()));
        add(cell);
        add(cell + eng::Vec2i{0, 1});
    }
    return cells;
}

// Steps 36 units toward the room's centre, then snaps to walkable ground. With the centre at (100,
// 80), a player at (100, 140) aims for (100, 104). A player exactly on the centre has no direction
// to normalise, so up is used. Without any tile area the position comes back unchanged.
eng::Vec2 DungeonRoom::_safe_position_from(eng::Vec2 player_room_pos) const {
    eng::Rect2i rect = _authored_tile_rect;
    if (!rect.has_area() && tilemap) rect = tilemap->get_used_rect();
    if (!rect.has_area()) return player_room_pos;
    eng::Vec2 c = cell_to_room(rect.position + eng::Vec2i{rect.size.x / 2, rect.size.y / 2});
    eng::Vec2 inward = (player_room_pos == c) ? eng::Vec2{0.0f, -1.0f} : (c - player_room_pos).normalized();
    return _nearest_walkable_position(player_room_pos + inward * PLAYER_PUSH_DISTANCE);
}

namespace {
void put_player(eng::Node2D* player, eng::Vec2 global) {
    player->set_global_position(global);
    player->reset_interpolation();  // a jump, not a walk: drawn there at once
    if (auto* body = dynamic_cast<eng::CharacterBody2D*>(player)) {
        // Leftover speed would carry the body on from its new place. Enemies brought back by the
        // recount are moved by this helper too.
        body->velocity = {};
        body->force_update_transform();
    }
}
}  // namespace

void DungeonRoom::_move_player_clear_of_entrance() {
    if (!tilemap || !entrance) return;
    eng::Node2D* player = links::player_body(this);
    if (!player) return;
    eng::Vec2i pc = tilemap->local_to_map(tilemap->to_local(player->get_global_position()));
    for (eng::Vec2i c : _entrance_closing_cells()) {
        // Counts the closing cell and its eight neighbours: for cell (5, 9), x 4 to 6 and y 8 to
        // 10. One push is enough, so the loop ends at the first match.
        if (std::abs(pc.x - c.x) <= 1 && std::abs(pc.y - c.y) <= 1) {
            eng::Vec2 target = _safe_position_from(to_local(player->get_global_position()));
            put_player(player, to_global(target));
            return;
        }
    }
}

void DungeonRoom::_close_entrance() {
    if (!tilemap || !entrance) return;
    _move_player_clear_of_entrance();
    std::vector<eng::Vec2i> cells = _entrance_closing_cells();
    // Even indexes are marker cells and get the top tile, odd ones are the cells below and get the
    // bottom tile. This holds while the markers' pairs do not overlap, since a dropped duplicate
    // would shift the indexes.
    for (size_t i = 0; i < cells.size(); ++i)
        tilemap->set_cell(0, cells[i], i % 2 == 0 ? TOP_WALL_TILE_INDEX : BOTTOM_WALL_TILE_INDEX);
    // Checked once more after the walls are set, because the player may still have ended up inside
    // one or off the floor. The cells are captured by copy, as the local vector is gone when this
    // runs.
    call_deferred([this, cells] {
        eng::Node2D* player = links::player_body(this);
        if (!player || !tilemap) return;
        eng::Vec2i pc = tilemap->local_to_map(tilemap->to_local(player->get_global_position()));
        bool walled = std::find(cells.begin(), cells.end(), pc) != cells.end();
        if (walled || !_is_walkable_cell(pc))
            put_player(player, to_global(_safe_position_from(to_local(player->get_global_position()))));
    });
}

// ---------------------------------------------------------------- live count and recount

void DungeonRoom::_on_enemy_killed() {
    if (!_activated || !is_inside_tree()) return;
    // Held at zero, so a surplus report cannot make the count negative and hide a later enemy.
    num_enemies = std::max(0, num_enemies - 1);
    if (num_enemies == 0) _queue_clear();
}

// If a recount finds three enemies, one of them at 0 hit points, it sets the count to 2 and notes
// the dying one. When that one leaves the tree its id is found here and removed, and the count
// stays 2.
void DungeonRoom::_on_enemy_left(const eng::Node* enemy) {
    auto& left_out = _left_out_by_recount;
    auto it = enemy ? std::find(left_out.begin(), left_out.end(), enemy->get_instance_id()) : left_out.end();
    if (it == left_out.end()) return _on_enemy_killed();
    left_out.erase(it);  // the recount took it off already
}

void DungeonRoom::register_dynamic_enemy() {
    if (_activated) ++num_enemies;
}

void DungeonRoom::_process(double delta) {
    if (!_activated || _doors_opened || num_enemies <= 0) {
        // With the timer at zero, the first frame of a new fight recounts at once; after that it
        // happens every 0.55 seconds.
        _encounter_reconcile_left = 0.0;
        return;
    }
    _encounter_reconcile_left -= delta;
    if (_encounter_reconcile_left <= 0.0) {
        _encounter_reconcile_left = RECOUNT_INTERVAL;
        _reconcile_encounter_enemies();
    }
}

std::vector<eng::Node*> DungeonRoom::_standing_enemies() {
    std::vector<eng::Node*> standing;
    // Rebuilt on each pass, so the list describes the latest recount and holds no ids from earlier
    // ones.
    _left_out_by_recount.clear();
    for (eng::Node* n : get_tree()->get_nodes_in_group("enemies")) {
        // The nearest room above the enemy must be this one, since the group spans the whole tree.
        if (!n || eng::find_ancestor<DungeonRoom>(n) != this) continue;
        auto* fighter = dynamic_cast<Character*>(n);
        const bool passed_over = n->is_queued_for_deletion() || n->get_meta("ignore_room_clear", false).to_bool() ||
                                 (fighter && fighter->get_hp() <= 0);
        if (!passed_over)
            standing.push_back(n);
        else if (n->get_parent() == this)
            _left_out_by_recount.push_back(n->get_instance_id());
    }
    return standing;
}

void DungeonRoom::_reconcile_encounter_enemies() {
    if (!is_inside_tree() || !_activated || _doors_opened) return;
    // Gathered first and tested again before use, since an enemy may be gone by the time its turn
    // comes.
    std::vector<eng::Ref<eng::Node>> members;
    for (eng::Node* n : _standing_enemies()) members.emplace_back(n);
    int count = 0;
    for (auto& ref : members) {
        if (eng::Node* n = ref.get()) _recover_stranded_enemy(n, ++count);
    }
    // Overwrites the running count instead of adjusting it, so drift in either direction ends
    // here.
    num_enemies = count;
    if (num_enemies == 0) _queue_clear();
}

// Brings back an enemy that is more than 18 units outside the authored area or on a cell that
// cannot be walked. Boss rooms are left alone.
void DungeonRoom::_recover_stranded_enemy(eng::Node* enemy, int ordinal) {
    auto* body = dynamic_cast<eng::Node2D*>(enemy);
    if (boss_room || !tilemap || !body || !_authored_minimap_rect.has_area()) return;
    eng::Vec2 pos = to_local(body->get_global_position());
    if (_authored_minimap_rect.grow(STRAY_MARGIN).has_point(pos) && _is_walkable_cell(room_to_cell(pos)))
        return;
    // Spreads several strays around the centre so they do not share one spot: ordinal 1 gets
    // offset (0, 0), 2 gets (14, 0), 3 gets (-14, 12) and 4 gets (0, 12).
    eng::Vec2 target = _authored_minimap_rect.center() +
                       eng::Vec2{float((ordinal % 3) - 1) * 14.0f, float((ordinal / 3) % 2) * 12.0f};
    eng::Vec2 spot = _nearest_enemy_spawn_position(target);
    put_player(body, to_global(spot));
}

// ---------------------------------------------------------------- the clear and the doors

void DungeonRoom::_queue_clear() {
    call_deferred([this] { _finish_room_clear(); });
}

void DungeonRoom::_finish_room_clear() {
    after(
        boss_room ? BOSS_CLEAR_DELAY : CLEAR_DELAY,
        [this] {
            // Things may change during the wait: a new enemy cancels this clear, and when several
            // clears were queued the first to open the doors turns the others into no-ops.
            if (!is_inside_tree() || num_enemies != 0 || _doors_opened) return;
            // The doors open only when nobody of the fight still stands: one the count lost
            // (an unregistered summon, a stray) takes the count back up and the fight goes on.
            const int standing = int(_standing_enemies().size());
            if (standing > 0) {
                eng::log_warning("[ROOM] %s: the count reached 0 with %d of its enemies standing; the doors stay shut",
                                 get_name().c_str(), standing);
                // A count above zero lets `_process` recount again, and a later return to zero
                // queues a new clear.
                num_enemies = standing;
                return;
            }
            _open_doors();
        },
        kTreeTimer);
}

void DungeonRoom::_open_doors() {
    if (_doors_opened || !is_inside_tree()) return;
    if (_authored_minimap_rect.has_area()) {
        // Enemy shots in the room, or within 36 units of it, are removed so that they cannot hit
        // the player after the clear.
        eng::Rect2 area = get_minimap_world_rect().grow(PROJECTILE_CLEAR_MARGIN);
        for (eng::Node* n : get_tree()->get_nodes_in_group("enemy_projectile"))
            if (auto* p = dynamic_cast<eng::Node2D*>(n); p && area.has_point(p->get_global_position()))
                p->queue_free();
    }
    // Read before the reset, since the end of a rechallenge must not announce the room as cleared
    // a second time.
    bool ends_rechallenge = _variety_rechallenge_active;
    _variety_rechallenge_active = false;
    _doors_opened = true;
    if (door_container) {
        // The doors are collected before any opens, so a change to the container's children during
        // `open` cannot upset the loop.
        std::vector<eng::Ref<eng::Node>> doors;
        for (auto& c : door_container->children()) doors.emplace_back(c.get());
        for (auto& ref : doors)
            if (auto* d = dynamic_cast<RoomDoor*>(ref.get())) d->open();
    }
    // Doors opened before the player came in report no clear. A safe room does pass this point, as
    // its activation flag is set earlier.
    if (!_activated) return;
    if (RoomVariety* v = _variety_controller.get()) v->on_room_clear();
    if (!ends_rechallenge) links::show_room_clear(this);
}

void DungeonRoom::relock_for_variety_challenge() {
    if (!_activated || !_doors_opened || !door_container) return;
    // Clearing the flag lets the recount run and `_open_doors` work again. Only a room already
    // cleared or opened after activation can be relocked.
    _doors_opened = false;
    _variety_rechallenge_active = true;
    for (auto& c : door_container->children())
        if (auto* d = dynamic_cast<RoomDoor*>(c.get())) d->close();
}

}  // namespace game
