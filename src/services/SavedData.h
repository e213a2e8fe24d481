#pragma once
// SavedData: the process-wide run record. It holds everything about the run in progress and
// mirrors it into one of five save slots (quorvane_saves/slot_1.json .. slot_5.json in the
// per-user folder), rewriting the active slot after nearly every change.
//
// Sections: constants and access; run fields (inherited from RunRecord) and run-scoped
// markers; save slots; relics; gold and stocks; run statistics and discoveries; codex;
// run log and hints; weapon progression; floor objective and run summary; test seams.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "src/services/FloorMission.h"
#include "src/services/RelicTables.h"
#include "src/services/SaveSlotRecord.h"
#include "src/services/SlotFile.h"
#include "src/services/WeaponProgression.h"
#include "src/services/WriteStatus.h"

namespace game {

class SavedData : public RunRecord {
public:
    static constexpr int SAVE_SLOT_COUNT = game::SAVE_SLOT_COUNT;
    static constexpr int SAVE_VERSION = game::SAVE_VERSION;
    static constexpr int BASE_PLAYER_HP = game::BASE_PLAYER_HP;
    static constexpr int LEGACY_BASE_PLAYER_HP = game::LEGACY_BASE_PLAYER_HP;
    static constexpr const auto& RELICS = game::RELICS;
    static constexpr const auto& GENERAL_RELIC_IDS = game::GENERAL_RELIC_IDS;
    static constexpr const auto& BOSS_SIGNATURE_RELICS = game::BOSS_SIGNATURE_RELICS;
    static constexpr const auto& LORE_PAGE_IDS = game::LORE_PAGE_IDS;

    // The one run record of the process, made on first use.
    static SavedData& get();
    // Replaces it with a fresh one, as at process start (tests).
    static void reset_instance();

    // Makes the save folder (silently ignoring failure); loads nothing.
    SavedData();
    ~SavedData();
    SavedData(const SavedData&) = delete;
    SavedData& operator=(const SavedData&) = delete;

    // --- fields not stored as such (the stored ones come from RunRecord) ---
    int active_slot = -1;            // 0..4, -1 = none (then nothing is written)
    bool resume_same_floor = false;  // set by load_slot; the floor generator clears it
    // The carried weapons other than the starter, in pick-up order, detached from every
    // scene and owned here. Each carries its scene path in the metadata `source_scene_path`.
    std::vector<std::unique_ptr<eng::Node>> weapons;

    // Run-scoped markers kept beside the record and never saved.
    std::vector<std::string> recent_room_archetypes;
    int last_secret_floor = -99;
    std::string recent_event_family;
    int recent_event_floor = -99;
    std::string last_death_cause;  // empty = never set

    // --- save slots ---
    static std::string save_dir();
    static std::string slot_path(int slot);  // slot 0..4 -> .../slot_1.json .. slot_5.json
    void reset_data(bool keep_active_slot = true);
    // A fresh run in the slot, written at once. A slot holding a newer version's save is not
    // taken: nothing becomes active and nothing is written.
    void start_new_slot(int slot);
    // False, with a log line naming the cause, for a damaged slot or one from a newer version.
    // A slot that needed repairs on reading is loaded repaired; its original is kept as
    // slot_N.json.bad before the first rewrite.
    bool load_slot(int slot);
    // Writes the record; a failure is logged and kept in slot_write_status (the record in
    // memory stays and the next write tries again).
    void save_current_slot();
    // True when the slot has no file afterwards; a failed removal is logged and `why` says why.
    bool delete_slot(int slot, std::string* why = nullptr);
    bool slot_exists(int slot) const;
    // From what the slot list knows of each file, read once per change of the file.
    SlotSummary get_slot_summary(int slot) const;
    SlotState get_slot_state(int slot) const;
    // How the writes of slot files have gone, for the screens that tell the player.
    const WriteStatus& slot_write_status() const { return slot_write_status_; }
    // The record as save_current_slot would write it now.
    SaveSlotRecord build_slot_record() const;

    // --- relics ---
    bool add_relic(const std::string& relic_id);
    bool has_relic(const std::string& relic_id) const;
    const RelicDefinition* get_relic_definition(const std::string& relic_id) const;  // null if unlisted
    std::string get_relic_name(const std::string& relic_id) const;
    std::string get_relic_description(const std::string& relic_id) const;
    std::string get_signature_relic_for_boss(const std::string& boss_kind) const;
    std::vector<std::string> get_general_relic_candidates() const;
    int get_relic_int(const std::string& effect) const;
    double get_relic_multiplier(const std::string& effect) const;
    bool has_relic_synergy(const std::string& relic_id, const std::string& weapon_key) const;

    // --- gold and stocks ---
    void add_gold(int amount);
    bool spend_gold(int amount);
    void add_potion(const std::string& potion_id, int amount = 1);
    int get_potion_count(const std::string& potion_id) const;
    bool consume_potion(const std::string& potion_id);
    void add_material(const std::string& material_id, int amount = 1);
    int get_material_count(const std::string& material_id) const;
    bool consume_material(const std::string& material_id);

