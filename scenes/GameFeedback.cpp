// Combat feedback of the in-run controller: screen shake, hit stop, the room-clear pulse with
// its bookkeeping and relic heal, and firing a projectile from a pool.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneTree.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Line2D.h"
#include "scenes/Game.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "src/misc/ProjectileSource.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
// The first and last points share an angle, so 25 points make 24 segments of 15 degrees each and
// the ring closes.
constexpr int PULSE_POINTS = 25;
constexpr float PULSE_RADIUS = 13.0f;
constexpr int PULSE_Z = 95;
constexpr double PULSE_SECONDS = 0.24;
}  // namespace

void Game::impact_feedback(double strength) {
    auto* tree = get_tree();
    eng::Camera2D* camera = tree ? eng::Camera2D::current(tree) : nullptr;
    if (!camera) return;
    // Two tweens writing the same offset would pull against each other, so the older shake ends
    // before the new one starts.
    if (auto* running = _shake_tween.get()) running->kill();
    const float k = float(strength);
    camera->offset = {k, -k / 2.0f};
    eng::Tween* tw = tree->create_tween(this);
    auto get = [camera] { return camera->offset; };
    auto set = [camera](eng::Vec2 v) { camera->offset = v; };
    tw->tween_property<eng::Vec2>(camera, get, set, {-0.65f * k, 0.35f * k}, 0.035);
    tw->tween_property<eng::Vec2>(camera, get, set, {0.0f, 0.0f}, 0.055);
    _shake_tween = tw;
}

void Game::hit_stop(double duration, double slow_scale) {
    auto* tree = get_tree();
    // A refused call leaves the generation unchanged, so a hit stop already running still restores
    // the speed.
    if (!tree || tree->is_paused() || duration <= 0.0) return;
    // Only the latest ticket may restore the speed. If a 0.1 s stop starts at 0 and a 0.025 s stop
    // at 0.05, the second timer restores it at 0.075 and the first does nothing at 0.1.
    const uint64_t ticket = ++_hit_stop_generation;
    // Overlapping stops keep the slower scale: with 0.12 in force, a request for 0.5 changes
    // nothing. A requested 0 becomes 0.05, so it does not freeze the game.
    tree->set_time_scale(std::min(tree->time_scale(), std::clamp(slow_scale, 0.05, 1.0)));
    // Real time, and on through a pause, so a dialog never leaves the world slowed.
    after(
        duration,
        [this, ticket] {
            if (ticket != _hit_stop_generation) return;  // a later hit stop restores it
            if (auto* t = get_tree()) t->set_time_scale(1.0);
        },
        eng::TimerOptions{.while_paused = true, .ignore_time_scale = true});
}

void Game::show_room_clear() {
    auto& record = SavedData::get();
    record.register_room_clear();
    log_event("Room cleared");
    _spawn_room_clear_pulse();
    const int heal = record.get_relic_int("room_clear_heal");
    // The clear is recorded, logged and pulsed in any case; only the heal and its toast depend on
    // the relic value and on a player that can be healed.
    if (heal <= 0) return;
    auto* target = dynamic_cast<HealTarget*>(get_node("Player"));
    if (!target) return;
    target->heal(heal);
    show_pickup_toast("Relic heal  +" + std::to_string(heal) + " HP", theme::TOAST_RELIC_HEAL);
}

void Game::_spawn_room_clear_pulse() {
    auto* player = get_node_as<eng::Node2D>("Player");
    auto* tree = get_tree();
    if (!player || !tree) return;
    auto ring = std::make_unique<eng::Line2D>("RoomClearPulse");
    std::vector<eng::Vec2> points;
    points.reserve(PULSE_POINTS);
    for (int i = 0; i < PULSE_POINTS; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(PULSE_POINTS - 1);
        points.push_back({std::cos(a) * PULSE_RADIUS, std::sin(a) * PULSE_RADIUS});
    }
    ring->set_points(std::move(points));
    ring->set_width(1.5f);
    ring->set_default_color({0.68f, 0.92f, 0.74f, 0.72f});
    ring->z_index = PULSE_Z;
    ring->z_as_relative = false;
    eng::Line2D* raw = static_cast<eng::Line2D*>(add_child(std::move(ring)));
    // The ring is a child of the controller, not of the player, so it stays where the room was
    // cleared while the player walks on.
    raw->set_global_position(player->get_global_position());
    eng::Tween* tw = tree->create_tween(raw);
    tw->set_parallel(true);
    tw->tween_property<eng::Vec2>(
          raw, [raw] { return raw->scale; }, [raw](eng::Vec2 s) { raw->scale = s; }, {2.1f, 2.1f}, PULSE_SECONDS)
        .ease(eng::Ease::QuadOut);
    tw->tween_property<float>(
        raw, [raw] { return raw->modulate.a; }, [raw](float a) { raw->modulate.a = a; }, 0.0f, PULSE_SECONDS);
    // Scale and fade run side by side. Going back to sequential steps makes the callback wait for
    // both, so the ring is not freed while they still write to it.
    tw->set_parallel(false);
    tw->tween_callback([raw] { raw->queue_free(); });
}

void Game::fire_projectile_from_pool(const std::string& pool_path, eng::Vec2 origin, eng::Vec2 dir) {
    eng::Node* pool = get_node(pool_path);
    auto* source = dynamic_cast<ProjectileSource*>(pool);
    // A missing pool, a node that is no pool and a pool with nothing free all end quietly without
    // a shot.
    if (!source) return;
    eng::Node2D* shot = source->take();
    if (!shot) return;
    if (auto* launchable = dynamic_cast<PoolLaunchable*>(shot)) {
        launchable->spawn(pool, origin, dir);
        shot->reset_interpolation();  // drawn at the muzzle at once, not on its way from the pool
        return;
    }
    shot->set_global_position(origin);
    shot->reset_interpolation();
    shot->show();
    shot->set_process_mode(eng::ProcessMode::Inherit);
}

}  // namespace game
