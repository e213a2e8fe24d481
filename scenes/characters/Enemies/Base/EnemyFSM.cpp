/*
 * Runs the enemy's four states on a single clock, state_time_, which entering a state sets to zero
 * and each logic step advances. Entering also picks the animation, and the clock together with the
 * sprite's playing flag then decides when hurt gives way to move and when a dead enemy is freed.
 * No rule here leaves idle, move or dead, so those changes must come from a set_state call
 * elsewhere.
 */
#include "scenes/characters/Enemies/Base/EnemyFSM.h"

#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Character.h"

namespace game {

EnemyFSM::EnemyFSM() {
    _add_state("idle");
    _add_state("move");
    _add_state("hurt");
    _add_state("dead");
}

// The cached sprite is reused only while it still shares this node's parent; otherwise it is
// looked up again, so the result can be null and every caller checks it.
eng::AnimatedSprite2D* EnemyFSM::sprite() {
    if (eng::AnimatedSprite2D* s = sprite_.get(); s && s->get_parent() == get_parent()) return s;
    sprite_.reset();
    if (Character* owner = parent()) sprite_ = owner->animated_sprite();
    return sprite_.get();
}

void EnemyFSM::_ready() {
    sprite();
    set_state(MOVE);
}

void EnemyFSM::_play_if_available(const std::string& primary, const std::string& fallback) {
    eng::AnimatedSprite2D* s = sprite();
    if (!s || !s->get_sprite_frames()) return;
    const auto& frames = *s->get_sprite_frames();
    if (frames.has_animation(primary))
        s->play(primary);
    else if (!fallback.empty() && frames.has_animation(fallback))
        s->play(fallback);
}

void EnemyFSM::_state_logic(double delta) {
    state_time_ += delta;
    if (get_state() != DEAD) return;
    eng::AnimatedSprite2D* s = sprite();
    // Without a sprite the first dead tick frees the owner. With one, an animation that stops at
    // 0.05 s still waits for 0.15 s, and one that loops is cut off at 1.0 s.
    const bool ended = !s || (!s->is_playing() && state_time_ >= DEAD_MIN_SECONDS);
    if (ended || state_time_ >= DEAD_MAX_SECONDS)
        if (eng::Node* owner = get_parent()) owner->queue_free();
}

int EnemyFSM::_get_transition() {
    if (get_state() != HURT) return -1;
    eng::AnimatedSprite2D* s = sprite();
    // The time limit matters when "hurt" is missing and a looping "idle" plays in its place: that
    // would never stop and would hold the enemy in hurt.
    if (!s || !s->is_playing() || state_time_ >= HURT_MAX_SECONDS) return MOVE;
    return -1;
}

void EnemyFSM::_enter_state(int previous, int new_state) {
    state_time_ = 0.0;
    switch (new_state) {
        case IDLE:
            _play_if_available("idle");
            break;
        case MOVE:
            _play_if_available("move", "idle");
            break;
        case HURT:
            _play_if_available("hurt", "idle");
            break;
        case DEAD:
            _play_if_available("dead", "hurt");
            break;
        default:
            break;
    }
}

}  // namespace game
