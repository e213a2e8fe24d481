#pragma once
// EnemyLook: the enemy controller's part for what an enemy looks like. It builds the frame set of
// an enemy id from its numbered frame files ("assets/sprites/enemies/<folder>/<source>_NN.png",
// 00 to 15, the first missing number ending a sequence), falls back to the goblin's frames, keeps
// every living enemy visible and drawable (the visual guard), picks idle or move, mirrors the
// sprite by the velocity, shows attacks (the stone kinds squash instead) and spell effects.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteFrames.h"

namespace eng {
class AnimatedSprite2D;
class Tween;
}  // namespace eng

namespace game {

class EnemyController;

struct EnemyAnimationSpec {
    std::string_view name;
    std::array<std::string_view, 4> sources;  // tried in order; empty entries end the list
    bool loops;
    double fps;
};

// The animations of an enemy frame set, in the order they are added.
inline constexpr std::array<EnemyAnimationSpec, 8> ENEMY_ANIMATIONS = {{
    {"idle", {"idle", "wake", "move"}, true, 8},
    {"move", {"move", "idle", "wake"}, true, 8},
    {"hurt", {"hurt", "idle", "move"}, false, 10},
    {"dead", {"dead", "hurt", "idle", "move"}, false, 10},
    {"attack", {"attack"}, false, 10},
    {"wake", {"wake"}, false, 10},
    {"jump", {"jump"}, true, 8},
    {"turn", {"turn"}, false, 10},
}};

inline constexpr int ENEMY_MAX_FRAMES = 16;
inline constexpr std::string_view FALLBACK_FRAME_KIND = "goblin";
// The two kinds that squash in place of attack frames.
inline constexpr std::array<std::string_view, 2> STONE_KINDS = {"stone_golem_boss", "stone_sentinel"};
inline constexpr double STONE_SQUASH_SECONDS = 0.29;

class EnemyLook {
public:
    explicit EnemyLook(EnemyController& owner) : owner_(owner) {}

    // "assets/sprites/enemies/<folder>/<source>_NN.png".
    static std::string frame_path(std::string_view folder, std::string_view source, int number);
    // The frame set of an id (from its visual folder), built anew; it may hold no animation at all.
    static eng::SpriteFramesRef build_frames_for_kind(std::string_view kind);
    // The same, shared by every enemy whose id has that visual folder: built once for as long as
    // the picture cache stands. Nothing changes a frame set once an enemy holds it.
    static const eng::SpriteFramesRef& shared_frames_for_kind(std::string_view kind);
    // The first source whose frame 00 exists; empty when none does.
    static std::string find_animation_source(std::string_view kind, const EnemyAnimationSpec& spec);

    // Set-up step 2: the id's shared frames (the goblin's when it has none), playing idle.
    void install_sprite_frames();
    // Set-up step 3: the sprite's rest scale and position.
    void record_rest_pose();
    // The goblin frame set, shared like any other.
    const eng::SpriteFramesRef& fallback_frames();
    // The visual guard: set-up step 13 and every tick, before the stun and hurt checks.
    void ensure_visual();
    // Idle or move; an attack animation still playing is never cut.
    void set_locomotion(bool moving);
    // True while the state machine is in hurt or dead.
    bool state_locked() const;
    void flip_for_velocity();
    void play_attack_if_available();
    void play_stone_attack_tween();
    // A one-shot spell effect at the sprite (the enemy without one), on the current scene.
    void spawn_spell_vfx(const std::string& effect_key, double effect_scale = 1.0);

    eng::Vec2 base_sprite_scale{1, 1};
    eng::Vec2 base_sprite_position;

private:
    eng::AnimatedSprite2D* sprite() const;
    void use_fallback(eng::AnimatedSprite2D& sprite);

    EnemyController& owner_;
    eng::Ref<eng::Tween> attack_tween_;
};

}  // namespace game
