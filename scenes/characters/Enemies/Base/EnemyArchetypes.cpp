/*
 * Answers lookups by enemy id with linear searches of the constant tables, and builds names and
 * scene paths from the id's own text. An id outside the tables is no error: it counts as an
 * ordinary enemy, uses itself as its frame folder and gets its words as display name.
 */
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"

#include <cctype>

namespace game {

const EnemyArchetype* find_archetype(std::string_view id) {
    for (const auto& a : ENEMY_ARCHETYPES)
        if (a.id == id) return &a;
    return nullptr;
}

bool is_boss_kind(std::string_view id) {
    const EnemyArchetype* a = find_archetype(id);
    return a && !a->boss_name.empty();
}

// For a kind that borrows nothing, the result views the caller's own characters, so it must not
// outlive the string passed in.
std::string_view visual_kind(std::string_view id) {
    for (const auto& v : BOSS_VISUAL_KINDS)
        if (v.id == id) return v.folder;
    return id;
}

std::string_view boss_display_name(std::string_view id) {
    const EnemyArchetype* a = find_archetype(id);
    return a ? a->boss_name : std::string_view{};
}

std::string kind_display_name(std::string_view id) {
    if (const EnemyArchetype* a = find_archetype(id)) return std::string(a->display_name);
    return id_words(id);
}

std::string pascal_case(std::string_view id) {
    std::string out;
    out.reserve(id.size());
    bool upper = true;
    for (char c : id) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char matters, since `toupper` is undefined for negative char
        // values.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::string snake_case(std::string_view base_name) {
    std::string out;
    out.reserve(base_name.size() + 4);
    for (size_t i = 0; i < base_name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(base_name[i]);
        // Looks at the original letter before this one, so runs of capitals and capitals after a
        // digit get no underscore: "Orc2Boss" gives "orc2boss".
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(base_name[i - 1]))) out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string id_words(std::string_view id) {
    std::string out;
    out.reserve(id.size());
    bool start = true;
    for (char c : id) {
        if (c == '_') {
            out += ' ';
            start = true;
            continue;
        }
        out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return out;
}

std::string enemy_scene_path(std::string_view id) {
    const std::string name = pascal_case(id);
    // "cyclops_boss" gives "scenes/characters/Enemies/Bosses/CyclopsBoss/CyclopsBoss", while
    // "goblin" and unknown ids skip the "Bosses/" part.
    const bool beside = !is_boss_kind(id) || id == "slime_boss" || id == "green_slime_boss";
    return std::string("scenes/characters/Enemies/") + (beside ? "" : "Bosses/") + name + "/" + name;
}

}  // namespace game
