// The in-run controller's rewards: the boss sequence (defeat banner, the wait until the boss
// room is clear, then the boss reward dialog) and the floor objective's payout notice.
//
// The boss sequence is a chain of one-shot timers owned by the controller, so it ends with the
// scene. Its timers count on while the tree is paused: a pause menu opened during the wait does
// not hold the reward back. It gives up as soon as the run is over.
#include "engine/core/Object.h"
#include "scenes/DialogHost.h"
#include "scenes/DialogRules.h"
#include "scenes/FeedbackOverlay.h"
#include "scenes/Game.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/ui/Theme.h"

namespace game {

namespace {

constexpr eng::TimerOptions WHILE_PAUSED{.while_paused = true};
constexpr double OBJECTIVE_BANNER_HOLD = 1.0;

// The boss room still counts live enemies (summons included); not once it is gone or going.
bool room_still_holds_enemies(eng::ObjectId room) {
    auto* dungeon_room = dynamic_cast<DungeonRoom*>(eng::object_from_id(room));
    return dungeon_room && !dungeon_room->is_queued_for_deletion() && dungeon_room->num_enemies > 0;
}

}  // namespace

// --- boss sequence ---

void Game::handle_boss_defeated(const std::string& boss_kind, const std::string& boss_name,
                                uint64_t room_instance_id) {
    show_boss_defeated(boss_name);
    const eng::ObjectId room{room_instance_id};
    // Two frames, so the boss's own death work of this step has run.
    after(
        0.0,
        [this, boss_kind, room] {
            after(
                0.0, [this, boss_kind, room] { _wait_for_boss_room(boss_kind, room); }, WHILE_PAUSED);
        },
        WHILE_PAUSED);
}

void Game::_wait_for_boss_room(std::string boss_kind, eng::ObjectId room) {
    if (is_run_over()) return;
    if (room.is_valid() && room_still_holds_enemies(room)) {
        after(
            BOSS_ROOM_POLL_SECONDS, [this, boss_kind, room] { _wait_for_boss_room(boss_kind, room); },
            WHILE_PAUSED);
        return;
    }
    _finish_boss_wait(std::move(boss_kind));
}

void Game::_finish_boss_wait(std::string boss_kind) {
    if (is_run_over()) return;
    after(
        BOSS_REWARD_DELAY,
        [this, boss_kind] {
            if (is_run_over()) return;
            _spawn_room_clear_pulse();
            if (DialogHost* dialogs = _dialogs.get()) dialogs->open_boss_reward(boss_kind);
        },
        WHILE_PAUSED);
}

// --- floor objective ---

void Game::on_floor_mission_completed(const std::string& title, int reward_gold,
                                      const std::string& potion_id) {
    const std::string potion = capitalize_id(potion_id) + " Potion";
    show_pickup_toast("Floor objective complete  -  +" + std::to_string(reward_gold) + " Gold + " + potion,
                      theme::OBJECTIVE_COMPLETE);
    show_banner("OBJECTIVE COMPLETE  -  " + FeedbackOverlay::banner_case(title) + "\nReward claimed",
                theme::OBJECTIVE_COMPLETE, OBJECTIVE_BANNER_HOLD);
}

}  // namespace game
