#pragma once
// The staffs' and their shots' test world: the held weapons' world with a stand-in enemy that
// takes magic hits and notes their element and the traits that follow, and helpers that list the
// shots in flight and hold a staff as the player's "Weapons" container would.
#include <memory>
#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "scenes/weapons/ranged/StaffBase.h"
#include "src/misc/ProjectileBase.h"

namespace qvtest {

// An enemy that takes magic hits, noting their element; an immune one applies nothing.
struct MagicDummy : Dummy, game::MagicDamageReceiver {
    explicit MagicDummy(std::string name = "MagicDummy") : Dummy(std::move(name)) {}
    int take_magic_damage(int units, eng::Vec2 dir, int force, const std::string& element) override {
        elements.push_back(element);
        return note("magic", units, dir, force);
    }
    void apply_weapon_slow(double multiplier, double seconds) override { slows.push_back({multiplier, seconds}); }
    std::vector<std::string> elements;
    std::vector<std::pair<double, double>> slows;
};

// Holds a staff as the player's container does (so it counts as held) and polls its input in
// every physics tick.
struct StaffHand : eng::Node2D {
    StaffHand() : eng::Node2D("Weapons") {}
    void _physics_process(double) override {
        if (auto* w = dynamic_cast<game::HeldWeapon*>(get_child_count() ? get_child(0) : nullptr)) w->get_input();
    }
};

class StaffTest : public WeaponTest {
protected:
    // A staff of a kind, held in a hand at `at` (or lying on the floor there).
    game::StaffBase* add_staff(const std::string& kind, eng::Vec2 at = {}, bool floor = false) {
        std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance("scenes/weapons/ranged/" + kind);
        auto* staff = dynamic_cast<game::StaffBase*>(made.get());
        if (!staff) return nullptr;
        if (floor) {
            staff->position = at;
            scene()->add_child(std::move(made));
        } else {
            auto* hand = scene()->add_child_new<StaffHand>();
            hand->position = at;
            hand->add_child(std::move(made));
        }
        return staff;
    }
    MagicDummy* add_target(eng::Vec2 at, std::string name = "MagicDummy") {
        auto* d = scene()->add_child_new<MagicDummy>(std::move(name));
        d->position = at;
        return d;
    }
    // The nodes of a kind under the current scene, not being freed, in child order.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (const auto& c : scene()->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
    // Effect keys asked for, in order.
    std::vector<std::string> effect_keys() { return asked.args("spawn_one_shot_effect"); }
};

// The angle of a direction, in degrees.
inline float degrees_of(eng::Vec2 v) {
    return v.angle() * 180.0f / 3.14159265358979f;
}

}  // namespace qvtest