    // --- run statistics and discoveries ---
    void register_enemy_defeat(bool is_boss, bool is_elite, const std::string& enemy_id = "");
    void register_damage_dealt(int amount);
    void register_room_clear();
    void register_secret_found();
    void register_chest_opened();
    void register_enemy_discovered(const std::string& enemy_id);
    bool is_enemy_discovered(const std::string& enemy_id) const;
    int get_enemy_kill_count(const std::string& enemy_id) const;
    void register_item_discovered(const std::string& item_id, bool persist = true);
    bool is_item_discovered(const std::string& item_id) const;

    // --- codex ---
    bool unlock_lore_page(const std::string& lore_id);
    bool is_lore_unread(const std::string& lore_id) const;
    int get_unread_lore_count() const;
    bool has_lore_page(const std::string& lore_id) const;
    void mark_lore_read(const std::string& lore_id);
    std::vector<std::string> get_locked_lore_pages() const;

    // --- run log and one-time hints ---
    void add_run_log(const std::string& message);
    std::vector<std::string> get_run_log() const { return run_log; }
    bool mark_tutorial_hint_seen(const std::string& hint_id);
    bool has_tutorial_hint_seen(const std::string& hint_id) const;

    // --- weapon progression ---
    int get_weapon_level(const std::string& weapon_key) const;
    int upgrade_weapon(const std::string& weapon_key);
    int ensure_weapon_copy(const std::string& weapon_key, int minimum = 1);
    int register_weapon_copy(const std::string& weapon_key, int amount = 1);
    int get_weapon_copy_count(const std::string& weapon_key) const;
    int get_weapon_merge_requirement(const std::string& weapon_key) const;
    bool can_merge_weapon(const std::string& weapon_key) const;
    int merge_weapon(const std::string& weapon_key);
    std::string ensure_weapon_trait(const std::string& weapon_key);
    std::string get_weapon_trait(const std::string& weapon_key) { return ensure_weapon_trait(weapon_key); }
    std::string reroll_weapon_trait(const std::string& weapon_key);
    std::string get_weapon_trait_name(const std::string& weapon_key);
    std::string get_weapon_trait_rarity(const std::string& weapon_key);
    std::string get_weapon_trait_description(const std::string& weapon_key);
    int get_weapon_trait_damage_bonus(const std::string& weapon_key);
    double get_weapon_trait_cooldown_multiplier(const std::string& weapon_key);
    std::string get_weapon_level_trait_name(const std::string& weapon_key) const;
    std::string get_weapon_level_trait_description(const std::string& weapon_key) const;

    // --- floor objective and run summary ---
    const FloorMission& ensure_floor_mission();
    bool advance_floor_mission(const std::string& kind, int amount = 1);
    std::string get_floor_mission_title();
    std::string get_floor_mission_text();
    RunSummaryRecord get_run_summary() const;

    // The scene path a stored weapon node carries: its `source_scene_path` metadata.
    static std::string weapon_scene_path_of(const eng::Node* weapon);

    // --- test seams ---
    // Writes that save_current_slot has attempted (an active slot was set).
    uint64_t slot_write_count() const { return slot_writes_; }
    // Replaces the file writer (default: the engine's atomic writer); null restores it. A writer
    // that fails says why in `error`.
    using SlotWriter = std::function<bool(const std::string& path, const std::string& text, std::string& error)>;
    void set_slot_writer(SlotWriter writer) { slot_writer_ = std::move(writer); }
    // The same for a writer that gives no reason (a failure then reads "the write failed").
    void set_slot_writer(std::function<bool(const std::string& path, const std::string& text)> writer) {
        if (!writer) return set_slot_writer(SlotWriter());
        set_slot_writer([w = std::move(writer)](const std::string& p, const std::string& t, std::string&) {
            return w(p, t);
        });
    }
    void set_slot_writer(std::nullptr_t) { slot_writer_ = nullptr; }
    // Times the slot list has read a slot file (summaries are read once per change of a file).
    uint64_t slot_file_reads() const { return slot_file_reads_; }

private:
    void free_stored_weapons();
    void rebuild_stored_weapons(const std::vector<std::string>& paths);
    void infer_item_discoveries();
    void mark_item(const std::string& item_id) { register_item_discovered(item_id, false); }
    static int64_t now_unix();
    bool keep_original_before_rewrite();

    // What the slot list knows of one slot file, and the file state it was read from.
    struct SlotListing {
        bool known = false;
        eng::FileStamp stamp;
        SlotState state = SlotState::Empty;
        SlotSummary summary;
    };
    const SlotListing& listing(int slot) const;
    void forget_listing(int slot) const { listings_[size_t(slot)].known = false; }

    // The text of a slot loaded with repairs, kept aside before that slot's first rewrite.
    struct PendingOriginal {
        int slot = -1;
        std::string text;
    };
    std::optional<PendingOriginal> pending_original_;

    uint64_t slot_writes_ = 0;
    mutable uint64_t slot_file_reads_ = 0;
    mutable std::array<SlotListing, SAVE_SLOT_COUNT> listings_{};
    WriteStatus slot_write_status_;
    SlotWriter slot_writer_;
};

}  // namespace game
