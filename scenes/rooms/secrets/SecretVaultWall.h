#pragma once
// SecretVaultWall: the cracked front wall that seals a secret alcove, the static body
// "CrackedSecretWall" standing in the alcove's doorway. It draws the room's own wall tiles of
// the doorway (the room's map no longer holds them) under a row of crack decals in one of four
// looks, blocks movement like any wall and takes the player's hits like a breakable prop: every
// hit counts once whatever its damage, and the third breaks it. Breaking counts the secret in
// the run, scatters shards, reveals the hidden alcove and any further node handed to it (a
// guardian standing in the room), reports the find and fades the wall away.
//
// It lies on collision value 5 (the world and what the player's attacks find) and detects nothing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/DamageReceiver.h"

namespace eng {
class CollisionShape2D;
class Label;
class Sprite2D;
class TileMap;
class TileSet;
class Tween;
}  // namespace eng

namespace game {

struct EntranceLook {
    std::string_view kind;
    eng::Color decal_tint;
    eng::Vec2 decal_scale;
    bool rune_mark;
};

inline constexpr std::array<EntranceLook, 4> ENTRANCE_LOOKS = {{
    {"cracked", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, false},
    {"rune", {0.62f, 0.8f, 1.18f, 0.78f}, {1.0f, 1.0f}, true},
    {"statue", {0.74f, 0.76f, 0.72f, 0.62f}, {0.92f, 1.12f}, false},
    {"concealed", {0.8f, 0.82f, 0.84f, 0.38f}, {1.0f, 1.0f}, false},
}};

// The look of an entrance kind; any other kind looks cracked.
const EntranceLook& entrance_look(std::string_view kind);

class SecretVaultWall : public eng::StaticBody2D, public DamageReceiver, public MeleeDamageReceiver {
public:
    static constexpr uint32_t COLLISION_LAYER = 5;
    static constexpr int DRAW_ORDER = 18;
    static constexpr int HIT_POINTS = 3;
    static constexpr const char* DECAL_TEXTURE = "assets/sprites/tiles/decals/wall_crack.png";
    static constexpr float DECAL_SPACING = 16.0f;
    static constexpr const char* RUNE_MARK = "\u2726";
    static constexpr int RUNE_MARK_FONT_SIZE = 8;
    static constexpr eng::Color RUNE_MARK_COLOR{0.54f, 0.82f, 1.0f, 0.62f};
    static constexpr eng::Vec2 RUNE_MARK_AT{-4.0f, -7.0f};
    // A hit.
    static constexpr double HIT_SHAKE = 0.75;
    static constexpr float KICK_PX = 1.0f;
    static constexpr eng::Vec2 STILL_KICK{1.0f, 0.0f};
    static constexpr eng::Color HIT_TINT{1.28f, 1.16f, 0.92f, 1.0f};
    static constexpr double KICK_BACK_SECONDS = 0.09;
    static constexpr double TINT_BACK_SECONDS = 0.1;
    // The break.
    static constexpr double BREAK_SHAKE = 1.15;
    static constexpr int SHARD_COUNT = 7;
    static constexpr eng::Color SHARD_COLOR{0.42f, 0.48f, 0.55f, 0.95f};
    static constexpr int SHARD_DRAW_ORDER = 40;
    static constexpr float SHARD_SPREAD_X = 7.0f, SHARD_SPREAD_Y = 5.0f;
    static constexpr float SHARD_FLIGHT_MIN = 7.0f, SHARD_FLIGHT_MAX = 15.0f;
    static constexpr double SHARD_SECONDS = 0.24;
    static constexpr float SHARD_TURN = 1.0f;  // radians either way
    static constexpr const char* FOUND_TOAST = "SECRET FOUND  -  %s";
    static constexpr eng::Color FOUND_TOAST_COLOR{0.7f, 0.84f, 1.0f, 1.0f};
    static constexpr const char* FOUND_LOG = "Secret discovered: %s";
    static constexpr double BREAK_SECONDS = 0.16;
    static constexpr eng::Vec2 BREAK_SCALE{1.15f, 0.75f};
    // A revealed node fades in.
    static constexpr double REVEAL_SECONDS = 0.26;

    explicit SecretVaultWall(std::string name = "CrackedSecretWall");

    // Called once by the creator right after adding the wall to the room.
    void setup(eng::Vec2 size, eng::Node* reveal_node, const std::string& secret_name,
               const std::string& entrance_kind = "cracked");
    void add_reveal_node(eng::Node* node);
    // The doorway's wall tiles, which the room's maps no longer hold: drawn under the decals,
    // along the opening from one end to the other (source id -1: no tile there).
    void set_doorway_tiles(std::shared_ptr<const eng::TileSet> tile_set, eng::Color tint,
                           const std::vector<int>& source_ids);

    void take_damage(int units, eng::Vec2 dir = {}, int force = 0) override;
    // The same hit; always 0, so the hitter books no HP dealt.
    int take_melee_damage(int units, eng::Vec2 dir = {}, int force = 0) override;

    int hp = HIT_POINTS;
    bool is_opened() const { return _opened; }
    const std::string& secret_name() const { return _secret_name; }
    const std::string& entrance_kind() const { return entrance_kind_; }
    eng::Node* reveal_node() const { return _reveal_node.get(); }
    size_t extra_reveal_count() const { return _extra_reveal_nodes.size(); }
    const std::vector<eng::Sprite2D*>& decals() const { return decals_; }
    eng::Label* rune_mark() const { return rune_mark_; }
    eng::TileMap* doorway_tiles() const { return doorway_tiles_; }
    eng::CollisionShape2D* shape() const { return shape_; }

    // Shows one hidden node (see the reveal in the .cpp); public for the alcove's tests.
    static void _reveal(eng::Node* node);

private:
    void _hit(eng::Vec2 dir);
    void _hit_feedback(eng::Vec2 dir);
    void _open_secret();
    void _play_secret_open_fx();

    bool _opened = false;
    eng::Ref<eng::Node> _reveal_node;
    std::vector<eng::Ref<eng::Node>> _extra_reveal_nodes;
    std::string _secret_name = "SECRET";
    std::string entrance_kind_ = "cracked";
    eng::Vec2 size_;
    eng::Vec2 rest_position_;
    eng::CollisionShape2D* shape_ = nullptr;
    std::vector<eng::Sprite2D*> decals_;
    eng::Label* rune_mark_ = nullptr;
    eng::TileMap* doorway_tiles_ = nullptr;
    eng::Ref<eng::Tween> hit_tween_;
};

}  // namespace game
