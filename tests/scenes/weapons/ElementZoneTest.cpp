// The elemental ability zones: their tick counts, what each one hurts and spares, and their ends.
#include <gtest/gtest.h>

#include <memory>

#include "StaffTestSupport.h"
#include "engine/render/Line2D.h"
#include "scenes/weapons/abilities/EarthQuake.h"
#include "scenes/weapons/abilities/FlameStream.h"
#include "scenes/weapons/abilities/LightningNova.h"
#include "scenes/weapons/abilities/WaterWave.h"

using namespace eng;

namespace {

class ElementZoneTest : public qvtest::StaffTest {
protected:
    // The physics ticks (1-based) on which `target` was hit, over `ticks` ticks.
    std::vector<int> hit_ticks(qvtest::Dummy* target, int ticks) {
        std::vector<int> out;
        // Starts from the hits already taken, so only new ones are reported; a tick with several
        // hits is listed once.
        size_t seen = target->hits.size();
        for (int i = 1; i <= ticks; ++i) {
            step();
            if (target->hits.size() > seen) out.push_back(i);
            seen = target->hits.size();
        }
        return out;
    }
};

TEST_F(ElementZoneTest, AQuakeHitsOnItsFirstTickThenEveryTickSecondsUntilItsDurationAndSparesItsShooter) {
    qvtest::MagicDummy* enemy = add_target({20, 0});
    // Stands as far from the centre as the enemy, so only being the shooter can spare it.
    qvtest::MagicDummy* shooter = add_target({-20, 0}, "Shooter");
    game::Player* player = add_player({0, 30});
    auto quake = std::make_unique<game::EarthQuake>();
    quake->begin({0, 0}, shooter);
    Ref<Node> alive(scene()->add_child(std::move(quake)));
    // Runs past the 36 ticks that 0.6 s takes at 60 ticks a second, leaving time to see the quake
    // freed.
    const std::vector<int> ticks = hit_ticks(enemy, 45);
    // The hits fall at about 0, 0.15, 0.3 and 0.45 s; a fifth would be due at 0.6 s, when the
    // quake ends.
    ASSERT_EQ(ticks.size(), 4u) << "0.6 s of 0.15 s ticks";
    EXPECT_EQ(ticks.front(), 1);
    EXPECT_LE(ticks.back(), 36);
    EXPECT_FALSE(alive);
    EXPECT_EQ(enemy->elements.front(), "earth");
    EXPECT_EQ(enemy->hits.front().units, 3);
    EXPECT_EQ(enemy->hits.front().force, 200);
    // The push points away from the centre: the enemy is to the right, so it goes along +x.
    EXPECT_NEAR(enemy->last_dir.x, 1.0f, 1e-5);
    EXPECT_TRUE(shooter->hits.empty());
    EXPECT_LT(player->get_hp(), player->max_hp) << "any fighter but the shooter";
}

TEST_F(ElementZoneTest, AQuakeNeverBegunFreesItself) {
    // begin() is left out on purpose; a single step must be enough to remove the zone.
    Ref<Node> quake(scene()->add_child(std::make_unique<game::EarthQuake>()));
    step();
    EXPECT_FALSE(quake);
}

TEST_F(ElementZoneTest, AFlameStreamTicksEveryFifthOfASecondWithAtLeastOneUnitAndSparesItsShooter) {
    struct Case {
        bool by_player;
        bool player_hurt;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // Restores the health, so damage from an earlier case cannot decide this one.
        sd().hp = 100;
        game::Player* player = add_player({40, 0});
        qvtest::MagicDummy* enemy = add_target({80, 0});
        // With no shooter given, the player standing in the stream is hurt like anyone else.
        Node* from = c.by_player ? static_cast<Node*>(player) : nullptr;
        auto* stream = static_cast<game::FlameStream*>(scene()->add_child(std::make_unique<game::FlameStream>()));
        // The zero passed here still has to give one unit per tick.
        stream->begin({0, 0}, 0.0f, 0.5, 0, from);
        EXPECT_EQ(stream->units_per_tick(), 1);
        // The stream's origin is moved 18 px ahead along its angle, here 0, so along +x.
        EXPECT_EQ(stream->get_global_position(), (Vec2{18, 0}));
        Ref<Node> alive(stream);
        const std::vector<int> ticks = hit_ticks(enemy, 40);
        ASSERT_EQ(ticks.size(), 2u) << "0.2 s and 0.4 s into 0.5 s";
        // 0.2 s is 12 ticks at 60 a second; the bound lets the second hit come a tick late through
        // rounding.
        EXPECT_GE(ticks[1] - ticks[0], 12);
        EXPECT_EQ(enemy->hits.front().units, 1);
        EXPECT_EQ(enemy->hits.front().force, 120);
        EXPECT_EQ(enemy->elements.front(), "fire");
        EXPECT_FALSE(alive);
        EXPECT_EQ(player->get_hp() < player->max_hp, c.player_hurt) << c.by_player;
        player->queue_free();
        enemy->queue_free();
        // The queued nodes must be gone before the next case adds its own at the same places.
        step();
    }
}

TEST_F(ElementZoneTest, ANovaPulsesOnEveryEighthTickFourTimesAndHitsOnlyItsTargetGroup) {
    qvtest::MagicDummy* enemy = add_target({30, 0});
    qvtest::MagicDummy* shooter = add_target({-30, 0}, "Shooter");
    qvtest::MagicDummy* stranger = add_target({0, 30}, "Stranger");
    // In reach but outside the group, so it shows that the group and not the distance alone picks
    // the targets.
    stranger->remove_from_group("enemies");
    game::Player* player = add_player({0, -30});
    // Even as a member of the group the player must stay unhurt.
    player->add_to_group("enemies");
    auto made = std::make_unique<game::LightningNova>();
    made->set_shooter(shooter);
    Ref<Node> nova(scene()->add_child(std::move(made)));
    step();
    // No bolts are drawn before the first pulse.
    EXPECT_EQ(all<Line2D>().size(), 0u);
    const std::vector<int> ticks = hit_ticks(enemy, 39);
    // One step was already taken above, so the nova's ticks 8, 16, 24 and 32 are counted here as
    // 7, 15, 23 and 31.
    EXPECT_EQ(ticks, (std::vector<int>{7, 15, 23, 31})) << "every eighth tick from the zone's first";
    EXPECT_FALSE(nova);
    EXPECT_EQ(enemy->elements.front(), "lightning");
    EXPECT_EQ(enemy->hits.front().force, 90);
    EXPECT_TRUE(shooter->hits.empty());
    EXPECT_TRUE(stranger->hits.empty());
    EXPECT_EQ(player->get_hp(), player->max_hp);
}

TEST_F(ElementZoneTest, AWaterWaveHitsOneUnitOnEveryFifthTickAlongItsFacing) {
    qvtest::MagicDummy* enemy = add_target({0, 60});
    // Nearer than the enemy on the same line and put in its group, so the wave passes over the
    // player and must still spare them.
    game::Player* player = add_player({0, 30});
    player->add_to_group("enemies");
    auto made = std::make_unique<game::WaterWave>();
    // A quarter turn points along +y, which is down, towards the enemy at (0, 60).
    made->rotation = 3.14159265f / 2.0f;  // facing down
    Ref<Node> wave(scene()->add_child(std::move(made)));
    const std::vector<int> ticks = hit_ticks(enemy, 40);
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_EQ((std::vector<int>(ticks.begin(), ticks.begin() + 5)), (std::vector<int>{5, 10, 15, 20, 25}));
    // A sixth hit is allowed but not required; only the first five ticks are fixed.
    EXPECT_LE(ticks.size(), 6u);
    EXPECT_FALSE(wave);
    EXPECT_EQ(enemy->hits.front().units, 1);
    EXPECT_EQ(enemy->elements.front(), "water");
    // The push follows the wave's facing, so it is downwards here.
    EXPECT_NEAR(enemy->last_dir.y, 1.0f, 1e-5);
    EXPECT_EQ(player->get_hp(), player->max_hp);
}

}  // namespace
