/*
 * Fills a room with its enemies and keeps the room's enemy count in step with what really
 * appeared. Pools of registered scene paths must be loaded before anything is spawned. A spawn
 * then runs from a wished position through the cell search to a spot, and from a pool pick through
 * metadata to a child of the room. The spots handed out are remembered in reserved_, so later
 * spawns keep their distance. Mimics and hidden guardians take their own paths, because some of
 * them must not hold up clearing the room.
 */
#include "scenes/rooms/RoomEncounter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionObject2D.h"
#include "engine/render/Node2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/EncounterTables.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// Every pick but the boss draws from the process-wide generator.
uint32_t randi() {
    return eng::global_rng().next_u32();
}

const eng::SceneRegistry& scenes() {
    return eng::SceneRegistry::global();
}

// An instance of a registered scene; null, without a log line, for an unknown path.
std::unique_ptr<eng::Node> make(const std::string& path) {
    return scenes().has(path) ? scenes().instance(path) : nullptr;
}

std::string point_text(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", double(p.x), double(p.y));
    return buf;
}

// Recognised by name alone, so renaming one of these nodes in a scene would let its own position
// block spawns.
bool is_container(const eng::Node* n) {
    const std::string& name = n->get_name();
    return name == "EnemyPositions" || name == "Entrance" || name == "Doors" || name == "PlayerDetector";
}

constexpr eng::Color kGuardianToastColour{1.0f, 0.62f, 0.3f, 1.0f};
constexpr eng::Vec2i kWaveOffsets[4] = {{-3, 0}, {3, 0}, {0, -3}, {0, 3}};

}  // namespace

// ---------------------------------------------------------------- pools

void RoomEncounter::load_pools(int theme) {
    // Emptied first, so loading another theme replaces the pools instead of adding to them.
    enemy_scenes.clear();
    elite_scenes.clear();
    boss_scenes.clear();
    alternate_boss_scenes.clear();
    fallback_goblin.clear();
    // Keeps a registered scene; a missing one is logged with what it was for.
    auto keep = [](std::vector<std::string>& pool, std::string path, const char* missing) {
        if (scenes().has(path))
            pool.push_back(std::move(path));
        else
            eng::log_warning("[ROOM] %s: %s", missing, path.c_str());
    };
    // A missing scene just shortens this pool, which does no harm because picks are taken modulo
    // its size.
    for (std::string_view name : theme_enemies(theme))
        keep(enemy_scenes, encounter_scene_path(name), "Enemy scene not found (skipping)");
    for (std::string_view name : theme_elites(theme))
        keep(elite_scenes, encounter_scene_path(name), "Enemy scene not found (skipping)");
    // Takes the bosses of all five themes, not just the given one, because spawn_boss_at uses the
    // theme as the index.
    for (const ThemeBosses& row : THEME_BOSSES) keep(boss_scenes, std::string(row.boss_path), "Boss scene not found");
    for (const ThemeBosses& row : THEME_BOSSES)
        keep(alternate_boss_scenes, std::string(row.alternate_path), "Alternate boss scene not found");
    // Stays empty when the scene is not registered, which spawn_fallback_goblin reads as having
    // nothing to fall back on.
    if (scenes().has(std::string(FALLBACK_GOBLIN_PATH))) fallback_goblin = FALLBACK_GOBLIN_PATH;
}

// ---------------------------------------------------------------- the spawn-cell search

void RoomEncounter::collect_blockers(const eng::Node* node, std::vector<eng::Vec2>& out) const {
    // Walks the whole tree below node and collects the world positions of collision bodies and of
    // nodes that reserve the floor.
    for (const auto& child : node->children()) {
        const eng::Node* c = child.get();
        // The room's containers are passed over only as blockers themselves, and only directly
        // under the room; the recursion below still visits their children.
        if (!(node == &room_ && is_container(c))) {
            if (auto* n2 = dynamic_cast<const eng::Node2D*>(c)) {
                if (dynamic_cast<const eng::CollisionObject2D*>(c) ||
                    c->get_meta(FLOOR_RESERVED, false).to_bool())
                    out.push_back(n2->get_global_position());
            }
        }
        collect_blockers(c, out);
    }
}

