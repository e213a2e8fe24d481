#pragma once
// The save slot file: the run record's stored fields (RunRecord), the whole file record
// (SaveSlotRecord) with its writer and its validating reader, the HP migration of older
// files, and the title screen's slot summary (SlotSummary).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/services/FloorMission.h"

namespace game {

inline constexpr const char* SAVE_DIR_NAME = "quorvane_saves";
inline constexpr int SAVE_SLOT_COUNT = 5;
inline constexpr int SAVE_VERSION = 6;
inline constexpr int BASE_PLAYER_HP = 100;
inline constexpr int LEGACY_BASE_PLAYER_HP = 4;
inline constexpr size_t RUN_LOG_LIMIT = 80;
// More stored weapon entries than any run can carry are not read (nine kinds in all).
inline constexpr size_t STORED_WEAPON_LIMIT = 64;

std::map<std::string, int> default_potion_counts();
std::map<std::string, int> default_material_counts();

// Every field of the run record that the slot file stores, with its fresh-run value.
struct RunRecord {
    int num_floor = 0;
    int last_spawn_room_index = -1;
    int64_t floor_seed = 0;
    int hp = BASE_PLAYER_HP;
    int equipped_weapon_index = 0;
    int keys = 0;
    bool floor_key_collected = false;
    bool floor_chest_opened = false;
    bool floor_shop_used = false;
    std::map<std::string, int> potion_counts = default_potion_counts();
    std::map<std::string, int> material_counts = default_material_counts();
    int gold = 0;
    std::vector<std::string> relic_ids;
    std::map<std::string, int> weapon_levels;
    std::map<std::string, int> weapon_copies;
    std::map<std::string, std::string> weapon_traits;
    int run_kills = 0;
    int run_elites = 0;
    int run_bosses = 0;
    int run_damage = 0;
    int run_rooms = 0;
    int run_secrets = 0;
    int run_chests = 0;
    int run_gold_gained = 0;
    int run_codex_discoveries = 0;
    int64_t run_started_unix = 0;
    std::map<std::string, int> enemy_kill_counts;
    std::map<std::string, bool> enemy_discovered;
    std::map<std::string, bool> item_discovered;
    std::map<std::string, bool> tutorial_hints_seen;
    std::vector<std::string> lore_pages;
    std::vector<std::string> lore_unread;
    FloorMission floor_mission;
    std::vector<std::string> run_log;

    bool operator==(const RunRecord&) const = default;
};

// One slot file. `num_floor` is the value as stored (loading lowers it by one).
struct SaveSlotRecord : RunRecord {
    int version = SAVE_VERSION;
    std::vector<std::string> weapon_paths;  // canonical weapon scene paths, in carry order
    int64_t saved_unix = 0;

    bool operator==(const SaveSlotRecord&) const = default;
};

nlohmann::json slot_record_to_json(const SaveSlotRecord& r);
// The slot file's whole text.
std::string slot_record_to_text(const SaveSlotRecord& r);

// What the reader repaired and wants reported.
struct SlotReadNotes {
    std::vector<std::string> dropped_weapon_paths;  // entries naming no weapon scene
    size_t weapons_over_limit = 0;                  // valid entries beyond STORED_WEAPON_LIMIT
};

// Reads a parsed slot file by the read rules: missing keys take defaults, counts are clamped,
// ids outside their tables are dropped, lists are de-duplicated and capped, `hp` goes through
// the HP migration. `root` must be an object. `now` is the default of `run_started_unix`.
SaveSlotRecord slot_record_from_json(const nlohmann::json& root, int64_t now, SlotReadNotes* notes = nullptr);

// The HP migration of a parsed slot file (versions before 6 stored other HP scales).
int migrate_slot_hp(const nlohmann::json& root);

// What a slot button shows.
struct SlotSummary {
    bool exists = false;
    int floor = 0;
    int hp = BASE_PLAYER_HP;
    int keys = 0;
    int gold = 0;
    int relics = 0;

    bool operator==(const SlotSummary&) const = default;
};

// The summary of a parsed slot file (`root` must be an object).
SlotSummary slot_summary_from_json(const nlohmann::json& root);
nlohmann::json slot_summary_to_json(const SlotSummary& s);

}  // namespace game
