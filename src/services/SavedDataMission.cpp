// SavedData: the floor objective and the run summary.
#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/os/OS.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

// Keeps the stored mission while it belongs to the current floor and has a kind; otherwise builds
// a new one from floor_seed and the floor and saves it. A floor number below 1 is treated as floor
// 1.
const FloorMission& SavedData::ensure_floor_mission() {
    const int floor = std::max(1, num_floor);
    if (floor_mission.floor == floor && !floor_mission.kind.empty()) return floor_mission;
    floor_mission = make_floor_mission(floor_seed, floor);
    save_current_slot();
    return floor_mission;
}

bool SavedData::advance_floor_mission(const std::string& kind, int amount) {
    // Checked before ensure_floor_mission, so a zero or negative amount neither creates a mission
    // nor saves.
    if (amount <= 0) return false;
    ensure_floor_mission();
    FloorMission& m = floor_mission;
    if (m.completed || m.kind != kind) return false;
    const int target = std::max(1, m.target);
    // With target 5 and progress 4, an amount of 3 adds up to 7, is clamped to 5 and completes the
    // mission.
    m.progress = std::clamp(savejson::sat_add(m.progress, amount), 0, target);
    if (m.progress < target) return false;

    // Set before the payout and the save, so later calls stop at the completed check and the
    // reward is paid once.
    m.completed = true;
    const int reward_gold = floor_mission_reward_gold(num_floor);
    // Added directly instead of through add_gold, so relic gold multipliers do not scale the
    // reward.
    gold = savejson::sat_add(gold, reward_gold);
    run_gold_gained = savejson::sat_add(run_gold_gained, reward_gold);
    const std::string potion = floor_mission_reward_potion(floor_seed, num_floor);
    potion_counts[potion] = savejson::sat_add(std::max(0, potion_counts[potion]), 1);
    save_current_slot();

    const std::string title = floor_mission_title(m);
    // The reward is already saved here; without a tree or a listening scene only the notice is
    // skipped.
    if (eng::SceneTree* tree = eng::SceneTree::current()) {
        eng::Node* scene = tree->current_scene();
        if (auto* listener = dynamic_cast<FloorMissionListener*>(scene)) {
            tree->call_deferred(
                [listener, title, reward_gold, potion] {
                    listener->on_floor_mission_completed(title, reward_gold, potion);
                },
                scene);
        }
    }
    return true;
}

std::string SavedData::get_floor_mission_title() {
    return floor_mission_title(ensure_floor_mission());
}

std::string SavedData::get_floor_mission_text() {
    return floor_mission_text(ensure_floor_mission());
}

RunSummaryRecord SavedData::get_run_summary() const {
    RunSummaryRecord r;
    r.floor = std::max(1, num_floor);
    r.kills = run_kills;
    r.elites = run_elites;
    r.bosses = run_bosses;
    r.damage = run_damage;
    r.rooms = run_rooms;
    r.secrets = run_secrets;
    r.chests = run_chests;
    r.gold_gained = run_gold_gained;
    r.relics = static_cast<int>(relic_ids.size());
    const int i = equipped_weapon_index;
    // The equipped index counts from 1, so slot i is weapons[i - 1]. Index 0, one past the end or
    // an empty slot leaves the weapon name at its default.
    if (i >= 1 && static_cast<size_t>(i) <= weapons.size() && weapons[i - 1])
        r.weapon = weapons[i - 1]->get_name();
    r.cause = last_death_cause.empty() ? "Unknown" : last_death_cause;
    r.codex = run_codex_discoveries;
    const int64_t now = now_unix();
    // An unset start falls back to now and gives 0 seconds, as does a start in the future.
    const int64_t start = run_started_unix > 0 ? run_started_unix : now;
    r.seconds = start > now ? 0 : now - start;
    return r;
}

}  // namespace game
