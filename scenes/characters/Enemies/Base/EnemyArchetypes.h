#pragma once
// The enemy kinds: one row per enemy id, in the order the `archetype` choice offers them. A row
// holds what every other table is keyed by: base HP in units and speed, the display name, the
// boss name (bosses only), the frame folder it borrows (empty: its own), and what its scene is
// made of (body radius, flying, the sprite's scale and tint).
//
// The scene of an id lies at "scenes/characters/Enemies/<Pascal>/<Pascal>", bosses under
// "Enemies/Bosses/", but for the two slime bosses, which lie beside the ordinary enemies.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace game {

inline constexpr int ENEMY_HP_UNIT = 10;

struct EnemyArchetype {
    std::string_view id;
    int units;      // HP units: HP = units x ENEMY_HP_UNIT
    int speed;      // base move_speed in px/s
    std::string_view display_name;
    std::string_view boss_name;  // empty for every enemy that is not a boss
    std::string_view folder;     // frame folder borrowed from another kind; empty: the id's own
    float radius;                // the body's collision circle
    bool flying;
    float sprite_scale;
    eng::Color sprite_tint;
};

namespace archetype_detail {
inline constexpr eng::Color kPlain{1, 1, 1, 1};
// Body radii by frame size: 16-px kinds, 24-px kinds, 32-px kinds, the large bosses.
inline constexpr float kSmall = 5.0f, kMid = 7.0f, kLarge = 9.0f, kBoss = 14.0f;
}  // namespace archetype_detail

