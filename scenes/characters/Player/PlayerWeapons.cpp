/*
 * Keeps the player's weapon nodes, the run record in SavedData and the HUD in step as weapons are
 * restored, switched, picked up, dropped and merged. Switches from input, HUD, pause menu and drop
 * all end in equip, which shows the new weapon, saves its index and emits weapon_switched; restore
 * and pick_up set the current weapon themselves. The record owns separate node copies made by
 * instance_copy, while the container owns the nodes in play. busy_ blocks re-entry during a
 * pick-up or drop, and lock_ holds input off briefly after a change. read_input does nothing until
 * a weapon is current, so restore comes first.
 */
#include "scenes/characters/Player/PlayerWeapons.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Node2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Room.h"
#include "scenes/ui/Theme.h"
#include "scenes/weapons/WeaponKey.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// Null for a null node as well as for a node of another type, since dynamic_cast passes null
// through; callers lean on this and test only the result.
HeldWeapon* as_weapon(eng::Node* n) {
    return dynamic_cast<HeldWeapon*>(n);
}

// A node without a scene path of its own falls back to the path SavedData finds for it. The result
// can still be empty, which instance_copy and pick_up both handle.
std::string scene_path_of(const eng::Node& weapon) {
    const std::string& own = weapon.get_scene_file_path();
    return own.empty() ? SavedData::weapon_scene_path_of(&weapon) : own;
}

// A new instance of the weapon's scene carrying the weapon's metas, its scene path among them as
// `source_scene_path`; null when the scene cannot be made or makes no carried weapon.
std::unique_ptr<eng::Node> instance_copy(const eng::Node& weapon) {
    const std::string path = scene_path_of(weapon);
    eng::SceneRegistry& registry = eng::SceneRegistry::global();
    if (path.empty() || !registry.has(path)) return nullptr;
    std::unique_ptr<eng::Node> copy = registry.instance(path);
    // Both casts are checked here because the callers place the copy through Node2D and drive it
    // through HeldWeapon; a copy that fails is freed on return.
    if (!copy || !as_weapon(copy.get()) || !dynamic_cast<eng::Node2D*>(copy.get())) return nullptr;
    for (const std::string& key : weapon.get_meta_list()) copy->set_meta(key, weapon.get_meta(key));
    // Set only when the copied metas lack it, so a path that the weapon already carried is kept.
    if (!copy->has_meta("source_scene_path")) copy->set_meta("source_scene_path", path);
    return copy;
}

std::string display_name_of(eng::Node* node) {
    if (HeldWeapon* w = as_weapon(node)) return w->get_display_name();
    return node ? node->get_name() : "";
}

// Does nothing for null or for a node that is not a CanvasItem, so callers need no check of their
// own.
void set_shown(eng::Node* node, bool shown) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) item->set_visible(shown);
}

// In the hand in one jump: drawn there at once, not sliding in from where it lay.
void place_at_origin(eng::Node* node) {
    if (auto* n = dynamic_cast<eng::Node2D*>(node)) {
        n->position = {};
        n->rotation = 0.0f;
        n->reset_interpolation();
    }
}