// Finds the walkable cell nearest to p that keeps clear of the player, of spots already given out
// and of solid things, and reserves it. Both p and the result are room-local.
eng::Vec2 RoomEncounter::nearest_enemy_spawn_position(eng::Vec2 p) {
    if (!room_.tilemap) return p;
    const eng::Rect2i rect = room_._authored_tile_rect;
    if (!rect.has_area()) return room_._nearest_walkable_position(p);
    const eng::Vec2i origin = room_.room_to_cell(p);
    // Stays two cells away from the edge: an area of 23 x 15 from (0, 0) is searched over columns
    // 2..20 and rows 2..12. An area of four cells or fewer in either direction has no such inside
    // and is searched whole.
    eng::Rect2i inner{rect.position + eng::Vec2i{2, 2}, rect.size - eng::Vec2i{4, 4}};
    if (!inner.has_area()) inner = rect;

    // What keeps a spawn away, gathered once for the whole search.
    const eng::Node2D* player = links::player_body(&room_);
    const bool has_player = player != nullptr;
    const eng::Vec2 player_at = has_player ? player->get_global_position() : eng::Vec2{};
    std::vector<eng::Vec2> blockers;
    collect_blockers(&room_, blockers);
    auto safe = [&](eng::Vec2 q) {
        // Both forms of the position are needed: reserved_ holds room-local spots, while the
        // player and the blockers are in world coordinates.
        const eng::Vec2 w = room_.to_global(q);
        if (has_player && player_at.distance_to(w) < PLAYER_CLEARANCE) return false;
        for (eng::Vec2 r : reserved_)
            if (r.distance_to(q) < RESERVED_CLEARANCE) return false;
        for (eng::Vec2 b : blockers)
            if (b.distance_to(w) < BODY_CLEARANCE) return false;
        return true;
    };

    // Rows top to bottom, each left to right; only a strictly nearer cell replaces the best, so
    // the first found wins a tie.
    bool found = false;
    int64_t best_d = std::numeric_limits<int64_t>::max();
    eng::Vec2 best{};
    for (int y = inner.position.y; y < inner.end().y; ++y) {
        for (int x = inner.position.x; x < inner.end().x; ++x) {
            const int64_t dx = x - origin.x, dy = y - origin.y;
            const int64_t d = dx * dx + dy * dy;
            // Farther cells are dropped before the tile lookup and the clearance loops, which cost
            // more.
            if (found && d >= best_d) continue;
            if (!room_._is_walkable_cell({x, y})) continue;
            const eng::Vec2 q = room_.cell_to_room({x, y});
            if (!safe(q)) continue;
            found = true;
            best_d = d;
            best = q;
        }
    }
    // If no cell meets the clearances, any nearby walkable spot will do, so a crowded room still
    // gets its enemy, perhaps close to the player.
    const eng::Vec2 spot = found ? best : room_._nearest_walkable_position(p);
    // Reserved before the caller spawns anything, so the spot stays taken even if that spawn
    // fails.
    reserved_.push_back(spot);
    return spot;
}

// ---------------------------------------------------------------- the encounter

