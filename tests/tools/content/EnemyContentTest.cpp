// The enemy content as the scene table uses it: every kind builds its sequences from its own or its
// borrowed folder (never the goblin's fallback), and the kinds that borrow a folder are told apart
// by their sprite's tint, the alternate bosses also by their doubled scale.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/io/Resources.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyLook.h"

namespace {

class EnemyContent : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::resource_roots();
        eng::set_resource_roots(
            {std::string(QV_SOURCE_DIR) + "/assets", std::string(QV_BINARY_DIR) + "/generated-assets"});
    }
    void TearDown() override { eng::set_resource_roots(saved_); }
    std::vector<std::string> saved_;
};

bool no_attack(std::string_view id) {
    return id == "stone_sentinel" || id == "void_sentinel" || id == "stone_golem_boss";
}

}  // namespace

TEST_F(EnemyContent, EveryKindBuildsItsSequencesFromItsOwnOrBorrowedFolder) {
    for (const auto& kind : game::ENEMY_ARCHETYPES) {
        SCOPED_TRACE(std::string(kind.id));
        std::string folder(kind.folder.empty() ? kind.id : kind.folder);
        EXPECT_FALSE(game::EnemyLook::find_animation_source(kind.id, game::ENEMY_ANIMATIONS[0]).empty())
            << "no idle frames of its own: the goblin's would show";
        auto frames = game::EnemyLook::build_frames_for_kind(kind.id);
        ASSERT_TRUE(frames);
        for (const char* anim : {"idle", "move", "hurt", "dead"}) {
            EXPECT_GT(frames->get_frame_count(anim), 0) << anim;
            // Each sequence from its own source, not a stand-in from the list of fallbacks.
            EXPECT_TRUE(eng::resource_exists(game::EnemyLook::frame_path(folder, anim, 0))) << anim;
        }
        EXPECT_EQ(frames->get_frame_count("attack") > 0, !no_attack(kind.id));
    }
}

TEST_F(EnemyContent, BorrowersAreToldApartByTintAndTheAlternatesByScale) {
    std::map<std::string, std::vector<const game::EnemyArchetype*>> by_folder;
    for (const auto& kind : game::ENEMY_ARCHETYPES)
        by_folder[std::string(kind.folder.empty() ? kind.id : kind.folder)].push_back(&kind);
    int borrowers = 0;
    for (const auto& kind : game::ENEMY_ARCHETYPES) {
        SCOPED_TRACE(std::string(kind.id));
        bool borrows = !kind.folder.empty(), boss = !kind.boss_name.empty();
        borrowers += borrows;
        EXPECT_EQ(kind.sprite_scale, borrows && boss ? 2.0f : 1.0f);
        if (!borrows) EXPECT_EQ(kind.sprite_tint, game::archetype_detail::kPlain);
    }
    EXPECT_EQ(borrowers, 15);
    for (const auto& [folder, kinds] : by_folder)
        for (size_t a = 0; a < kinds.size(); ++a)
            for (size_t b = a + 1; b < kinds.size(); ++b)
                EXPECT_NE(kinds[a]->sprite_tint, kinds[b]->sprite_tint)
                    << kinds[a]->id << " and " << kinds[b]->id << " share the folder " << folder;
}
