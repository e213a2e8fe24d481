#pragma once
// The written words of the field guide and the codex, all in GuideProse.cpp: for each of the 63
// enemy kinds a one-sentence description and its combat advice, the ten codex page bodies, the
// two dungeon items' descriptions and the sentence of each kind of item's source.
//
// Forms the pages rely on: a description is one sentence of 35 to 100 characters; advice is one
// to three sentences of 30 to 125 characters in all; a codex body is one paragraph of two or
// three sentences, 160 to 300 characters.
#include <array>
#include <string_view>

namespace game::guide {

struct EnemyNotes {
    std::string_view id;
    std::string_view info;
    std::string_view tip;
};
// In field-guide order (FIELD_GUIDE_IDS).
extern const std::array<EnemyNotes, 63> FIELD_GUIDE;

struct CodexBody {
    std::string_view id;
    std::string_view body;
};
// In codex order (LORE_PAGES).
extern const std::array<CodexBody, 10> CODEX_BODIES;

extern const std::string_view SILVER_KEY_DESCRIPTION;
extern const std::string_view LORE_SCROLL_DESCRIPTION;

// Where each kind of item is found: weapon, potion, material, relic, silver_key, lore_scroll.
struct SourceLine {
    std::string_view kind;
    std::string_view sentence;
};
extern const std::array<SourceLine, 6> ITEM_SOURCES;

// The notes of an enemy id, or null; the body of a codex page, or "".
const EnemyNotes* find_enemy_notes(std::string_view enemy_id);
std::string_view codex_body(std::string_view lore_id);

}  // namespace game::guide