void RoomEncounter::spawn_enemies() {
    // Cleared only for the room's own fight. Waves and mimics that come later do not clear it, so
    // they also avoid these spots.
    reserved_.clear();
    // A room without a marker container has no fight, so its doors open at once.
    if (!room_.enemy_positions_container) {
        room_.num_enemies = 0;
        room_._open_doors();
        return;
    }
    int count = 0;
    std::vector<eng::Vec2> markers;
    // A marker's position is relative to its container but is used as room-local, so the container
    // has to sit at the room's origin.
    for (const auto& c : room_.enemy_positions_container->children())
        if (auto* marker = dynamic_cast<const eng::Node2D*>(c.get())) markers.push_back(marker->position);
    for (eng::Vec2 marker : markers) {
        const eng::Vec2 spot = nearest_enemy_spawn_position(marker);
        // Each marker in a boss room asks for a boss, so a room meant to have one boss needs
        // exactly one marker.
        const bool ok = room_.boss_room ? spawn_boss_at(spot) : spawn_single_enemy_at(spot, false);
        // Failed spawns are not counted, or the room would wait for an enemy that does not exist.
        if (!ok) continue;
        ++count;
        spawn_effect_at(spot);
    }
    // Boss rooms get no extra enemies from a modifier or archetype.
    if (!room_.boss_room) {
        if (room_._room_modifier == "elite_ambush") {
            eng::Vec2 from{32.0f, 0.0f};
            // Starts 32 units to the right of the centre cell, or of the room's origin when there
            // is no tile map.
            if (room_.tilemap) from = room_.cell_to_room(centre_cell()) + eng::Vec2{32.0f, 0.0f};
            const eng::Vec2 spot = nearest_enemy_spawn_position(from);
            if (spawn_single_enemy_at(spot, true)) {
                ++count;
                spawn_effect_at(spot);
            }
        }
        const std::string& archetype = room_._room_archetype;
        if (archetype == "ambush") {
            // These offsets count from the room's origin, not from the centre cell. The search
            // still moves each one to a free cell.
            for (eng::Vec2 offset : {eng::Vec2{-34.0f, -18.0f}, eng::Vec2{34.0f, -18.0f}})
                count += spawn_single_enemy_at(nearest_enemy_spawn_position(offset), false) ? 1 : 0;
        } else if (archetype == "elite") {
            for (eng::Vec2 offset : {eng::Vec2{-30.0f, 0.0f}, eng::Vec2{30.0f, 0.0f}})
                count += spawn_single_enemy_at(nearest_enemy_spawn_position(offset), true) ? 1 : 0;
        } else if (archetype == "champion") {
            // Set before the spawn, because spawn_single_enemy_at reads the mark and clears it
            // when it makes an elite.
            room_.set_meta(CHAMPION_PENDING, true);
            count += spawn_single_enemy_at(nearest_enemy_spawn_position({}), true) ? 1 : 0;
        }
    }
    // Assigned, not added, so it replaces any earlier count. With nobody to defeat, the doors must
    // open here.
    room_.num_enemies = count;
    if (count == 0) room_._open_doors();
}

// The node must be a Node2D, since the cast is unchecked; callers test that first. The room takes
// ownership and the returned pointer only refers to the node.
eng::Node* RoomEncounter::place(std::unique_ptr<eng::Node> node, eng::Vec2 room_local) {
    auto* body = static_cast<eng::Node2D*>(node.get());
    // Set before add_child, so the node is already in place when it joins the room.
    body->position = room_local;
    // Only ever raises the drawing order; a scene with a higher one keeps it.
    body->z_index = std::max(body->z_index, MIN_Z);
    return room_.add_child(std::move(node));
}

bool RoomEncounter::spawn_fallback_goblin(eng::Vec2 room_local) {
    std::unique_ptr<eng::Node> goblin = fallback_goblin.empty() ? nullptr : make(fallback_goblin);
    // A cast of null gives null, so this one test covers an empty path, an unknown scene and a
    // scene of the wrong type.
    if (!dynamic_cast<eng::Node2D*>(goblin.get())) {
        eng::log_error("[ROOM] No valid enemy scene available for spawn at %s",
                       point_text(room_local).c_str());
        return false;
    }
    place(std::move(goblin), room_local);
    return true;
}

// Decides elite or ordinary, picks a scene from that pool, marks it and places it. True means an
// enemy was added, possibly the fallback goblin, so callers can count it.
bool RoomEncounter::spawn_single_enemy_at(eng::Vec2 room_local, bool force_elite) {
    bool elite = force_elite;
    if (!force_elite && !elite_scenes.empty())
        elite = int(randi() % 100u) < elite_chance_percent(SavedData::get().num_floor);
    const std::vector<std::string>& pool = elite ? elite_scenes : enemy_scenes;
    // The goblin counts as a spawn but gets no elite or room modifier marks, even if an elite was
    // asked for.
    if (pool.empty()) return spawn_fallback_goblin(room_local);
    const std::string& path = pool[randi() % pool.size()];
    std::unique_ptr<eng::Node> enemy = make(path);
    if (!dynamic_cast<eng::Node2D*>(enemy.get())) {
        eng::log_warning("[ROOM] Failed to instantiate %s", path.c_str());
        return spawn_fallback_goblin(room_local);
    }
    if (elite) {
        // The mark works once: the first elite made takes it, so a champion room gets a single
        // champion.
        if (room_.get_meta(CHAMPION_PENDING, false).to_bool()) {
            enemy->set_meta("champion", true);
            room_.set_meta(CHAMPION_PENDING, false);
        }
        // The marks go on before place(), so they can be read as soon as the enemy enters the
        // room.
        enemy->set_meta("elite_modifier",
                        std::string(SPAWNED_ELITE_MODIFIERS[randi() % SPAWNED_ELITE_MODIFIERS.size()]));
        enemy->add_to_group(ELITE_GROUP);
    }
    if (!room_._room_modifier.empty()) enemy->set_meta("room_modifier", room_._room_modifier);
    place(std::move(enemy), room_local);
    return true;
}

