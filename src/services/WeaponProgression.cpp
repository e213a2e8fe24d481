/*
 * Answers questions about weapon kinds, random traits and level texts from constant tables and one
 * chain of key comparisons. Nothing here keeps state. Unknown input is no error: it gives an empty
 * string, false, the first trait row or a general text, depending on the function.
 */
#include "src/services/WeaponProgression.h"

#include "engine/core/SceneRegistry.h"

namespace game {

std::string weapon_scene_path_for_key(std::string_view key) {
    for (const auto& k : WEAPON_KINDS)
        if (k.key == key) return std::string(k.scene_path);
    return {};
}

std::string canonical_weapon_scene_path(const std::string& path) {
    std::string p = eng::normalize_scene_path(path);
    for (const auto& k : WEAPON_KINDS)
        if (k.scene_path == p) return p;
    return {};
}

std::string path_base_name(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes, so "a.b.tscn" gives "a.b". A name whose only dot comes first,
    // such as ".cfg", stays whole.
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

const WeaponTrait& weapon_trait_row(std::string_view trait_id) {
    for (const auto& t : WEAPON_TRAITS)
        if (t.id == trait_id) return t;
    // The fallback relies on "standard" being the first row.
    return WEAPON_TRAITS[0];
}

bool is_weapon_trait_id(std::string_view id) {
    for (const auto& t : WEAPON_TRAITS)
        if (t.id == id) return true;
    return false;
}

std::string_view weapon_trait_for_roll(int roll) {
    if (roll < 0) roll = 0;
    if (roll > 99) roll = 99;
    // The ranges join without a gap from 0 to 99, so a clamped roll finds a row: 80 falls in
    // 78..93 and gives "swift". With even rolls the four traits come up 55, 23, 16 and 6 times in
    // 100. Keep the ranges joined when changing one.
    for (const auto& t : WEAPON_TRAITS)
        if (roll >= t.roll_min && roll <= t.roll_max) return t.id;
    return WEAPON_TRAITS[0].id;
}

namespace {

struct LevelTraitTexts {
    std::string_view level2;
    std::string_view level3;
    std::string_view description;
};

LevelTraitTexts level_trait_texts(std::string_view key) {
    if (key == "Sword" || key == "LegendarySword")
        return {"Bleed", "Bleed + Cleave",
                "Hits apply a short bleed; Lv3 cleaves harder through nearby targets."};
    if (key == "WarHammer")
        return {"Stun", "Stun + Shockwave",
                "Hits briefly stun; Lv3 heavy impacts send a damaging shockwave."};
    if (key == "Crossbow")
        return {"Pierce", "Pierce + Ricochet",
                "Bolts pierce one target; Lv3 ricochets once to a nearby enemy."};
    if (key == "StaffFire")
        return {"Scorch", "Scorch + Burn Spread",
                "Fire burns targets; Lv3 burn can spread to a nearby enemy."};
    if (key == "StaffWater")
        return {"Soak", "Soak + Chill", "Water slows targets; Lv3 applies a stronger chill."};
    if (key == "StaffEarth")
        return {"Crush", "Crush + Fracture", "Earth staggers targets; Lv3 briefly fractures their defense."};
    if (key == "StaffLightning")
        return {"Static", "Static + Chain",
                "Lightning jolts targets; Lv3 chains a small hit to a nearby enemy."};
    // Reached by a key without a branch above, such as "BattleAxe".
    return {"Empowered", "Empowered + Mastery", "Merged weapon gains an additional combat effect."};
}

}  // namespace

std::string weapon_level_trait_name(std::string_view weapon_key, int level) {
    if (level <= 1) return {};
    auto t = level_trait_texts(weapon_key);
    // Levels above 3 read as 3. The description below has one text for levels 2 and 3, which names
    // both effects.
    return std::string(level >= 3 ? t.level3 : t.level2);
}

std::string weapon_level_trait_description(std::string_view weapon_key, int level) {
    if (level <= 1) return std::string(LEVEL_ONE_TRAIT_DESCRIPTION);
    return std::string(level_trait_texts(weapon_key).description);
}

}  // namespace game
