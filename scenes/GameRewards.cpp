// Rewards of the in-run controller: the boss sequence (defeat banner, the wait until the boss
// room is clear, the relic choice or its gold fallback) and the floor objective's payout notice.
//
// The boss sequence is a chain of one-shot timers owned by the controller, so it ends with the
// scene. Its timers count on while the tree is paused: a pause menu opened during the wait does
// not hold the reward back. It gives up as soon as the run is over.
#include <cctype>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "scenes/Game.h"
#include "scenes/GameDialogRules.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/DungeonRoom.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr eng::TimerOptions WHILE_PAUSED{.while_paused = true};
constexpr float RELIC_BUTTON_HEIGHT = 46.0f;
constexpr float RELIC_ICON_MARGIN = 7.0f;  // 46 - 2 x 7 = 32
constexpr double REWARD_BANNER_HOLD = 1.0;

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string relic_icon_path(const std::string& relic_id) {
    return "assets/sprites/items/relics/" + relic_id + ".png";
}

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
    if (_summary_open) return;
    if (room.is_valid() && room_still_holds_enemies(room)) {
        after(
            BOSS_ROOM_POLL_SECONDS, [this, boss_kind, room] { _wait_for_boss_room(boss_kind, room); },
            WHILE_PAUSED);
        return;
    }
    _finish_boss_wait(std::move(boss_kind));
}

void Game::_finish_boss_wait(std::string boss_kind) {
    if (_summary_open) return;
    after(
        BOSS_REWARD_DELAY,
        [this, boss_kind] {
            if (_summary_open) return;
            _spawn_room_clear_pulse();
            _open_boss_reward(boss_kind);
        },
        WHILE_PAUSED);
}

void Game::_open_boss_reward(const std::string& boss_kind) {
    SavedData& record = SavedData::get();
    const std::string signature = record.get_signature_relic_for_boss(boss_kind);
    const std::vector<std::string> candidates =
        boss_reward_candidates(signature, !signature.empty() && record.has_relic(signature),
                               record.get_general_relic_candidates(), eng::global_rng());

    if (candidates.empty()) {
        // Nothing left to offer: gold instead, and the game goes on without a dialog. The notice
        // names what the relics' gold bonus made of it.
        const int before = record.gold;
        record.add_gold(BOSS_REWARD_FALLBACK_GOLD);
        const int gained = record.gold - before;
        log_event("Boss reward: +" + std::to_string(gained) + " Gold");
        _show_banner("BOSS REWARD  -  +" + std::to_string(gained) + " GOLD", BOSS_GOLD_COLOR,
                     REWARD_BANNER_HOLD);
        return;
    }

    eng::VBoxContainer* column =
        _begin_modal("Choose your reward", "One relic. One permanent change for this run.");
    _add_modal_separator(column);
    eng::Button* first = nullptr;
    for (const std::string& relic_id : candidates) {
        const std::string description = record.get_relic_description(relic_id);
        auto button = _make_modal_button(record.get_relic_name(relic_id) + "\n" + description,
                                         BOSS_REWARD_ACCENT, RELIC_BUTTON_HEIGHT);
        button->set_name("Relic_" + relic_id);
        button->set_text_alignment(eng::HAlign::Left);
        button->set_tooltip_text(description);
        if (const std::string icon = relic_icon_path(relic_id); eng::resource_exists(icon)) {
            button->set_icon(eng::load_texture(icon));
            button->set_expand_icon(true);
            // The icon fills the button's height at a whole multiple of its 16 px, so it stays crisp.
            for (int state = 0; state < eng::kButtonStateCount; ++state) {
                eng::StyleBox box = button->get_style(eng::ButtonState(state));
                box.content_margin[eng::SideTop] = box.content_margin[eng::SideBottom] = RELIC_ICON_MARGIN;
                button->set_style(eng::ButtonState(state), box);
            }
        }
        auto* raw = static_cast<eng::Button*>(column->add_child(std::move(button)));
        raw->pressed.connect([this, relic_id] { _on_relic_selected(relic_id); }, this);
        if (!first) first = raw;
    }
    if (first) first->grab_focus();
    _fit_modal_panel();
}

void Game::_on_relic_selected(const std::string& relic_id) {
    SavedData& record = SavedData::get();
    if (!record.add_relic(relic_id)) return;  // the dialog stays
    if (Player* player = _player()) player->refresh_progression_effects(true);
    const std::string name = record.get_relic_name(relic_id);
    log_event("Relic chosen: " + name);
    _close_modal();
    _show_banner("RELIC  -  " + upper(name), RELIC_BANNER_COLOR, REWARD_BANNER_HOLD);
}

// --- floor objective ---

void Game::on_floor_mission_completed(const std::string& title, int reward_gold,
                                      const std::string& potion_id) {
    const std::string potion = capitalize_id(potion_id) + " Potion";
    show_pickup_toast("Floor objective complete  -  +" + std::to_string(reward_gold) + " Gold + " + potion,
                      OBJECTIVE_COLOR);
    _show_banner("OBJECTIVE COMPLETE  -  " + upper(title) + "\nReward claimed", OBJECTIVE_COLOR,
                 REWARD_BANNER_HOLD);
}

}  // namespace game