bool RoomEncounter::spawn_boss_at(eng::Vec2 room_local) {
    // Row and theme match only while both pools are complete. If theme 1's scene were missing,
    // index 1 would hold the boss of theme 2, so one gap stops every boss.
    if (boss_scenes.size() < THEME_BOSSES.size() || alternate_boss_scenes.size() < THEME_BOSSES.size()) {
        eng::log_error("[ROOM] Cannot spawn boss: boss pool incomplete");
        return false;
    }
    const SavedData& record = SavedData::get();
    // Keeps the index inside the pools for a theme outside 0..4.
    const int theme = std::clamp(room_._theme_index, 0, THEME_COUNT - 1);
    const bool alternate = boss_is_alternate(record.floor_seed, record.num_floor, theme);
    std::string path = alternate ? alternate_boss_scenes[size_t(theme)] : boss_scenes[size_t(theme)];
    // Same tests in the same order as boss_name_for, so the banner names the boss that comes.
    // Without the green scene the ordinary boss stays.
    if (!alternate && theme == 0 && boss_is_green_slime(record.floor_seed, record.num_floor) &&
        scenes().has(std::string(GREEN_SLIME_BOSS_PATH)))
        path = GREEN_SLIME_BOSS_PATH;
    std::unique_ptr<eng::Node> boss = make(path);
    // There is no goblin in place of a boss; the failure goes back to the caller, which does not
    // count it.
    if (!dynamic_cast<eng::Node2D*>(boss.get())) return false;
    place(std::move(boss), room_local);
    return true;
}

// Purely for show: a missing effect scene is passed over silently and the spawn still counts.
void RoomEncounter::spawn_effect_at(eng::Vec2 room_local) {
    std::unique_ptr<eng::Node> puff = make(std::string(SPAWN_EXPLOSION_PATH));
    auto* at = dynamic_cast<eng::Node2D*>(puff.get());
    if (!at) return;
    at->position = room_local;
    room_.add_child(std::move(puff));
}

std::string RoomEncounter::boss_name_for_theme() const {
    const SavedData& record = SavedData::get();
    // Reads the same seed and floor as spawn_boss_at, and passes on whether the green scene
    // exists, so the green name appears only if that boss can.
    return boss_name_for(record.floor_seed, record.num_floor, room_._theme_index,
                         scenes().has(std::string(GREEN_SLIME_BOSS_PATH)));
}

// ---------------------------------------------------------------- the room's hooks

eng::Vec2i RoomEncounter::centre_cell() const {
    eng::Rect2i rect = room_._authored_tile_rect;
    // Falls back to the painted area when there is no authored one. With neither, the result is
    // cell (0, 0).
    if (!rect.has_area() && room_.tilemap) rect = room_.tilemap->get_used_rect();
    return rect.position + eng::Vec2i{rect.size.x / 2, rect.size.y / 2};
}

int RoomEncounter::spawn_variety_challenge_wave(int count) {
    if (count <= 0 || !room_.tilemap) return 0;
    const eng::Vec2i centre = centre_cell();
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
        // From the fifth enemy on the four directions repeat; the spots already reserved push the
        // search on to other cells.
        const eng::Vec2 spot = nearest_enemy_spawn_position(room_.cell_to_room(centre + kWaveOffsets[i % 4]));
        if (!spawn_single_enemy_at(spot, true)) continue;
        ++spawned;
        spawn_effect_at(spot);
    }
    // Added to the count, not assigned, because enemies of the room's own fight may still be
    // alive.
    room_.num_enemies += spawned;
    return spawned;
}

