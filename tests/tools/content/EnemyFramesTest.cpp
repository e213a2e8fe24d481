// The enemy frame folders as the game reads them: a canvas by size class, every sequence numbered
// from 00 without gaps, the sequences and counts each kind plays, a portrait in every folder, a
// figure framed for its health bar, and no two kinds of one class sharing a silhouette.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every enemy folder (the borrowers use these too) and its canvas in pixels.
struct FolderRow {
    const char* folder;
    int size;
};
constexpr FolderRow kFolders[] = {
    {"archer", 24},
    {"armored_axeman", 24},
    {"armored_orc", 24},
    {"armored_skeleton", 24},
    {"blue_slime", 16},
    {"centaur", 32},
    {"cyclops_boss", 48},
    {"demon", 24},
    {"dragon", 32},
    {"elite_orc", 24},
    {"flying_creature", 16},
    {"forest_bear", 32},
    {"forest_guardian_boss", 48},
    {"forest_mushroom", 16},
    {"forest_wolf", 16},
    {"ghost", 16},
    {"gnoll_brute", 24},
    {"gnoll_scout", 16},
    {"gnoll_shaman", 24},
    {"goblin", 16},
    {"goblin_king", 24},
    {"greatsword_skeleton", 24},
    {"green_slime", 16},
    {"green_slime_boss", 48},
    {"knight", 24},
    {"knight_templar", 24},
    {"lancer", 24},
    {"mimic", 24},
    {"minotaur_boss", 48},
    {"necromancer", 24},
    {"orc", 24},
    {"orc_rider", 32},
    {"priest", 24},
    {"skeleton", 16},
    {"skeleton_archer", 24},
    {"slime", 16},
    {"slime_boss", 48},
    {"slimeball", 16},
    {"soldier", 24},
    {"stone_golem_boss", 48},
    {"stone_sentinel", 32},
    {"swordsman", 24},
    {"troll", 32},
    {"warg", 24},
    {"warlock", 24},
    {"werewolf", 24},
    {"wizard", 24},
    {"wolf", 16},
};

// Kinds that show no attack frames: the stone enemies squash instead.
bool has_attack(const std::string& folder) { return folder != "stone_sentinel" && folder != "stone_golem_boss"; }

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool opaque(int x, int y) const { return px[size_t((y * w + x) * 4 + 3)] > 0; }
};

fs::path folder_path(const std::string& folder) {
    return fs::path(QV_BINARY_DIR) / "generated-assets/assets/sprites/enemies" / folder;
}

bool load(const fs::path& file, Picture& p) {
    int c = 0;
    unsigned char* d = stbi_load(file.string().c_str(), &p.w, &p.h, &c, 4);
    if (!d) return false;
    p.px.assign(d, d + size_t(p.w) * size_t(p.h) * 4);
    stbi_image_free(d);
    return true;
}

// Sequence name to the frame numbers present.
std::map<std::string, std::vector<int>> sequences(const std::string& folder) {
    std::map<std::string, std::vector<int>> out;
    static const std::regex frame(R"(([a-z]+)_([0-9]{2})\.png)");
    for (auto& e : fs::directory_iterator(folder_path(folder))) {
        std::smatch m;
        std::string name = e.path().filename().string();
        if (std::regex_match(name, m, frame)) out[m[1]].push_back(std::stoi(m[2]));
    }
    for (auto& [_, n] : out) std::sort(n.begin(), n.end());
    return out;
}

}  // namespace

TEST(EnemyFrames, FoldersHoldNumberedSequencesOnTheirClassCanvas) {
    const std::map<std::string, std::pair<int, int>> counts = {
        {"idle", {4, 4}}, {"move", {6, 6}}, {"hurt", {2, 2}}, {"dead", {6, 8}}, {"attack", {4, 6}}};
    for (const auto& row : kFolders) {
        SCOPED_TRACE(row.folder);
        ASSERT_TRUE(fs::is_directory(folder_path(row.folder)));
        auto seqs = sequences(row.folder);
        for (auto& [name, range] : counts) {
            if (name == "attack" && !has_attack(row.folder)) {
                EXPECT_EQ(seqs.count(name), 0u) << "the stone kinds squash instead of attacking";
                continue;
            }
            ASSERT_EQ(seqs.count(name), 1u) << name;
            int n = int(seqs[name].size());
            EXPECT_GE(n, range.first) << name;
            EXPECT_LE(n, range.second) << name;
        }
        for (auto& [name, numbers] : seqs) {
            // The game stops at the first missing number: a file past a gap would never show.
            for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], int(i)) << name << " has a gap";
            for (int n : numbers) {
                char file[64];
                std::snprintf(file, sizeof file, "%s_%02d.png", name.c_str(), n);
                Picture p;
                ASSERT_TRUE(load(folder_path(row.folder) / file, p)) << file;
                EXPECT_EQ(p.w, row.size) << file;
                EXPECT_EQ(p.h, row.size) << file;
            }
        }
        Picture portrait;
        ASSERT_TRUE(load(folder_path(row.folder) / "portrait.png", portrait)) << "portrait";
        EXPECT_EQ(portrait.w, 32);
        EXPECT_EQ(portrait.h, 32);
    }
}

// The health bar floats a fixed height over the frame's top: the figure reaches within one row of
// it, and its feet stand on the ground marker's middle, half the frame plus 4 px down.
TEST(EnemyFrames, IdleFiguresFillTheirFrameForTheHealthBar) {
    for (const auto& row : kFolders) {
        SCOPED_TRACE(row.folder);
        Picture p;
        ASSERT_TRUE(load(folder_path(row.folder) / "idle_00.png", p));
        int top = p.h, bottom = -1;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.opaque(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_LE(top, 1) << "at most one clear row above the head";
        EXPECT_GE(bottom, p.h / 2 + 2) << "the feet reach the ground marker";
    }
}

// Two kinds of one size class must differ in shape, not only in colour: their first idle frames'
// masks overlap by at most 85 % (intersection over union).
TEST(EnemyFrames, KindsOfOneClassHaveTheirOwnSilhouette) {
    std::map<int, std::vector<std::pair<std::string, Picture>>> by_class;
    for (const auto& row : kFolders) {
        Picture p;
        ASSERT_TRUE(load(folder_path(row.folder) / "idle_00.png", p)) << row.folder;
        by_class[row.size].push_back({row.folder, p});
    }
    for (auto& [size, kinds] : by_class)
        for (size_t a = 0; a < kinds.size(); ++a)
            for (size_t b = a + 1; b < kinds.size(); ++b) {
                const Picture &p = kinds[a].second, &q = kinds[b].second;
                int both = 0, either = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        both += p.opaque(x, y) && q.opaque(x, y);
                        either += p.opaque(x, y) || q.opaque(x, y);
                    }
                EXPECT_LE(double(both) / std::max(1, either), 0.85) << kinds[a].first << " and " << kinds[b].first;
            }
}
