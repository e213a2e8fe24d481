#pragma once
// HostileShot: what every shot of an enemy or boss shares. It lies on layer 8 (the melee hitbox
// cuts it down) in the group "enemy_projectile" (a clearing room frees it), flies straight, and
// each physics tick casts one ray from where it is to where it would be, at the world and the
// player (mask 3), bodies only, reporting a body it starts inside. A body met by the ray or by
// its own area is met once: the first such meeting that ends the shot is the only one that acts,
// so a ray and an overlap reporting the player on the same tick hurt once. A shot that meets a
// body does not move on that tick. It hurts only members of the group "player", through their
// enemy intake, naming its meta `damage_source` (or its own default) as the source.
#include <string>

#include "engine/physics/Area2D.h"

namespace game {

class HostileShot : public eng::Area2D {
public:
    static constexpr uint32_t LAYER = 8;
    static constexpr uint32_t HIT_MASK = 3;  // the world and the player's body
    static constexpr float SPAWN_AHEAD = 10.0f;
    static constexpr const char* GROUP = "enemy_projectile";
    static constexpr const char* SOURCE_META = "damage_source";
    static constexpr const char* PLAYER_GROUP = "player";
    static constexpr int DRAW_ORDER = 40;

    HostileShot(std::string name, double lifetime, int knockback_force, std::string default_source);

    int damage = 1;  // damage units
    int knockback_force;
    double damage_multiplier = 1.0;  // the spawning enemy's floor factor

private:
    // Read on a hit only: kept before what each tick reads, so that the tick's fields and a
    // moving shot's velocity share the object's last line.
    std::string default_source_;

public:
    double lifetime;

    // How an enemy's spawner starts it: at `origin` along the unit `dir` at `speed` px/s.
    virtual void launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) = 0;
    // Its movement in px/s now.
    virtual eng::Vec2 motion() const = 0;

    // The meta `damage_source` when set, else the shot's own name for its source.
    std::string source_name() const;
    const std::string& default_source() const { return default_source_; }
    double age() const { return age_; }
    bool is_spent() const { return spent_; }

    void _enter_tree() override;
    void _physics_process(double delta) override;

protected:
    // What meeting `body` does; true when the meeting ends the shot. By default the player is hurt
    // along the shot's direction and every body ends it.
    virtual bool meet(eng::Node* body);
    // Called after each move (the bolt and the fireball turn to their velocity).
    virtual void after_move() {}
    // The direction a hit pushes along.
    eng::Vec2 hit_direction() const;
    // Hurts `body` when it is the player's.
    void hurt_if_player(eng::Node* body) const;
    // A ray reported something that is no node.
    virtual bool meet_nothing() { return true; }

private:
    void contact(eng::Node* body);
    void end();

    // Read by each tick with `lifetime`, on its line (the constructor names it to the tree).
    double age_ = 0.0;
    bool spent_ = false;
    bool connected_ = false;
};

}  // namespace game
