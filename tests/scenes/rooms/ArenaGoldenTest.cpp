// Golden pictures at 3x of a decorated arena, the generated LargeRoom2, under each floor theme:
// its pattern, its cover, decals, the theme's mark, torches with their glow and, past the first
// theme, its flag. The process-wide generator is seeded, so decals and marks keep their cells.
// QV_UPDATE_GOLDEN=1 rewrites them; a mismatch leaves the capture in the build folder for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Random.h"
#include "engine/render/Camera2D.h"
#include "scenes/rooms/DungeonRoom.h"
#include "sdl/SdlRenderer.h"
#include "support/GoldenPicture.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace {

const std::string kGoldenDir = std::string(QV_SOURCE_DIR) + "/tests/scenes/rooms/golden/";

TEST(ArenaGolden, ADecoratedArenaUnderEveryTheme) {
    for (int theme = 0; theme < 5; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        qvtest::RoomTestWorld w;  // resets the process's state, the generator's too
        eng::global_rng().set_seed(2604);
        game::SavedData::get().num_floor = theme * 3 + 1;
        auto node = eng::SceneRegistry::global().instance("scenes/rooms/LargeRoom2");
        auto* room = dynamic_cast<game::DungeonRoom*>(node.get());
        ASSERT_NE(room, nullptr);
        w.game_scene->add_child(std::move(node));
        w.game_scene->add_child_new<eng::Camera2D>("Camera")->position = room->get_minimap_world_rect().center();
        w.step(3);
        qvtest::expect_matches_golden(eng::capture_frame(*w.tree, 3), kGoldenDir,
                                      "arena_theme_" + std::to_string(theme) + ".png");
    }
}

}  // namespace
