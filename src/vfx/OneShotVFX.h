#pragma once
// OneShotVFX: one named frame effect (a slash, an impact, a cast ring, dash smoke) played once at
// a point of the world; the node frees itself after the last frame. Its frames are the ".png"
// files (any letter case) of the effect's folder, in plain name order, built once per key and
// shared by all its effects. A key outside the table, an empty folder or files that are no
// pictures make the effect vanish at the end of the frame, without a word in the log.
//
// The caller instances the scene, adds it under the current scene and then calls `setup`.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Node2D.h"

namespace eng {
class AnimatedSprite2D;
}

namespace game {

struct OneShotEffect {
    std::string_view key;
    std::string_view folder;
    double fps = 20.0;
    float scale = 1.0f;
};

class OneShotVFX : public eng::Node2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/vfx/OneShotVFX";
    static constexpr int DRAW_ORDER = 90;

    static constexpr std::array<OneShotEffect, 13> EFFECTS = {{
        {"sword_slash", "assets/vfx/melee/sword_slash", 24, 0.56f},
        {"legendary_slash", "assets/vfx/melee/legendary_slash", 26, 0.6f},
        {"axe_slash", "assets/vfx/melee/axe_slash", 22, 0.62f},
        {"hammer_impact", "assets/vfx/melee/hammer_impact", 22, 0.46f},
        {"dash_smoke", "assets/vfx/movement/dash_smoke", 20, 0.3f},
        {"fire_cast", "assets/vfx/fire/cast_ring", 24, 0.3f},
        {"fire_impact", "assets/vfx/fire/impact", 24, 0.3f},
        {"lightning_cast", "assets/vfx/lightning/cast", 26, 0.34f},
        {"lightning_strike", "assets/vfx/lightning/strike", 22, 0.26f},
        {"water_wave", "assets/vfx/water/wave", 28, 0.28f},
        {"earth_impact", "assets/vfx/earth/impact", 20, 0.28f},
        {"warlock_cast", "assets/vfx/enemy/warlock_cast", 22, 0.3f},
        {"necro_cast", "assets/vfx/enemy/necro_cast", 22, 0.3f},
    }};

    // The table row of a key, or null.
    static const OneShotEffect* find_effect(std::string_view key);
    // The picture file names of a resource folder in playing order. Content does not change
    // while the game runs, so each folder is listed once (again when the resource roots change).
    static const std::vector<std::string>& frame_files(std::string_view folder);
    // Drops every kept listing and the frames built from them (a test that rewrites a folder
    // in place).
    static void forget_frame_listings();

    OneShotVFX();

    void setup(const std::string& effect_key, eng::Vec2 world_position, float world_rotation = 0.0f,
               float scale_mult = 1.0f, bool flip_h = false);

    eng::AnimatedSprite2D* sprite() const;

private:
    void vanish();

    bool end_connected_ = false;
};

}  // namespace game
