/*
 * Checks the two lookups that turn loot ids and types into names, pictures and colours. Both run
 * tables through plain functions, with no scene or saved data, and include input that the lookups
 * don't know.
 */
#include <gtest/gtest.h>

#include "scenes/items/loot/LootTables.h"

using namespace game;

namespace {

// An unknown id still gets a readable name: underscores become spaces and each word is set to one
// capital and small letters, so ELDER_bark_chip reads Elder Bark Chip. It has no image and a white
// accent, and an empty id gives an empty name.
TEST(LootTables, MaterialLooks) {
    struct Case {
        const char* id;
        const char* name;
        const char* image;
        eng::Color accent;
    } cases[] = {
        {"upgrade_powder",
         "Upgrade Powder",
         "assets/sprites/items/materials/upgrade_powder.png",
         {0.96f, 0.78f, 0.34f}},
        {"runic_catalyst",
         "Runic Catalyst",
         "assets/sprites/items/materials/runic_catalyst.png",
         {0.45f, 0.86f, 0.94f}},
        {"moon_dust", "Moon Dust", "", eng::colors::white},
        {"ELDER_bark_chip", "Elder Bark Chip", "", eng::colors::white},
        {"ash", "Ash", "", eng::colors::white},
        {"", "", "", eng::colors::white},
    };
    for (const Case& c : cases) {
        MaterialLook look = material_look(c.id);
        EXPECT_EQ(look.name, c.name) << c.id;
        EXPECT_EQ(look.image, c.image) << c.id;
        EXPECT_EQ(look.accent, c.accent) << c.id;
    }
}

// Out of range, name and picture part ways: the name falls back to health while the picture goes
// to the nearest end, so type 3 is a Health Potion shown in yellow.
TEST(LootTables, PotionTypes) {
    struct Case {
        int type;
        const char* collected_as;
        const char* name;
        const char* image;
    } cases[] = {
        {0, "health", "Health Potion", "assets/sprites/items/potions/red.png"},
        {1, "haste", "Haste Potion", "assets/sprites/items/potions/green.png"},
        {2, "power", "Power Potion", "assets/sprites/items/potions/yellow.png"},
        {3, "health", "Health Potion", "assets/sprites/items/potions/yellow.png"},
        {-1, "health", "Health Potion", "assets/sprites/items/potions/red.png"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(potion_collected_as(c.type).id, c.collected_as) << c.type;
        EXPECT_STREQ(potion_collected_as(c.type).name, c.name) << c.type;
        EXPECT_STREQ(potion_image(c.type), c.image) << c.type;
    }
}

}  // namespace