// Holds the busy flag for one pick-up or drop.
struct BusyScope {
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Clearing the flag in the destructor covers every way out, including the early return for a
    // duplicate in pick_up.
    ~BusyScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

PlayerWeapons::PlayerWeapons(Player& owner) : player_(owner) {}

eng::Node2D* PlayerWeapons::container() const {
    return player_.get_node_as<eng::Node2D>("Weapons");
}

int PlayerWeapons::count() const {
    eng::Node2D* c = container();
    return c ? static_cast<int>(c->get_child_count()) : 0;
}

eng::Node* PlayerWeapons::child(int index) const {
    eng::Node2D* c = container();
    // A negative index is refused before the cast, which would turn it into a huge size_t.
    return c && index >= 0 ? c->get_child(static_cast<size_t>(index)) : nullptr;
}

HeldWeapon* PlayerWeapons::current() const {
    return as_weapon(current_.get());
}

int PlayerWeapons::equipped_index() const {
    eng::Node* w = current_.get();
    eng::Node2D* c = container();
    // The parent is checked because get_index counts among the siblings of whatever parent the
    // node has now, which means nothing here once it has left the container.
    if (!w || !c || w->get_parent() != c) return -1;
    return w->get_index();
}

// `except` is compared by pointer, so the weapon being picked up never counts as its own
// duplicate.
bool PlayerWeapons::carries_kind(const std::string& key, const eng::Node* except) const {
    if (eng::Node2D* c = container())
        for (const auto& w : c->children())
            if (w.get() != except && weapon_key_of(w.get()) == key) return true;
    return false;
}

// A weapon without a picture, or a node that is no HeldWeapon, emits nothing.
void PlayerWeapons::announce_picked_up(eng::Node* weapon) {
    HeldWeapon* w = as_weapon(weapon);
    if (eng::TextureRef texture = w ? w->get_texture() : nullptr) player_.weapon_picked_up.emit(texture);
}

// The attack is cancelled along with the hiding, so that a weapon put away does not go on
// attacking unseen.
void PlayerWeapons::hide_current() {
    if (HeldWeapon* w = current()) w->cancel_attack();
    set_shown(current_.get(), false);
}

// ---------------------------------------------------------------------------------------------
// Restore

void PlayerWeapons::restore() {
    SavedData& record = SavedData::get();
    // Read once, before anything is added: the loop below writes to weapon_copies itself, so a
    // later test would no longer see an empty map.
    const bool migrating = record.weapon_copies.empty();
    eng::Node2D* box = container();
    std::set<std::string> seen;
    auto take_key = [&](const std::string& key) {
        seen.insert(key);
        record.register_item_discovered("weapon:" + key);
        record.ensure_weapon_copy(key, 1);
        record.ensure_weapon_trait(key);
    };

    // The scene's own weapon(s).
    if (box)
        for (const auto& c : box->children()) {
            eng::Node* w = c.get();
            if (!dynamic_cast<eng::Node2D*>(w)) continue;
            if (std::string key = weapon_key_of(w); !key.empty()) take_key(key);
            // Every weapon starts hidden, and the equipped one alone is shown at the end.
            set_shown(w, false);
            if (HeldWeapon* held = as_weapon(w)) held->set_held_state(true);
            announce_picked_up(w);
        }

    // The stored weapons: one of each kind; a kind already seen counts as a copy on old records.
    std::vector<std::unique_ptr<eng::Node>> placed, unplaced;
    for (std::unique_ptr<eng::Node>& stored : record.weapons) {
        const std::string key = weapon_key_of(stored.get());
        if (!stored || key.empty()) continue;
        if (seen.count(key)) {
            // Each further entry of a kind adds one copy: a count of 1 becomes 2 at the second
            // entry. On a record that already has counts the duplicate is dropped without adding
            // to them.
            if (migrating) record.weapon_copies[key] = std::max(1, record.get_weapon_copy_count(key)) + 1;
            continue;  // the stored node goes with the dropped entry
        }
        take_key(key);
        // The container gets a fresh copy and the stored node goes back into the record, so each
        // side owns its own node.
        std::unique_ptr<eng::Node> copy = box ? instance_copy(*stored) : nullptr;
        if (!copy) {
            eng::log_warning("[Player] The stored weapon %s cannot be made; it stays in the run record",
                             scene_path_of(*stored).c_str());
            unplaced.push_back(std::move(stored));
            continue;
        }
        place_at_origin(copy.get());
        set_shown(copy.get(), false);
        eng::Node* added = box->add_child(std::move(copy));
        if (HeldWeapon* held = as_weapon(added)) held->set_held_state(true);
        announce_picked_up(added);
        placed.push_back(std::move(stored));
    }
    // Placed entries first, so container child i still mirrors stored entry i - 1.
    for (auto& u : unplaced) placed.push_back(std::move(u));
    // Replacing the list drops the null, keyless and duplicate entries. With stored A, B, C where
    // B cannot be made, the list becomes A, C, B and the container holds starter, A, C, so child 2
    // matches entry 1.
    record.weapons = std::move(placed);
    if (migrating) record.save_current_slot();

    const int n = count();
    if (n == 0) {
        eng::log_error("%s", EMPTY_CONTAINER_ERROR);
        current_ = nullptr;
        return;
    }
    // The saved index may exceed what was restored: index 4 with three weapons becomes 2. The
    // empty case has returned above, because clamp needs n - 1 to be at least 0.
    const int index = std::clamp(record.equipped_weapon_index, 0, n - 1);
    current_ = child(index);
    record.equipped_weapon_index = index;
    set_shown(current_.get(), true);
    // -1 says that no weapon was in hand before.
    player_.weapon_switched.emit(-1, index);
}

// ---------------------------------------------------------------------------------------------
// Inputs, switching and equipping

void PlayerWeapons::count_down(double delta) {
    // Stops at zero. With a delta of 1/60 the 0.08 lock is gone after five calls.
    lock_ = std::max(0.0, lock_ - delta);
}

void PlayerWeapons::read_input() {
    HeldWeapon* w = current();
    // A busy weapon, such as one in mid-attack, refuses input here, whereas equip itself would
    // cancel the attack.
    if (busy_ || lock_ > 0.0 || !w || w->is_busy()) return;
    eng::Input& in = eng::Input::get();
    if (in.is_action_just_pressed("ui_previous_weapon"))
        switch_weapon(Switch::Up);
    else if (in.is_action_just_pressed("ui_next_weapon"))
        switch_weapon(Switch::Down);
    else if (in.is_action_just_pressed("ui_throw") && equipped_index() > 0)
        drop();
}

void PlayerWeapons::switch_weapon(Switch direction) {
    const int n = count();
    const int at = equipped_index();
    if (n <= 1 || at < 0) return;
    int next = direction == Switch::Up ? at - 1 : at + 1;
    // The ends wrap: with three weapons, Up from 0 gives -1 and so 2, and Down from 2 gives 3 and
    // so 0.
    if (next < 0) next = n - 1;
    if (next >= n) next = 0;
    equip(next, at);
    lock_ = INPUT_DEBOUNCE;
}

// Does not look at busy_ or lock_, which lets drop call it while it holds the busy flag; the
// callers do the gating. An index out of range is clamped, not refused.
void PlayerWeapons::equip(int index, int previous) {
    const int n = count();
    if (n == 0) {
        current_ = nullptr;
        return;
    }
    index = std::clamp(index, 0, n - 1);
    if (current_) {
        // A caller that gives no previous index gets the equipped one filled in. This has to
        // happen before current_ changes, as equipped_index reads it.
        if (previous < 0 && equipped_index() >= 0) previous = equipped_index();
        hide_current();
    }
    eng::Node* w = child(index);
    current_ = w;
    if (HeldWeapon* held = as_weapon(w)) held->set_held_state(true);
    place_at_origin(w);
    set_shown(w, true);
    SavedData& record = SavedData::get();
    record.equipped_weapon_index = index;
    record.save_current_slot();
    player_.weapon_switched.emit(previous, index);
}

void PlayerWeapons::equip_from_ui(int index) {
    const int at = equipped_index();
    HeldWeapon* w = current();
    // Unlike equip, this refuses an index out of range, and also the weapon already in hand, so a
    // repeated click saves and announces nothing.
    if (busy_ || lock_ > 0.0 || index < 0 || index >= count() || index == at || (w && w->is_busy())) return;
    equip(index, at);
    lock_ = INPUT_DEBOUNCE;
}

// Ignores the input lock and cancels a running attack where equip_from_ui would refuse.
void PlayerWeapons::equip_from_pause(int index) {
    if (busy_ || index < 0 || index >= count() || index == equipped_index()) return;
    if (HeldWeapon* w = current()) w->cancel_attack();
    equip(index);
    SavedData::get().save_current_slot();
}

// ---------------------------------------------------------------------------------------------
// Pick-up

void PlayerWeapons::pick_up(eng::Node* weapon) {
    eng::Node2D* box = container();
    if (busy_ || !weapon || !box || weapon->get_parent() == box) return;
    // Taken only after the guard above: a nested call returns there without making a scope, so it
    // cannot clear the outer call's flag.
    BusyScope scope(busy_);
    SavedData& record = SavedData::get();
    const std::string key = weapon_key_of(weapon);
    record.register_item_discovered("weapon:" + key, false);
    record.ensure_weapon_trait(key);
    HeldWeapon* held = as_weapon(weapon);

    // A kind already carried only raises its copy count; the floor node is hidden and queued for
    // deletion, and the weapon in hand stays.
    if (carries_kind(key, weapon)) {
        const int copies = record.register_weapon_copy(key, 1);
        if (copies > 1) links::show_one_time_hint(&player_, MERGE_HINT_ID, MERGE_HINT_TEXT);
        std::string name = held ? held->get_display_name() : "";
        if (name.empty()) name = key;
        char text[160];
        // snprintf cuts a long name to fit, at most 159 characters and the terminator.
        std::snprintf(text, sizeof text, "%s copy  x%d", name.c_str(), copies);
        links::show_pickup_toast(&player_, text, theme::TOAST_WEAPON);
        if (held) held->set_held_state(true);
        set_shown(weapon, false);
        weapon->queue_free();
        lock_ = INPUT_DEBOUNCE;
        return;
    }

    const int previous = record.equipped_weapon_index;
    hide_current();
    if (held) held->set_held_state(true);
    // The move comes before place_at_origin, since the origin meant there is that of the
    // container.
    weapon->reparent(box, false);
    place_at_origin(weapon);
    set_shown(weapon, true);
    current_ = weapon;
    // Valid only after the reparent, when the weapon has its place among the container's children.
    const int index = weapon->get_index();
    record.equipped_weapon_index = index;
    record.ensure_weapon_copy(key, 1);
    std::unique_ptr<eng::Node> stored = instance_copy(*weapon);
    if (!stored) {
        // Kept as data under its kind, so the run record still names the weapon.
        stored = std::make_unique<eng::Node>(key);
        std::string path = scene_path_of(*weapon);
        stored->set_meta("source_scene_path", path.empty() ? weapon_scene_path_for_key(key) : path);
    }
    record.weapons.push_back(std::move(stored));
    record.save_current_slot();

    const std::string name = display_name_of(weapon);
    const std::string trait = record.get_weapon_trait_name(key);
    std::string text = name;
    // A Standard trait shows the bare name; otherwise an "Axe" with rarity "Rare" and trait "Keen"
    // reads "Rare Axe  -  Keen".
    if (trait != "Standard") text = record.get_weapon_trait_rarity(key) + " " + name + "  -  " + trait;
    links::show_pickup_toast(&player_, text, theme::TOAST_WEAPON);
    announce_picked_up(weapon);
    player_.weapon_switched.emit(previous, index);
    lock_ = INPUT_DEBOUNCE;
}

// ---------------------------------------------------------------------------------------------
// Drop

eng::Vec2 PlayerWeapons::drop_spot(eng::Vec2 start, eng::Vec2 direction, float distance) const {
    eng::Vec2 target = start + direction * distance;
    if (eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(player_.get_tree())) {
        eng::RayQuery ray(start, target, WORLD_COLLISION_MASK);
        // The ray starts close to the player, whose own body must not count as the wall.
        ray.exclude.push_back(player_.get_instance_id());
        if (auto hit = world->intersect_ray(ray)) target = hit->position - direction * WALL_GAP;
    }
    if (eng::TileMap* map = links::floor_room_tile_map(&player_, player_.get_global_position())) {
        eng::Rect2 room = links::tile_map_world_rect(*map).grow(-ROOM_MARGIN);
        // A room 16 px or less across has no area left after the margin; clamping to it would pass
        // a low bound above the high one, which std::clamp does not allow.
        if (room.has_area()) {
            target.x = std::clamp(target.x, room.position.x, room.end().x);
            target.y = std::clamp(target.y, room.position.y, room.end().y);
        }
    }
    return target;
}

void PlayerWeapons::drop() {
    const int index = equipped_index();
    eng::Node* weapon = current_.get();
    HeldWeapon* held = current();
    eng::Node* parent = player_.get_parent();
    // Index 0 is refused as well as -1, so index - 1 below is a valid place both in the record and
    // in the container.
    if (busy_ || !weapon || index <= 0 || !parent) return;
    BusyScope scope(busy_);
    if (held) held->cancel_attack();

    eng::Vec2 direction = player_.get_aim_direction();
    // Without an aim the weapon is thrown to the right; a zero direction would land it on the
    // player.
    if (direction.length_squared() == 0.0f) direction = {1.0f, 0.0f};
    const eng::Vec2 start = player_.get_global_position() + direction * THROW_START;
    const eng::Vec2 end = drop_spot(start, direction);

    SavedData& record = SavedData::get();
    if (index - 1 < static_cast<int>(record.weapons.size()))
        record.weapons.erase(record.weapons.begin() + (index - 1));
    record.save_current_slot();

    if (held) held->set_held_state(false);
    weapon->reparent(parent, true);
    if (auto* w2 = dynamic_cast<eng::Node2D*>(weapon)) {
        w2->set_global_position(start);
        w2->reset_interpolation();  // out of the hand in one jump
    }
    set_shown(weapon, true);
    // It has left the container: the coming equip must not hide it as the weapon in hand.
    current_ = nullptr;
    player_.weapon_dropped.emit(index);
    // The neighbour before it takes over: dropping index 2 equips 1. Since current_ is null, equip
    // keeps -1 as the previous index.
    equip(index - 1, -1);

    // A HeldWeapon travels from the start point by its own drop routine, while a plain Node2D is
    // put straight at the landing spot.
    if (held)
        held->drop_at_global(end);
    else if (auto* w2 = dynamic_cast<eng::Node2D*>(weapon)) {
        w2->set_global_position(end);
        w2->reset_interpolation();
    }
    lock_ = INPUT_DEBOUNCE;
}

// ---------------------------------------------------------------------------------------------
// Entries and queries

std::vector<WeaponInventoryEntry> PlayerWeapons::entries() const {
    std::vector<WeaponInventoryEntry> out;
    eng::Node2D* box = container();
    if (!box) return out;
    SavedData& record = SavedData::get();
    for (const auto& c : box->children()) {
        eng::Node* node = c.get();
        if (!dynamic_cast<eng::Node2D*>(node)) continue;
        const std::string key = weapon_key_of(node);
        // Though const, this can write to the run record: the copy count and trait are ensured
        // before they are read below.
        record.ensure_weapon_copy(key, 1);
        record.ensure_weapon_trait(key);
        HeldWeapon* w = as_weapon(node);
        WeaponInventoryEntry e;
        e.name = display_name_of(node);
        e.texture = w ? w->get_texture() : nullptr;
        e.ability = w ? w->get_ability_name() : "";
        e.level = record.get_weapon_level(key);
        e.key = key;
        e.copies = record.get_weapon_copy_count(key);
        e.merge_required = record.get_weapon_merge_requirement(key);
        e.can_merge = record.can_merge_weapon(key);
        e.trait_name = record.get_weapon_trait_name(key);
        e.trait_rarity = record.get_weapon_trait_rarity(key);
        e.trait_desc = record.get_weapon_trait_description(key) + "\n" + record.get_weapon_level_trait_description(key);
        e.level_trait = record.get_weapon_level_trait_name(key);
        out.push_back(std::move(e));
    }
    return out;
}

int PlayerWeapons::merge(const std::string& weapon_key) {
    const int level = SavedData::get().merge_weapon(weapon_key);
    const int at = equipped_index();
    // Emitting the same index twice makes listeners refresh the weapon in hand after its level may
    // have changed; merging another kind emits nothing.
    if (current_ && weapon_key_of(current_.get()) == weapon_key) player_.weapon_switched.emit(at, at);
    return level;
}

std::string PlayerWeapons::current_name() const {
    eng::Node* w = current_.get();
    if (!w) return "";
    std::string name = display_name_of(w);
    const int level = SavedData::get().get_weapon_level(weapon_key_of(w));
    // Level 1 adds no suffix; an "Axe" at level 2 reads "Axe - Level 2".
    if (level > 1) name += " - Level " + std::to_string(level);
    return name;
}

std::string PlayerWeapons::current_ability_name() const {
    HeldWeapon* w = current();
    return w ? w->get_ability_name() : "";
}

eng::TextureRef PlayerWeapons::current_ability_icon() const {
    HeldWeapon* w = current();
    return w ? w->get_ability_icon_texture() : nullptr;
}

}  // namespace game
