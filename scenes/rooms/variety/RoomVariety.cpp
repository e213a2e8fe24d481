/*
 * Decides what a room gets and carries it through the room's life. build() seeds the generator,
 * gathers the free cells and rolls the identity, and the placement steps then use up those cells.
 * activate() and on_room_clear() read the identity back as strings to switch effects on and off
 * and to pay rewards. start_challenge() only raises a flag and brings the wave; the next
 * on_room_clear() sees that flag and pays the trial.
 */
#include "scenes/rooms/variety/RoomVariety.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CanvasLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/ui/ColorRect.h"
#include "scenes/DialogRules.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/secrets/SecretFeature.h"
#include "scenes/rooms/variety/RoomVarietyTables.h"
#include "scenes/rooms/variety/TrapHazard.h"
#include "src/services/SavedData.h"

namespace game {

namespace variety {

// Null means that no row has this id; activate() tests for it before reading the title.
const ArchetypeRow* archetype_row(std::string_view id) {
    for (const ArchetypeRow& row : ARCHETYPES)
        if (row.id == id) return &row;
    return nullptr;
}

const ModifierRow* modifier_row(std::string_view id) {
    for (const ModifierRow& row : MODIFIERS)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace variety

using namespace variety;

namespace {

// The file name of a scene path ("scenes/rooms/SpawnRoom0" -> "SpawnRoom0").
std::string_view file_name(std::string_view path) {
    // A path without a slash comes back whole. The result is a view into the argument, so it must
    // not outlive that string.
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------- build

void RoomVariety::build(DungeonRoom* room, eng::TileMap* tilemap, bool boss_room) {
    built_ = true;
    room_ = room;
    tilemap_ = tilemap;
    if (!room || !tilemap || !tilemap->get_tile_set()) return;

    const SavedData& data = SavedData::get();
    int index = room->get_index();
    // For scene path scenes/rooms/Hall, floor 3 and index 2 the key is
    // "variety:scenes/rooms/Hall:3:2". A negative index counts as 0.
    std::string key = "variety:" + room->scene_path + ":" + std::to_string(data.num_floor) + ":" +
                      std::to_string(index < 0 ? 0 : index);
    seed_ = eng::hash32(key);
    rng.set_seed(seed_);
    // The placement steps index their per-theme tables with this value unchecked, so the clamp to
    // 0..4 has to stay.
    _theme_index = std::clamp(DungeonRoom::get_floor_theme_index(std::max(1, data.num_floor)), 0, 4);

    _collect_candidates();
    if (_candidate_cells.empty()) return;

    // The candidate cells are kept even here, so a later clear can still place a reward event.
    if (room->safe_room || boss_room) {
        room_modifier.clear();
        return;
    }
    if (file_name(room->scene_path).starts_with("SpawnRoom")) {
        room_modifier.clear();
        room_archetype.clear();
        _spawn_secret_feature();
        return;
    }

    // The order matters. Applying the archetype can replace the modifier just chosen, and the
    // identity decor reads the final modifier. All steps also share one generator, so moving one
    // changes what the later ones roll.
    _choose_room_archetype();
    _choose_room_modifier();
    _apply_room_archetype();
    _spawn_room_identity_decor();
    _spawn_floor_decor();
    _spawn_breakables();
    _spawn_traps();
    _spawn_rare_interactable();
    _spawn_secret_feature();
    _spawn_rune_puzzle();
    _spawn_ambient_runes();
}

void RoomVariety::_choose_room_archetype() {
    if (rng.randf() > ARCHETYPE_CHANCE) return;
    // This is a reference into the saved data, so the choice made here also narrows the choice in
    // the rooms built after this one.
    std::vector<std::string>& recent = SavedData::get().recent_room_archetypes;
    std::vector<std::string_view> choices;
    for (const ArchetypeRow& row : ARCHETYPES)
        if (std::find(recent.begin(), recent.end(), row.id) == recent.end()) choices.push_back(row.id);
    // When all archetypes are recent, each is allowed again; without this the modulo below would
    // divide by zero.
    if (choices.empty())
        for (const ArchetypeRow& row : ARCHETYPES) choices.push_back(row.id);
    room_archetype = std::string(choices[rng.next_u32() % choices.size()]);
    // The oldest entry sits at the front and is dropped first.
    recent.push_back(room_archetype);
    while (recent.size() > RECENT_ARCHETYPES) recent.erase(recent.begin());
}

void RoomVariety::_choose_room_modifier() {
    if (rng.randf() > MODIFIER_CHANCE) return;
    room_modifier = std::string(MODIFIERS[rng.next_u32() % MODIFIERS.size()].id);
    if (room_modifier == "burning_ground") {
        // The count is fixed before the loop because each trap takes a cell from the list. With
        // one cell left, one trap is tried.
        size_t count = std::min<size_t>(2, _candidate_cells.size());
        for (size_t i = 0; i < count; ++i)
            if (!_spawn_trap("fire")) break;
    }
}

void RoomVariety::_apply_room_archetype() {
    // Stops at the first failure: the spacing is the same for each trap and the used cells only
    // grow in number, so a later kind would find no cell either.
    auto traps = [this](auto kinds) {
        for (std::string_view kind : kinds)
            if (!_spawn_trap(std::string(kind))) return;
    };
    if (room_archetype == "trap_corridor") {
        traps(TRAP_CORRIDOR_TRAPS);
    } else if (room_archetype == "ritual") {
        // build() calls both steps again later, so a ritual room rolls twice for a puzzle and
        // makes four passes of one or two ambient runes, eight at most.
        _spawn_rune_puzzle();
        for (int pass = 0; pass < 3; ++pass) _spawn_ambient_runes();
    } else if (room_archetype == "treasure") {
        // Replaces any modifier rolled before. The coins of the identity decor and the gold and
        // potion at the clear depend on this string.
        room_modifier = "treasure";
        _spawn_event_at_candidate(std::string(TREASURE_EVENT.kind), TREASURE_EVENT.label, TREASURE_EVENT.color);
    } else if (room_archetype == "breakable") {
        for (std::string_view kind : STOREHOUSE_PROPS)
            if (!_spawn_breakable_kind(std::string(kind))) break;
    } else if (room_archetype == "hazard") {
        traps(HAZARD_TRAPS);
    } else if (room_archetype == "risk") {
        std::string_view kind = RISK_EVENTS[rng.next_u32() % RISK_EVENTS.size()];
        _spawn_event_at_candidate(std::string(kind), RISK_LABEL, RISK_COLOR);
    }
}

void RoomVariety::_spawn_secret_feature() {
    spawn_secret_feature(*this);
}

// ---------------------------------------------------------------- activation

void RoomVariety::activate() {
    ++activations_;
    if (const ArchetypeRow* row = archetype_row(room_archetype)) _announce(row->title, row->subtitle);
    // A trap may have been freed since the build, in which case its Ref gives null. Traps authored
    // in the room scene are not in this list.
    for (auto& ref : _traps)
        if (TrapHazard* trap = ref.get()) trap->activate();
    if (room_modifier.empty()) return;
    if (room_modifier == "darkness") _create_darkness_overlay();
    if (room_modifier == "no_healing") _set_player_no_healing(true);
    if (const ModifierRow* row = modifier_row(room_modifier)) _announce(row->title, row->subtitle);
    links::log_event(this, "Room modifier: " + capitalize_id(room_modifier));
}

// ---------------------------------------------------------------- the clear

void RoomVariety::on_room_clear() {
    ++clears_;
    // Done at each clear whatever the modifier is, as the healing ban sits on the player and would
    // otherwise follow them out of the room.
    _set_player_no_healing(false);
    _remove_darkness_overlay();

    SavedData& data = SavedData::get();
    // A trial leads to a second clear of the same room; the flag keeps the treasure from being
    // paid again.
    if (room_modifier == "treasure" && !_base_clear_rewarded) {
        data.add_gold(TREASURE_GOLD);
        data.add_potion(std::string(TREASURE_POTIONS[rng.next_u32() % TREASURE_POTIONS.size()]));
        _feedback(TREASURE_TOAST, TREASURE_TOAST_COLOR);
    }
    _base_clear_rewarded = true;

    // The roll comes last, so nothing is drawn once a reward stands. After a missed roll, the
    // clear that ends a trial rolls again.
    if (!_reward_choice_spawned && room_archetype != "treasure" && room_archetype != "risk" &&
        rng.randf() < ROOM_REWARD_CHANCE) {
        _reward_choice_spawned = _spawn_event_at_candidate(std::string(ROOM_REWARD_EVENT.kind),
                                                           ROOM_REWARD_EVENT.label, ROOM_REWARD_EVENT.color);
    }

    if (_challenge_active && !_challenge_rewarded) {
        _challenge_rewarded = true;
        _challenge_active = false;
        data.add_gold(TRIAL_GOLD);
        // Without a chest the toast names what the trial did pay.
        bool chest = _spawn_trial_reward_chest();
        _feedback(chest ? TRIAL_TOAST : TRIAL_TOAST_NO_CHEST, TRIAL_TOAST_COLOR);
        links::log_event(this, TRIAL_LOG);
    }
}

// ---------------------------------------------------------------- the elite trial

bool RoomVariety::start_challenge() {
    DungeonRoom* room = room_.get();
    if (_challenge_active || _challenge_rewarded || !room || room->num_enemies > 0) return false;
    // Raised before the wave is spawned, so the status already reads "active" meanwhile, and taken
    // back if no enemy came.
    _challenge_active = true;
    if (room->spawn_variety_challenge_wave(TRIAL_WAVE) <= 0) {
        _challenge_active = false;
        return false;
    }
    // Only after the wave is known to exist, since the doors open again on a clear and an empty
    // wave would leave nothing to clear.
    room->relock_for_variety_challenge();
    return true;
}

std::string RoomVariety::get_challenge_status() const {
    if (_challenge_rewarded) return "complete";
    // Tested before the enemy count: during the trial the wave's own enemies would otherwise turn
    // the answer into "clear_room".
    if (_challenge_active) return "active";
    DungeonRoom* room = room_.get();
    if (!room) return "unavailable";
    if (room->num_enemies > 0) return "clear_room";
    return "ready";
}

// ---------------------------------------------------------------- effects and feedback

DungeonRoom* RoomVariety::room() const {
    return room_.get();
}

eng::TileMap* RoomVariety::tilemap() const {
    return tilemap_.get();
}

std::vector<TrapHazard*> RoomVariety::traps() const {
    std::vector<TrapHazard*> out;
    for (auto& ref : _traps)
        if (TrapHazard* t = ref.get()) out.push_back(t);
    return out;
}

eng::CanvasLayer* RoomVariety::darkness_layer() const {
    // A layer waiting for deletion counts as gone, so a new overlay can be made before the old one
    // is actually freed.
    eng::CanvasLayer* layer = _darkness_layer.get();
    return layer && !layer->is_queued_for_deletion() ? layer : nullptr;
}

void RoomVariety::_create_darkness_overlay() {
    if (darkness_layer()) return;
    auto layer = std::make_unique<eng::CanvasLayer>("RoomDarkness");
    layer->layer = DARKNESS_LAYER;
    auto* shade = layer->add_child_new<eng::ColorRect>("Shade", DARKNESS_COLOR);
    shade->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    // The shade covers the whole screen and would otherwise take the mouse input meant for what
    // lies below.
    shade->set_mouse_filter(eng::MouseFilter::Ignore);
    // The scene owns the layer and only a Ref stays here, so _remove_darkness_overlay has to queue
    // it for deletion itself.
    _darkness_layer = dynamic_cast<eng::CanvasLayer*>(links::add_to_scene(this, std::move(layer)));
}

void RoomVariety::_remove_darkness_overlay() {
    if (eng::CanvasLayer* layer = darkness_layer()) layer->queue_free();
    _darkness_layer.reset();
}

void RoomVariety::_announce(const std::string& title, const std::string& subtitle) {
    links::show_room_modifier(this, title, subtitle);
}

void RoomVariety::_feedback(const std::string& text, eng::Color color) {
    links::show_pickup_toast(this, text, color);
}

void RoomVariety::_set_player_no_healing(bool value) {
    if (eng::Node2D* player = links::player_body(this)) player->set_meta("no_healing", value);
}

}  // namespace game
