#pragma once
// What a room's fight is made of: the enemy, elite, boss and secret guardian scenes of each floor
// theme, the six elite modifiers, and the rules that pick among them (the elite chance, the
// floor's boss and its name, the guardian's modifier and display name). Picks are by index, so
// the order of every list matters.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int THEME_COUNT = 5;

// Ordinary enemies by theme, as the names of their scenes (the scene of
// "Slime" is "scenes/characters/Enemies/Slime/Slime").
inline constexpr std::array<std::string_view, 10> THEME0_ENEMIES = {
    "Slime", "BlueSlime", "GreenSlime", "Goblin", "Soldier", "Swordsman", "Archer", "FlyingCreature", "AcidSlime",
    "GoblinBomber"};
inline constexpr std::array<std::string_view, 13> THEME1_ENEMIES = {
    "Orc",        "OrcRider",   "Werewolf",  "ForestBear", "EliteOrc",  "ArmoredOrc", "Lancer",
    "Warg",       "Troll",      "GnollScout", "GnollBrute", "Bloodfang", "BeastShaman"};
inline constexpr std::array<std::string_view, 12> THEME2_ENEMIES = {
    "Skeleton",  "SkeletonArcher", "ArmoredSkeleton", "GreatswordSkeleton", "Knight",     "KnightTemplar",
    "Necromancer", "Ghost",        "Warlock",         "StoneSentinel",      "BoneWarden", "CryptShade"};
inline constexpr std::array<std::string_view, 14> THEME3_ENEMIES = {
    "Archer",         "Priest",     "Knight",      "Swordsman",  "ForestWolf", "ForestBear", "Wizard",
    "FlyingCreature", "ForestMushroom", "GnollScout", "GnollShaman", "GnollBrute", "ThornWitch", "Sporeling"};
inline constexpr std::array<std::string_view, 18> THEME4_ENEMIES = {
    "ArmoredAxeman", "ArmoredOrc", "KnightTemplar", "Lancer", "Soldier", "Swordsman",
    "Wizard",        "Necromancer", "EliteOrc",     "Demon",  "Dragon",  "Ghost",
    "Warlock",       "Troll",       "Warg",         "Centaur", "AbyssReaver", "VoidSentinel"};

inline constexpr std::array<std::string_view, 3> THEME0_ELITES = {"GoblinKing", "ArmoredOrc", "GoblinBomber"};
inline constexpr std::array<std::string_view, 6> THEME1_ELITES = {"EliteOrc", "ArmoredOrc", "ForestBear",
                                                                  "Troll",    "GnollBrute", "Bloodfang"};
inline constexpr std::array<std::string_view, 7> THEME2_ELITES = {
    "GreatswordSkeleton", "KnightTemplar", "Necromancer", "ArmoredSkeleton", "StoneSentinel", "Ghost", "BoneWarden"};
inline constexpr std::array<std::string_view, 7> THEME3_ELITES = {
    "KnightTemplar", "Priest", "ForestBear", "Wizard", "GnollShaman", "GnollBrute", "ThornWitch"};
inline constexpr std::array<std::string_view, 8> THEME4_ELITES = {
    "ArmoredAxeman", "KnightTemplar", "EliteOrc", "GreatswordSkeleton", "Demon", "Dragon", "AbyssReaver",
    "VoidSentinel"};

struct ThemeBosses {
    std::string_view boss_path;
    std::string_view boss_name;
    std::string_view alternate_path;
    std::string_view alternate_name;
};

