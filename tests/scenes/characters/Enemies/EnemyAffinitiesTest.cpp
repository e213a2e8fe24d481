/*
 * Feeds single hits through apply_affinities and checks how much of the amount is left, whether
 * the hit is blocked and which popup it raises. Each table row fixes one pairing of hit kind with
 * enemy kind, elite modifier, element and shield state, and one loop runs them all. Two calls
 * after the loop check the flag for a hit on the raised shield.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/characters/Enemies/Base/EnemyAffinities.h"

using namespace game;

TEST(EnemyAffinities, TheRowsOfEachIntake) {
    struct Case {
        HitKind hit;
        const char* kind;
        const char* modifier;
        const char* element;
        bool shield_up;
        int hp;
        int expected;
        bool blocked;
        const char* popup;
    };
    // Cyclops and golem answer each hit kind differently: the cyclops halves a melee 40 to 20 but
    // doubles an arrow's 10 to 20. The two shielded magic rows belong together: 10 halves to 5,
    // while 1 stays 1, so a weakened hit that is not blocked still counts.
    const Case cases[] = {
        {HitKind::Melee, "goblin", "", "arcane", false, 10, 10, false, ""},
        {HitKind::Melee, "cyclops_boss", "", "arcane", false, 40, 20, false, "RESIST"},
        {HitKind::Melee, "stone_golem_boss", "", "arcane", false, 20, 10, false, "RESIST"},
        {HitKind::Melee, "stone_golem_boss", "", "arcane", true, 20, 10, false, "RESIST"},
        {HitKind::Melee, "goblin", "shielded", "arcane", false, 10, 10, false, ""},
        {HitKind::Ranged, "cyclops_boss", "", "arcane", false, 10, 20, false, "EYE HIT!"},
        {HitKind::Ranged, "stone_golem_boss", "", "arcane", false, 10, 0, true, "ARROWS IMMUNE"},
        {HitKind::Ranged, "goblin", "shielded", "arcane", false, 10, 7, false, ""},
        {HitKind::Ranged, "goblin", "", "arcane", false, 10, 10, false, ""},
        {HitKind::Magic, "cyclops_boss", "", "fire", false, 10, 0, true, "MAGIC IMMUNE"},
        {HitKind::Magic, "stone_golem_boss", "", "fire", false, 10, 1, false, "MAGIC RESIST"},
        {HitKind::Magic, "stone_golem_boss", "", "water", false, 10, 20, false, "WATER WEAK!"},
        {HitKind::Magic, "stone_golem_boss", "", "water", true, 10, 0, true, "ARCANE SHIELD"},
        {HitKind::Magic, "goblin", "shielded", "arcane", false, 10, 5, false, ""},
        {HitKind::Magic, "goblin", "shielded", "arcane", false, 1, 1, false, ""},
    };
    for (const Case& c : cases) {
        AffinityOutcome o = apply_affinities(c.hit, c.kind, c.modifier, c.element, c.shield_up, c.hp);
        SCOPED_TRACE(std::string(c.kind) + " " + c.modifier + " " + c.element);
        EXPECT_EQ(o.hp, c.expected);
        EXPECT_EQ(o.blocked, c.blocked);
        // A null first entry means no popup; it is turned into an empty string to match the rows
        // with "".
        EXPECT_EQ(o.popups[0] ? std::string(o.popups[0]->popup) : std::string(), c.popup);
        EXPECT_EQ(o.popups[1], nullptr);
    }
    // Only a magic hit on the raised shield flashes it.
    EXPECT_TRUE(apply_affinities(HitKind::Magic, "stone_golem_boss", "", "fire", true, 10).shield_hit);
    EXPECT_FALSE(apply_affinities(HitKind::Magic, "stone_golem_boss", "", "fire", false, 10).shield_hit);
}
