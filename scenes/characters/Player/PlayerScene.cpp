/*
 * Builds the player node by node and registers it, with its dust and hit effect, as scene
 * factories. kFrameSets feeds the sprite's frames and, through their count and speed, the lengths
 * of the idle, move and dead animations. Each animation starts the sprite animation of the same
 * name, and PlayerFSM plays them by those names.
 */
#include "scenes/characters/Player/PlayerScene.h"

#include "engine/physics/Shape2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera2D.h"
#include "scenes/characters/HitEffect.h"
#include "scenes/characters/Player/Dust.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerFSM.h"
#include "scenes/vfx/VfxScenes.h"
#include "scenes/weapons/WeaponScenes.h"

namespace game {

namespace {

constexpr const char* kSpriteNode = "AnimatedSprite2D";
constexpr const char* kStarterWeapon = "scenes/weapons/melee/Sword";

struct FrameSet {
    const char* name;
    const char* folder;
    double fps;
    bool loop;
};

// make_player_scene picks entries by position (0 idle, 1 move, 3 dead), so a reordered table would
// give animations the wrong length.
constexpr FrameSet kFrameSets[] = {
    {"idle", "assets/sprites/player/idle/", 6.0, true},
    {"move", "assets/sprites/player/move/", 10.0, true},
    {"hurt", "assets/sprites/player/hurt/", 14.0, false},
    {"dead", "assets/sprites/player/dead/", 8.0, false},
};

// How long control is lost after a hit.
constexpr double kHurtSeconds = 0.28;

eng::SpriteFramesRef build_frames() {
    auto frames = std::make_shared<eng::SpriteFrames>();
    for (const FrameSet& f : kFrameSets) {
        frames->add_animation(f.name);
        frames->set_animation_speed(f.name, f.fps);
        frames->set_animation_loop(f.name, f.loop);
        frames->add_frames_from_folder(f.name, f.folder);
    }
    return frames;
}

// An animation that starts the sprite's frame animation of the same name.
eng::AnimationRef sprite_animation(const std::string& name, double length, bool loop) {
    auto anim = std::make_shared<eng::Animation>();
    anim->length = length;
    anim->loop = loop;
    int calls = anim->add_method_track(kSpriteNode);
    // The name is captured by copy because the call runs after this function has returned.
    anim->insert_call(calls, 0.0, [name](eng::Node& n) {
        if (auto* s = dynamic_cast<eng::AnimatedSprite2D*>(&n)) s->play(name);
    });
    return anim;
}

// 12 frames at 6 fps last 2 s; with no frames the answer is 0.5 s, so the animation still has a
// length.
double frames_length(const FrameSet& f, const eng::SpriteFrames& frames) {
    int count = frames.get_frame_count(f.name);
    return count > 0 ? count / f.fps : 0.5;
}

}  // namespace

std::unique_ptr<Player> make_player_scene() {
    auto player = std::make_unique<Player>();
    player->set_collision_layer(Player::BODY_COLLISION_LAYER);
    player->set_collision_mask(Player::BODY_COLLISION_MASK);
    player->pass_out_layers = Player::PASS_OUT_LAYERS;
    player->add_shape(eng::Shape2D::circle(4.0f), {0.0f, 4.0f});

    auto frames = build_frames();
    auto* sprite = player->add_child_new<eng::AnimatedSprite2D>(kSpriteNode);
    sprite->set_sprite_frames(frames);
    sprite->set_animation("idle");

    auto* anims = player->add_child_new<eng::AnimationPlayer>("AnimationPlayer");
    anims->add_animation("idle", sprite_animation("idle", frames_length(kFrameSets[0], *frames), true));
    anims->add_animation("move", sprite_animation("move", frames_length(kFrameSets[1], *frames), true));
    // Hurt takes a fixed length instead of its frames' length, since PlayerFSM gives control back
    // when this animation stops; 0.28 s at 14 fps shows about 4 frames.
    auto hurt = sprite_animation("hurt", kHurtSeconds, false);
    int flash = hurt->add_property_track(kSpriteNode, "flash");
    hurt->insert_key(flash, 0.0, true);
    // The flash needs a key of its own to go off, here a quarter of the way into the 0.28 s.
    hurt->insert_key(flash, 0.07, false);
    anims->add_animation("hurt", hurt);
    anims->add_animation("dead", sprite_animation("dead", frames_length(kFrameSets[3], *frames), false));

    // PlayerFSM finds the player through get_parent, so it must be a direct child.
    player->add_child_new<PlayerFSM>();
    player->add_child_new<eng::Node2D>("DustPosition")->position = {0.0f, 7.0f};
    auto* weapons = player->add_child_new<eng::Node2D>("Weapons");
    weapons->position = {0.0f, 2.0f};
    // The starter every floor's player brings (never stored in the run record).
    eng::SceneRegistry& registry = eng::SceneRegistry::global();
    // Without a registered starter the container stays empty and the player is still built.
    if (registry.has(kStarterWeapon)) weapons->add_child(registry.instance(kStarterWeapon));
    player->add_child_new<eng::Camera2D>("Camera2D");
    return player;
}

void register_character_scenes(eng::SceneRegistry& registry) {
    register_vfx_scenes(registry);     // the dash smoke
    register_weapon_scenes(registry);  // what the player carries and shoots, its starter first
    // The factory only runs when the scene is instanced, so the starter weapon is looked up then,
    // not at registration.
    registry.add(Player::SCENE_PATH, [] { return std::unique_ptr<eng::Node>(make_player_scene()); });
    registry.add(Player::DUST_SCENE, [] { return std::make_unique<Dust>(); });
    registry.add(HitEffect::SCENE_PATH, [] { return std::make_unique<HitEffect>(); });
}

}  // namespace game