// Places a mimic at a world position and returns it, or null if its scene cannot be made. The room
// owns it.
eng::Node* RoomEncounter::spawn_mimic_at(eng::Vec2 world) {
    const std::string path(MIMIC_PATH);
    std::unique_ptr<eng::Node> mimic = make(path);
    if (!dynamic_cast<eng::Node2D*>(mimic.get())) return nullptr;
    const eng::Vec2 p = room_.to_local(world);
    const eng::Rect2i rect = room_._authored_tile_rect;
    // A spot outside the authored area counts as secret. Without a tile map no cell can be worked
    // out, so the mimic is treated as an ordinary one.
    const bool secret = room_.tilemap && (!rect.has_area() || !rect.has_point(room_.room_to_cell(p)));
    // A secret mimic stays exactly where asked; the search covers only the authored area and would
    // pull it into the main room.
    const eng::Vec2 at = secret ? p : nearest_enemy_spawn_position(p);
    mimic->set_meta("source_scene_path", path);
    mimic->set_meta("ignore_room_clear", secret);
    mimic->set_meta("secret_mimic", secret);
    static_cast<eng::Node2D*>(mimic.get())->position = at;
    eng::Node* added = room_.add_child(std::move(mimic));
    added->add_to_group(ELITE_GROUP);
    // A secret mimic never adds to the count, matching its ignore_room_clear mark; an ordinary one
    // does so only in an activated room.
    if (room_._activated && !secret) ++room_.num_enemies;
    return added;
}

// Puts a guardian into the room in a dormant state: invisible, not processing and left out of the
// enemy count. Whatever wakes it has to undo both the hiding and the disabled processing.
eng::Node* RoomEncounter::spawn_secret_guardian_hidden_at(eng::Vec2 world, const std::string& guardian_name) {
    const int floor = SavedData::get().num_floor;
    // The theme comes from the floor number, not from the room's _theme_index.
    const int theme = std::clamp(DungeonRoom::get_floor_theme_index(floor), 0, THEME_COUNT - 1);
    std::unique_ptr<eng::Node> guardian = make(encounter_scene_path(SECRET_GUARDIANS[size_t(theme)]));
    // body points at the same object as guardian, so it can still be used after ownership moves to
    // the room.
    auto* body = dynamic_cast<eng::Node2D*>(guardian.get());
    if (!body) return nullptr;
    guardian->set_meta("ignore_room_clear", true);
    guardian->set_meta("secret_guardian", true);
    guardian->set_meta("secret_hidden", true);
    guardian->set_meta("secret_guardian_theme", theme);
    guardian->set_meta("champion", true);
    guardian->set_meta("display_name", capitalised_words(guardian_name));
    // Hashes the name as given, not the capitalised one, so two spellings that look alike on
    // screen may get different modifiers.
    guardian->set_meta("elite_modifier", std::string(guardian_modifier(floor, guardian_name)));
    if (!room_._room_modifier.empty()) guardian->set_meta("room_modifier", room_._room_modifier);
    body->position = room_.to_local(world);
    // Disabled before it joins the room, so it never runs a step while it should be dormant.
    guardian->set_process_mode(eng::ProcessMode::Disabled);
    room_.add_child(std::move(guardian));
    body->hide();
    body->add_to_group(ELITE_GROUP);
    return body;
}

void RoomEncounter::on_secret_guardian_defeated(eng::Vec2 world, const std::string& guardian_name) {
    auto chest = std::make_unique<LootChest>();
    // The marks are set before the chest joins the room, so it enters already as a free reward.
    chest->set_meta(LootChest::TRIAL_REWARD, true);
    chest->set_meta(LootChest::FREE_OPEN, true);
    chest->set_meta(LootChest::SECRET_GUARDIAN_REWARD, true);
    chest->position = room_.to_local(world);
    room_.add_child(std::move(chest));
    std::string upper = guardian_name;
    // The cast matters because toupper is undefined for negative char values. Only the toast is in
    // capitals; the log keeps the name as given.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    links::show_pickup_toast(&room_, upper + " DEFEATED  -  SECRET CHEST", kGuardianToastColour);
    links::log_event(&room_, "Secret guardian defeated: " + guardian_name);
}

}  // namespace game
