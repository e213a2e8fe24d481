/*
 * Builds a tree of five rows, each a tinted floor strip with the sprites of one theme's kinds on
 * it. kHomes decides both the row a kind goes into and the answer of enemy_lineup_theme, so the
 * two agree. While building, the root collects a pointer to each sprite; from then on its _process
 * keeps one clock and switches them all to the same sequence at the same moment. The sprites
 * belong to their rows, and the root only points at them. Registration hands the registry a
 * builder under the scene's path.
 */
#include "EnemyLineup.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Node2D.h"
#include "engine/render/Texture.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyLook.h"
#include "scenes/ui/Theme.h"

namespace headless {

namespace {
using namespace eng;

// Home themes (0 Slime Warrens .. 4 Ancient Depths) of every kind.
struct HomeRow {
    std::string_view id;
    int theme;
};
// The size is spelled out and has to follow the rows: one row too many does not compile, while one
// too few leaves a last entry with an empty id and theme 0.
constexpr std::array<HomeRow, 63> kHomes = {{
    {"slime", 0}, {"blue_slime", 0}, {"green_slime", 0}, {"slimeball", 0}, {"acid_slime", 0},
    {"goblin", 0}, {"goblin_bomber", 0}, {"goblin_king", 0}, {"soldier", 0}, {"swordsman", 0},
    {"archer", 0}, {"flying_creature", 0}, {"armored_orc", 0}, {"mimic", 0}, {"slime_boss", 0},
    {"green_slime_boss", 0}, {"goblin_warlord_boss", 0},
    {"orc", 1}, {"elite_orc", 1}, {"orc_rider", 1}, {"lancer", 1}, {"werewolf", 1}, {"wolf", 1},
    {"bloodfang", 1}, {"warg", 1}, {"forest_bear", 1}, {"troll", 1}, {"gnoll_scout", 1},
    {"gnoll_brute", 1}, {"beast_shaman", 1}, {"minotaur_boss", 1}, {"dire_werewolf_boss", 1},
    {"skeleton", 2}, {"skeleton_archer", 2}, {"armored_skeleton", 2}, {"bone_warden", 2},
    {"greatsword_skeleton", 2}, {"knight", 2}, {"knight_templar", 2}, {"necromancer", 2},
    {"warlock", 2}, {"ghost", 2}, {"crypt_shade", 2}, {"stone_sentinel", 2}, {"stone_golem_boss", 2},
    {"grave_lich_boss", 2},
    {"priest", 3}, {"wizard", 3}, {"forest_wolf", 3}, {"forest_mushroom", 3}, {"sporeling", 3},
    {"gnoll_shaman", 3}, {"thorn_witch", 3}, {"forest_guardian_boss", 3}, {"thorn_dragon_boss", 3},
    {"armored_axeman", 4}, {"demon", 4}, {"abyss_reaver", 4}, {"dragon", 4}, {"centaur", 4},
    {"void_sentinel", 4}, {"cyclops_boss", 4}, {"abyss_demon_boss", 4},
}};

// Five rows of 54 px stack to 270, so the lineup covers 480 by 270.
constexpr float kRowHeight = 54.0f, kWidth = 480.0f, kGap = 3.0f;
constexpr std::array<const char*, 5> kSequences = {"idle", "move", "attack", "hurt", "dead"};
constexpr double kSequenceSeconds = 1.2;
// The rooms' floor tile in the tile set's eight columns.
constexpr int kFloorTile = 14;

// One theme's floor: the room floor tile repeated under the theme's tint.
class FloorStrip : public Node2D {
public:
    FloorStrip(std::string name, Color tint) : Node2D(std::move(name)), tint_(tint) {}
    void _draw() override {
        TextureRef tiles = load_texture("assets/tiles/dungeon.png");
        if (!tiles) return;
        const float t = 16;
        // The tiles are 16 px, so a 54 px strip takes three full rows and a last one cut to 6 px.
        // Source and target are cut alike, which keeps that last row from being squashed. Tile 14
        // lies in column 14 % 8 = 6 and row 14 / 8 = 1, so its region starts at (96, 16).
        for (float y = 0; y < kRowHeight; y += t)
            for (float x = 0; x < kWidth; x += t)
                draw_texture_rect_region(tiles, {{x, y}, {t, std::min(t, kRowHeight - y)}},
                                         {{kFloorTile % 8 * t, kFloorTile / 8 * t}, {t, std::min(t, kRowHeight - y)}},
                                         tint_);
    }

private:
    Color tint_;
};

// Plays every sprite's sequences in turn, all kinds in step.
class LineupRoot : public Node2D {
public:
    using Node2D::Node2D;
    std::vector<AnimatedSprite2D*> sprites;
    void _process(double delta) override {
        time_ += delta;
        // A round of five sequences lasts 6 s. At 2.5 s the quotient is 2.08, so step is 2 and the
        // sprites attack; at 6 s it is 5, which wraps to idle.
        int step = int(time_ / kSequenceSeconds) % int(kSequences.size());
        if (step == step_) return;
        step_ = step;
        for (auto* s : sprites) play(*s);
    }
    // A kind that lacks the wanted sequence idles through that step and so keeps time with the
    // others. build_lineup calls this too, while step_ is still 0, to start each sprite in idle;
    // the first switch then comes after 1.2 s.
    void play(AnimatedSprite2D& s) const {
        const auto& frames = s.get_sprite_frames();
        std::string want = kSequences[size_t(step_)];
        if (frames && !frames->has_animation(want)) want = "idle";
        s.play(want);
    }

private:
    double time_ = 0;
    int step_ = 0;
};

std::unique_ptr<Node> build_lineup() {
    auto root = std::make_unique<LineupRoot>("EnemyLineup");
    for (int theme = 0; theme < 5; ++theme) {
        auto* row = root->add_child_new<Node2D>("Theme" + std::to_string(theme));
        row->position = {0, theme * kRowHeight};
        row->add_child_new<FloorStrip>("Floor", game::theme::FLOOR_THEME_TINTS[size_t(theme)]);
        // The row's kinds, packed left to right by their drawn width.
        float x = kGap;
        for (const auto& home : kHomes) {
            if (home.theme != theme) continue;
            const game::EnemyArchetype* kind = nullptr;
            for (const auto& a : game::ENEMY_ARCHETYPES)
                if (a.id == home.id) kind = &a;
            // An id without an archetype is passed over before x moves, so it leaves no gap in the
            // row.
            if (!kind) continue;
            auto frames = game::EnemyLook::build_frames_for_kind(kind->id);
            auto* sprite = row->add_child_new<AnimatedSprite2D>(std::string(kind->id));
            sprite->set_sprite_frames(frames);
            sprite->scale = {kind->sprite_scale, kind->sprite_scale};
            sprite->modulate = kind->sprite_tint;
            // This width holds when there is no idle frame to measure.
            float w = 16;
            if (frames && frames->get_frame_count("idle") > 0)
                w = float(frames->get_frame_texture("idle", 0)->get_width()) * kind->sprite_scale;
            // Feet on the row's ground line, half the frame plus 4 px below the origin.
            sprite->position = {x + w / 2, kRowHeight - 8 - 4 * kind->sprite_scale};
            // x is the left edge of the next sprite, while position is a centre: from x = 3 a 32
            // px wide sprite is centred at 19, and the next one starts at 38.
            x += w + kGap;
            root->sprites.push_back(sprite);
            root->play(*sprite);
        }
    }
    return root;
}

}  // namespace

int enemy_lineup_theme(std::string_view id) {
    for (const auto& h : kHomes)
        if (h.id == id) return h.theme;
    // 0 is a real theme, so an unknown id needs a value outside the rows.
    return -1;
}

void register_enemy_lineup(eng::SceneRegistry& registry) {
    if (!registry.has(kEnemyLineupPath)) registry.add(kEnemyLineupPath, [] { return build_lineup(); });
}

}  // namespace headless
