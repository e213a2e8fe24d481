/*
 * Makes floor missions, their rewards and their display text, and turns missions and run summaries
 * into JSON. Kind and potion come from hashes of the floor seed and floor number rather than from
 * a running generator, so asking again, in any order, gives the same answer.
 */
#include "src/services/FloorMission.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "src/services/RelicTables.h"
#include "src/services/SaveJson.h"

namespace game {

using savejson::Json;

Json floor_mission_to_json(const FloorMission& m) {
    if (m.is_empty()) return Json::object();
    return Json{{"floor", m.floor},
                {"kind", m.kind},
                {"target", m.target},
                {"progress", m.progress},
                {"completed", m.completed}};
}

FloorMission floor_mission_from_json(const Json& value) {
    FloorMission m;
    if (!value.is_object()) return m;
    m.floor = savejson::read_int(value, "floor", -1);
    m.kind = savejson::read_text(value, "kind");
    m.target = savejson::read_int(value, "target", 0);
    m.progress = savejson::read_int(value, "progress", 0);
    // Accepts a boolean or a whole number, where 0 is false and anything else true; other values
    // leave the default.
    if (const Json* c = savejson::member(value, "completed")) {
        if (c->is_boolean())
            m.completed = c->get<bool>();
        else if (auto n = savejson::whole(*c))
            m.completed = *n != 0;
    }
    return m;
}

int floor_mission_target(const std::string& kind, int floor) {
    // Grows by one per floor and stops at 14 from floor 8 on. The rooms target below rises every
    // five floors: 3 on floor 1, 4 on floor 6, 5 from floor 11.
    if (kind == "kills") return 6 + std::min(8, floor);
    return 3 + std::min(2, (floor - 1) / 5);
}

FloorMission make_floor_mission(int64_t floor_seed, int floor) {
    uint32_t h = eng::hash32("mission:" + std::to_string(floor_seed) + ":" + std::to_string(floor));
    FloorMission m;
    m.floor = floor;
    m.kind = h % 2 == 0 ? "kills" : "rooms";
    m.target = floor_mission_target(m.kind, floor);
    return m;
}

int floor_mission_reward_gold(int num_floor) {
    // The floor is clamped before it is doubled, so a huge one cannot overflow. Floor 1 or lower
    // gives 12, and floor 10 reaches the cap of 30.
    return 10 + std::min(20, 2 * std::max(1, std::min(num_floor, 1000)));
}

std::string floor_mission_reward_potion(int64_t floor_seed, int num_floor) {
    // The prefix differs from the one in make_floor_mission, so the potion is hashed separately
    // from the kind.
    uint32_t h =
        eng::hash32("mission_reward:" + std::to_string(floor_seed) + ":" + std::to_string(num_floor));
    return std::string(POTION_IDS[h % POTION_IDS.size()]);
}

std::string floor_mission_title(const FloorMission& m) {
    return m.kind == "kills" || m.kind.empty() ? "Hunt" : "Delve";
}

std::string floor_mission_text(const FloorMission& m) {
    std::string label = m.kind == "kills" ? "Kills" : "Rooms";
    // Shows the target on both sides, whatever progress was stored.
    if (m.completed)
        return label + "  " + std::to_string(m.target) + "/" + std::to_string(m.target) + "  \u2713";
    return label + "  " + std::to_string(m.progress) + "/" + std::to_string(m.target);
}

Json run_summary_to_json(const RunSummaryRecord& r) {
    return Json{{"floor", r.floor},     {"kills", r.kills},    {"elites", r.elites},
                {"bosses", r.bosses},   {"damage", r.damage},  {"rooms", r.rooms},
                {"secrets", r.secrets}, {"chests", r.chests},  {"gold_gained", r.gold_gained},
                {"relics", r.relics},   {"weapon", r.weapon},  {"cause", r.cause},
                {"codex", r.codex},     {"seconds", r.seconds}};
}

}  // namespace game