inline constexpr std::array<ThemeBosses, THEME_COUNT> THEME_BOSSES = {{
    {"scenes/characters/Enemies/SlimeBoss/SlimeBoss", "Blue Mother Slime",
     "scenes/characters/Enemies/Bosses/GoblinWarlordBoss/GoblinWarlordBoss", "Goblin Warlord"},
    {"scenes/characters/Enemies/Bosses/MinotaurBoss/MinotaurBoss", "Minotaur",
     "scenes/characters/Enemies/Bosses/DireWerewolfBoss/DireWerewolfBoss", "Dire Werewolf"},
    {"scenes/characters/Enemies/Bosses/StoneGolemBoss/StoneGolemBoss", "Mecha Stone Golem",
     "scenes/characters/Enemies/Bosses/GraveLichBoss/GraveLichBoss", "Grave Lich"},
    {"scenes/characters/Enemies/Bosses/ForestGuardianBoss/ForestGuardianBoss", "Forest Guardian",
     "scenes/characters/Enemies/Bosses/ThornDragonBoss/ThornDragonBoss", "Thorn Dragon"},
    {"scenes/characters/Enemies/Bosses/CyclopsBoss/CyclopsBoss", "Cyclops",
     "scenes/characters/Enemies/Bosses/AbyssDemonBoss/AbyssDemonBoss", "Abyss Demon"},
}};

inline constexpr std::string_view GREEN_SLIME_BOSS_PATH = "scenes/characters/Enemies/GreenSlimeBoss/GreenSlimeBoss";
inline constexpr std::string_view GREEN_SLIME_BOSS_NAME = "Green Mother Slime";
// The name a theme outside the table gives its boss.
inline constexpr std::string_view UNKNOWN_BOSS_NAME = "Boss";

// The secret guardian of each theme.
inline constexpr std::array<std::string_view, THEME_COUNT> SECRET_GUARDIANS = {"GoblinKing", "EliteOrc",
                                                                              "KnightTemplar", "Wizard",
                                                                              "ArmoredAxeman"};

inline constexpr std::string_view FALLBACK_GOBLIN_PATH = "scenes/characters/Enemies/Goblin/Goblin";
inline constexpr std::string_view MIMIC_PATH = "scenes/characters/Enemies/Mimic/Mimic";
inline constexpr std::string_view SPAWN_EXPLOSION_PATH = "scenes/characters/Enemies/Effects/SpawnExplosion";

// The six modifiers a room gives its elites, in pick order (the elite table knows more).
inline constexpr std::array<std::string_view, 6> SPAWNED_ELITE_MODIFIERS = {"swift",    "armored", "volatile",
                                                                    "vampiric", "enraged", "arcane"};

// The scene path of an enemy named as in the tables above.
std::string encounter_scene_path(std::string_view name);
// A theme's ordinary and elite enemies, in table order (empty outside 0..4).
std::vector<std::string_view> theme_enemies(int theme);
std::vector<std::string_view> theme_elites(int theme);

// The elite chance in percent of a pool enemy on a floor: 12 on floors 1 and 2, one more a
// floor from there, 28 from floor 18 on.
int elite_chance_percent(int num_floor);

// The floor's boss roll, |seed x 31 + floor x 977 + theme x 131| mod 100, in wrap-around 64-bit
// arithmetic with the absolute value taken as an unsigned magnitude (defined for any seed and
// floor a run record holds). The alternate boss comes below 48.
int boss_alternate_roll(int64_t floor_seed, int num_floor, int theme);
bool boss_is_alternate(int64_t floor_seed, int num_floor, int theme);
// Whether a theme-0 floor that does not take the alternate asks for the green slime boss:
// (|seed| + floor) is odd.
bool boss_is_green_slime(int64_t floor_seed, int num_floor);
// The boss's name for the intro banner, by the same tests (the green name only when the green
// boss can come).
std::string boss_name_for(int64_t floor_seed, int num_floor, int theme, bool green_available);

// A guardian's name in capitalised words: underscores become spaces, a word also breaks where a
// small letter meets a capital, each word lower case with its first letter upper case
// ("THE_GILDED_GOBLIN" and "StoneWarden" give "The Gilded Goblin" and "Stone Warden").
std::string capitalised_words(std::string_view name);
// The guardian's elite modifier: index hash32("secret:<floor>:<name>") mod 6, the hash unsigned.
std::string_view guardian_modifier(int num_floor, std::string_view name);

}  // namespace game