// clang-format off
inline constexpr std::array<EnemyArchetype, 63> ENEMY_ARCHETYPES = [] {
    using namespace archetype_detail;
    return std::array<EnemyArchetype, 63>{{
        {"goblin",               2, 62, "Goblin", "", "", kSmall, false, 1, kPlain},
        {"demon",                3, 55, "Demon", "", "", kMid, false, 1, kPlain},
        {"dragon",               5, 52, "Dragon", "", "", kLarge, false, 1, kPlain},
        {"ghost",                2, 58, "Ghost", "", "", kSmall, true, 1, kPlain},
        {"goblin_king",          4, 48, "Goblin King", "", "", kMid, false, 1, kPlain},
        {"necromancer",          3, 42, "Necromancer", "", "", kMid, false, 1, kPlain},
        {"mimic",                6, 46, "Mimic", "", "", kMid, false, 1, kPlain},
        {"orc",                  4, 46, "Orc", "", "", kMid, false, 1, kPlain},
        {"elite_orc",            6, 44, "Elite Orc", "", "", kMid, false, 1, kPlain},
        {"orc_rider",            5, 72, "Orc Rider", "", "", kLarge, false, 1, kPlain},
        {"armored_orc",          7, 36, "Armored Orc", "", "", kMid, false, 1, kPlain},
        {"armored_axeman",       7, 30, "Armored Axeman", "", "", kMid, false, 1, kPlain},
        {"skeleton",             2, 44, "Skeleton", "", "", kSmall, false, 1, kPlain},
        {"armored_skeleton",     5, 34, "Armored Skeleton", "", "", kMid, false, 1, kPlain},
        {"skeleton_archer",      3, 43, "Skeleton Archer", "", "", kMid, false, 1, kPlain},
        {"greatsword_skeleton",  6, 39, "Greatsword Skeleton", "", "", kMid, false, 1, kPlain},
        {"archer",               3, 46, "Archer", "", "", kMid, false, 1, kPlain},
        {"knight",               5, 40, "Knight", "", "", kMid, false, 1, kPlain},
        {"knight_templar",       7, 35, "Knight Templar", "", "", kMid, false, 1, kPlain},
        {"lancer",               5, 45, "Lancer", "", "", kMid, false, 1, kPlain},
        {"priest",               4, 42, "Priest", "", "", kMid, false, 1, kPlain},
        {"soldier",              4, 39, "Soldier", "", "", kMid, false, 1, kPlain},
        {"swordsman",            4, 50, "Swordsman", "", "", kMid, false, 1, kPlain},
        {"werewolf",             4, 68, "Werewolf", "", "", kMid, false, 1, kPlain},
        {"wizard",               4, 45, "Wizard", "", "", kMid, false, 1, kPlain},
        {"slime",                2, 36, "Slime", "", "", kSmall, false, 1, kPlain},
        {"blue_slime",           2, 38, "Blue Slime", "", "", kSmall, false, 1, kPlain},
        {"green_slime",          3, 32, "Green Slime", "", "", kSmall, false, 1, kPlain},
        {"slimeball",            1, 40, "Slimeball", "", "", 4.0f, false, 1, kPlain},
        {"warlock",              3, 50, "Warlock", "", "", kMid, false, 1, kPlain},
        {"flying_creature",      2, 72, "Flying Creature", "", "", kSmall, true, 1, kPlain},
        {"wolf",                 2, 62, "Wolf", "", "", kSmall, false, 1, kPlain},
        {"warg",                 3, 68, "Warg", "", "", kMid, false, 1, kPlain},
        {"troll",                6, 31, "Troll", "", "", kLarge, false, 1, kPlain},
        {"centaur",              4, 56, "Centaur", "", "", kLarge, false, 1, kPlain},
        {"forest_wolf",          2, 62, "Forest Wolf", "", "", kSmall, false, 1, kPlain},
        {"forest_bear",          5, 34, "Terror Bear", "", "", kLarge, false, 1, kPlain},
        {"gnoll_scout",          2, 54, "Gnoll Scout", "", "", kSmall, false, 1, kPlain},
        {"gnoll_shaman",         3, 45, "Gnoll Shaman", "", "", kMid, false, 1, kPlain},
        {"gnoll_brute",          5, 42, "Gnoll Brute", "", "", kMid, false, 1, kPlain},
        {"stone_sentinel",       7, 25, "Stone Sentinel", "", "", kLarge, false, 1, kPlain},
        {"forest_mushroom",      2, 29, "Forest Mushroom", "", "", kSmall, false, 1, kPlain},
        {"slime_boss",          14, 32, "Slime Boss", "Blue Mother Slime", "", kBoss, false, 1, kPlain},
        {"green_slime_boss",    14, 32, "Green Slime Boss", "Green Mother Slime", "", kBoss, false, 1, kPlain},
        {"minotaur_boss",       22, 44, "Minotaur Boss", "Minotaur", "", kBoss, false, 1, kPlain},
        {"stone_golem_boss",    26, 22, "Stone Golem Boss", "Mecha Stone Golem", "", kBoss, false, 1, kPlain},
        {"forest_guardian_boss", 28, 27, "Forest Guardian Boss", "Forest Guardian", "", kBoss, false, 1, kPlain},
        {"cyclops_boss",        30, 32, "Cyclops Boss", "Cyclops", "", kBoss, false, 1, kPlain},
        {"goblin_warlord_boss", 24, 46, "Goblin Warlord Boss", "Goblin Warlord", "goblin_king", kBoss, false, 2, eng::Color{1.15f, 0.75f, 0.6f, 1.0f}},
        {"dire_werewolf_boss",  26, 58, "Dire Werewolf Boss", "Dire Werewolf", "werewolf", kBoss, false, 2, eng::Color{0.7f, 0.7f, 0.9f, 1.0f}},
        {"grave_lich_boss",     28, 35, "Grave Lich Boss", "Grave Lich", "necromancer", kBoss, false, 2, eng::Color{1.4f, 1.6f, 1.9f, 1.0f}},
        {"thorn_dragon_boss",   30, 39, "Thorn Dragon Boss", "Thorn Dragon", "dragon", 16.0f, false, 2, eng::Color{0.5f, 1.6f, 0.6f, 1.0f}},
        {"abyss_demon_boss",    32, 48, "Abyss Demon Boss", "Abyss Demon", "demon", kBoss, false, 2, eng::Color{0.75f, 0.45f, 0.85f, 1.0f}},
        {"acid_slime",           3, 34, "Acid Slime", "", "green_slime", kSmall, false, 1, eng::Color{1.5f, 1.15f, 0.3f, 1.0f}},
        {"goblin_bomber",        3, 48, "Goblin Bomber", "", "goblin", kSmall, false, 1, eng::Color{1.0f, 0.72f, 0.5f, 1.0f}},
        {"bloodfang",            5, 74, "Bloodfang", "", "werewolf", kMid, false, 1, eng::Color{1.0f, 0.55f, 0.5f, 1.0f}},
        {"beast_shaman",         4, 44, "Beast Shaman", "", "gnoll_shaman", kMid, false, 1, eng::Color{1.1f, 0.75f, 0.45f, 1.0f}},
        {"bone_warden",          6, 36, "Bone Warden", "", "armored_skeleton", kMid, false, 1, eng::Color{0.7f, 0.85f, 1.0f, 1.0f}},
        {"crypt_shade",          3, 64, "Crypt Shade", "", "ghost", kSmall, true, 1, eng::Color{0.6f, 0.5f, 0.9f, 1.0f}},
        {"thorn_witch",          4, 42, "Thorn Witch", "", "gnoll_shaman", kMid, false, 1, eng::Color{0.65f, 1.0f, 0.6f, 1.0f}},
        {"sporeling",            3, 35, "Sporeling", "", "forest_mushroom", kSmall, false, 1, eng::Color{0.6f, 1.0f, 0.8f, 1.0f}},
        {"abyss_reaver",         6, 58, "Abyss Reaver", "", "demon", kMid, false, 1, eng::Color{0.62f, 0.5f, 0.75f, 1.0f}},
        {"void_sentinel",        8, 27, "Void Sentinel", "", "stone_sentinel", kLarge, false, 1, eng::Color{0.7f, 0.55f, 1.0f, 1.0f}},
    }};
}();
// clang-format on

