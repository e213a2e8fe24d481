#pragma once
// The held weapons' test world: the characters' and weapons' scenes, the attack and ability
// actions on keys, a stand-in enemy that notes each hit, and a breakable prop.
#include <memory>
#include <string>
#include <vector>

#include "../characters/CombatTestSupport.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/weapons/Weapon.h"
#include "src/vfx/OneShotVFX.h"

namespace qvtest {

// An enemy that notes what reaches it; an immune one applies nothing.
struct Dummy : game::Character,
               game::MeleeDamageReceiver,
               game::RangedDamageReceiver,
               game::WeaponEffectReceiver {
    explicit Dummy(std::string name = "Dummy") : game::Character(std::move(name)) {
        set_collision_layer(4);
        set_collision_mask(0);
        add_shape(eng::Shape2D::circle(5.0f));
        add_to_group("enemies");
        max_hp = 1000;
    }
    void _ready() override {
        game::Character::_ready();
        set_hp(max_hp);
    }
    int take_melee_damage(int units, eng::Vec2 dir, int force) override { return note("melee", units, dir, force); }
    int take_ranged_damage(int units, eng::Vec2 dir, int force) override { return note("ranged", units, dir, force); }
    void take_damage(int units, eng::Vec2 dir, int force) override { note("plain", units, dir, force); }
    void apply_weapon_bleed(int ticks) override { bleeds.push_back(ticks); }
    void apply_weapon_stun(double s) override { stuns.push_back(s); }
    void apply_weapon_slow(double, double) override {}
    int note(const char* kind, int units, eng::Vec2 dir, int force) {
        hits.push_back({kind, units, force});
        last_dir = dir;
        return immune ? 0 : units * 10;
    }
    struct Hit {
        std::string kind;
        int units;
        int force;
    };
    std::vector<Hit> hits;
    std::vector<int> bleeds;
    std::vector<double> stuns;
    eng::Vec2 last_dir;
    bool immune = false;
};

// A breakable prop: a solid body that takes plain hits and counts them.
struct Crate : eng::StaticBody2D, game::DamageReceiver, game::MeleeDamageReceiver {
    Crate() : eng::StaticBody2D("Crate") {
        set_collision_layer(4);
        add_shape(eng::Shape2D::rectangle({10.0f, 10.0f}));
    }
    void take_damage(int units, eng::Vec2, int) override { ++hits; }
    int take_melee_damage(int units, eng::Vec2, int) override {
        ++hits;
        return 0;
    }
    int hits = 0;
};

// Holds a weapon as the player would: its input read inside every physics tick.
struct Hand : eng::Node2D {
    Hand() : eng::Node2D("Hand") {}
    void _physics_process(double) override {
        if (auto* w = dynamic_cast<game::Weapon*>(get_child_count() ? get_child(0) : nullptr)) w->get_input();
    }
};

class WeaponTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        bind("ui_attack", eng::Key::J);
        bind("ui_active_ability", eng::Key::K);
    }
    // A weapon of a kind, held (or lying on the floor), under the current scene.
    game::Weapon* add_weapon(const std::string& path, eng::Vec2 at = {}, bool floor = false) {
        std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(path);
        auto* w = dynamic_cast<game::Weapon*>(made.get());
        if (!w) return nullptr;
        w->position = at;
        if (floor) {
            w->set_meta("on_floor", true);
            scene()->add_child(std::move(made));
        } else {
            scene()->add_child_new<Hand>()->add_child(std::move(made));
        }
        return w;
    }
    Dummy* add_dummy(eng::Vec2 at, std::string name = "Dummy") {
        auto* d = scene()->add_child_new<Dummy>(std::move(name));
        d->position = at;
        return d;
    }
    std::vector<game::OneShotVFX*> effects() {
        std::vector<game::OneShotVFX*> out;
        for (const auto& c : scene()->children())
            if (auto* fx = dynamic_cast<game::OneShotVFX*>(c.get()); fx && !fx->is_queued_for_deletion()) out.push_back(fx);
        return out;
    }
    void press(eng::Key k) { key(k, true); }
    void release(eng::Key k) { key(k, false); }
};

}  // namespace qvtest
