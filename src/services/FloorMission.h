#pragma once
// The floor objective record and its rules (kind and target drawn from the floor seed, the
// reward), the run summary record, and the hook through which the in-run scene hears that
// an objective was completed.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// One floor's objective. The default value is "no objective yet" (saved as {}).
struct FloorMission {
    int floor = -1;
    std::string kind;  // "kills" or "rooms"
    int target = 0;
    int progress = 0;
    bool completed = false;

    bool operator==(const FloorMission&) const = default;
    bool is_empty() const { return *this == FloorMission{}; }
};

nlohmann::json floor_mission_to_json(const FloorMission& m);
// Reads a stored objective; missing or mistyped entries take the empty record's values and
// numbers are converted to whole numbers. Anything but an object reads as no objective.
FloorMission floor_mission_from_json(const nlohmann::json& value);

// The objective of a floor, from the text hash of "mission:<seed>:<floor>".
FloorMission make_floor_mission(int64_t floor_seed, int floor);
int floor_mission_target(const std::string& kind, int floor);
// Gold paid on completion: 10 + min(20, 2 x max(1, floor)).
int floor_mission_reward_gold(int num_floor);
// Potion paid on completion, from the text hash of "mission_reward:<seed>:<num_floor>".
std::string floor_mission_reward_potion(int64_t floor_seed, int num_floor);
// "Hunt" for kill objectives (also without a kind), else "Delve".
std::string floor_mission_title(const FloorMission& m);
std::string floor_mission_text(const FloorMission& m);

// A scene that wants to hear of completed objectives (the in-run scene) implements this;
// SavedData calls it on the current scene, deferred to the end of the step.
class FloorMissionListener {
public:
    virtual ~FloorMissionListener() = default;
    virtual void on_floor_mission_completed(const std::string& title, int reward_gold,
                                            const std::string& potion_id) = 0;
};

// A snapshot of the run's statistics for the run-over dialog and the statistics page.
struct RunSummaryRecord {
    int floor = 1;
    int kills = 0;
    int elites = 0;
    int bosses = 0;
    int damage = 0;
    int rooms = 0;
    int secrets = 0;
    int chests = 0;
    int gold_gained = 0;
    int relics = 0;
    std::string weapon = "None";
    std::string cause = "Unknown";
    int codex = 0;
    int64_t seconds = 0;

    bool operator==(const RunSummaryRecord&) const = default;
};

nlohmann::json run_summary_to_json(const RunSummaryRecord& r);

}  // namespace game