// What an id outside the table gets (and what `goblin` has): 2 units, speed 62.
inline constexpr int DEFAULT_ARCHETYPE_UNITS = 2;
inline constexpr int DEFAULT_ARCHETYPE_SPEED = 62;

// The kinds that borrow another kind's frame folder, id to folder, in table order.
struct VisualKind {
    std::string_view id;
    std::string_view folder;
};
inline constexpr std::size_t BOSS_VISUAL_KIND_COUNT = [] {
    std::size_t n = 0;
    for (const auto& a : ENEMY_ARCHETYPES) n += a.folder.empty() ? 0 : 1;
    return n;
}();
inline constexpr std::array<VisualKind, BOSS_VISUAL_KIND_COUNT> BOSS_VISUAL_KINDS = [] {
    std::array<VisualKind, BOSS_VISUAL_KIND_COUNT> out{};
    std::size_t i = 0;
    for (const auto& a : ENEMY_ARCHETYPES)
        if (!a.folder.empty()) out[i++] = {a.id, a.folder};
    return out;
}();

// The row of an id; null for an id outside the table.
const EnemyArchetype* find_archetype(std::string_view id);
// True exactly for the 11 ids with a boss name.
bool is_boss_kind(std::string_view id);
// The frame folder of an id: its BOSS_VISUAL_KINDS entry, else the id itself.
std::string_view visual_kind(std::string_view id);
// The boss name of a boss id; empty for every other id.
std::string_view boss_display_name(std::string_view id);
// The name of a kind when no meta overrides it: the table's (which is "Terror Bear" for
// `forest_bear` and the id's words otherwise), or the words of an id outside the table.
std::string kind_display_name(std::string_view id);

// "goblin_bomber" -> "GoblinBomber".
std::string pascal_case(std::string_view id);
// "GoblinBomber" -> "goblin_bomber": an underscore before each upper-case letter that follows a
// lower-case one, then all lower case.
std::string snake_case(std::string_view base_name);
// The words of an id, each starting in upper case: "flying_creature" -> "Flying Creature".
std::string id_words(std::string_view id);
// The scene path of an id by the naming rule.
std::string enemy_scene_path(std::string_view id);

}  // namespace game
