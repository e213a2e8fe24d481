// What the player asks of the weapon it holds: aim every frame, input every tick in idle and
// move only, and a cancelled attack on entering hurt or dead.
#include <gtest/gtest.h>

#include <vector>

#include "../CombatTestSupport.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"

using namespace eng;
using game::Player;

namespace {

// Counts the calls and keeps each aim it is handed, so a test can compare them with the frames and
// ticks it ran. It reports itself as not busy at all times.
struct FakeWeapon : Node2D, game::HeldWeapon {
    explicit FakeWeapon(std::string name) : Node2D(std::move(name)) {}
    void get_input() override { ++inputs; }
    void move(Vec2 aim) override { aims.push_back(aim); }
    void set_held_state(bool held) override { this->held = held; }
    void cancel_attack() override { ++cancels; }
    bool is_busy() const override { return false; }
    void drop_at_global(Vec2) override {}
    TextureRef get_texture() const override { return nullptr; }
    std::string get_display_name() const override { return "Fake"; }
    std::string get_ability_name() const override { return ""; }
    TextureRef get_ability_icon_texture() const override { return nullptr; }

    int inputs = 0;
    int cancels = 0;
    bool held = false;
    std::vector<Vec2> aims;
};

class PlayerWeaponCalls : public qvtest::CombatTest {
protected:
    // The index goes into the record before the player enters the scene, because entering reads
    // it. The fakes land in out in container order, so out[0] is the Sword and out[1] the
    // Crossbow2. The pointers in out do not own the weapons; the tree does.
    Player* add_armed_player(int equipped_index, std::vector<FakeWeapon*>& out) {
        sd().equipped_weapon_index = equipped_index;
        auto p = game::make_player_scene();
        eng::Node2D* box = p->weapons();  // the starter makes way for the stand-ins
        while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
        for (const char* name : {"Sword", "Crossbow2"})
            out.push_back(p->weapons()->add_child_new<FakeWeapon>(name));
        return static_cast<Player*>(scene()->add_child(std::move(p)));
    }
};

TEST_F(PlayerWeaponCalls, TheEquippedWeaponAimsReadsInputAndStopsWhenHurtOrDead) {
    std::vector<FakeWeapon*> w;
    Player* p = add_armed_player(1, w);
    EXPECT_EQ(p->get_equipped_weapon_index(), 1);
    // The node is named Crossbow2, so the key is the node's name without its trailing digit.
    EXPECT_EQ(p->get_current_weapon_key(), "Crossbow");
    EXPECT_TRUE(w[1]->held);
    EXPECT_TRUE(w[1]->is_visible());
    EXPECT_FALSE(w[0]->is_visible());

    // The pointer is 30 units above the player, yet the aim arrives as the unit vector (0, -1).
    point_at({0, -30});
    frame();
    ASSERT_EQ(w[1]->aims.size(), 1u);
    EXPECT_EQ(w[1]->aims[0], (Vec2{0, -1}));
    EXPECT_TRUE(w[0]->aims.empty());

    tick(3);
    EXPECT_EQ(w[1]->inputs, 3);
    p->take_enemy_damage(1);
    EXPECT_EQ(w[1]->cancels, 1);
    tick(3);
    EXPECT_EQ(w[1]->inputs, 3);  // no input while hurt
    // The clock moves on one second before the second hit, which has to land on its own for the
    // cancel count to reach 2.
    now_msec += 1000;
    p->take_enemy_damage(100);
    EXPECT_EQ(w[1]->cancels, 2);
}

TEST_F(PlayerWeaponCalls, TheStoredIndexIsClampedIntoTheContainer) {
    std::vector<FakeWeapon*> w;
    // Only the indices 0 and 1 exist here, so 7 becomes 1, and the clamped value is written back
    // to the record.
    Player* p = add_armed_player(7, w);
    EXPECT_EQ(p->get_equipped_weapon_index(), 1);
    EXPECT_EQ(sd().equipped_weapon_index, 1);
}

TEST_F(PlayerWeaponCalls, UpgradesAndRerollsGoToTheEquippedKindAndAnnounceIt) {
    std::vector<FakeWeapon*> w;
    Player* p = add_armed_player(0, w);
    std::vector<std::pair<int, int>> switched;
    p->weapon_switched.connect([&](int a, int b) { switched.push_back({a, b}); });
    EXPECT_TRUE(p->can_upgrade_current_weapon());
    EXPECT_EQ(p->upgrade_current_weapon(), 2);
    EXPECT_EQ(p->get_current_weapon_upgrade_bonus(), 1);
    // Level 2 gives a bonus of 1, and the trait's own damage is added on top.
    EXPECT_EQ(p->get_damage_bonus(), 1 + sd().get_weapon_trait_damage_bonus("Sword"));
    EXPECT_EQ(p->upgrade_current_weapon(), 3);
    EXPECT_FALSE(p->can_upgrade_current_weapon());
    std::string trait = p->reroll_current_weapon_trait();
    EXPECT_NE(trait, "standard");
    EXPECT_EQ(sd().weapon_traits["Sword"], trait);
    // Two upgrades and one reroll make three announcements, each with 0 for both indices because
    // the weapon in hand stays the same.
    EXPECT_EQ(switched, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
}

}  // namespace
