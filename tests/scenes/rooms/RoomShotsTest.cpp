// With QV_ROOM_SHOTS set to a folder, writes a picture of every room map under every floor theme
// (room_<theme>_<name>.png) for a look at the maps; without it the test only builds the rooms.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera2D.h"
#include "scenes/rooms/DungeonRoom.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "src/misc/Rooms.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace {

TEST(RoomShots, EveryRoomUnderEveryTheme) {
    const char* out = std::getenv("QV_ROOM_SHOTS");
    if (out) eng::install_sdl_fonts();
    for (int theme = 0; theme < 5; ++theme) {
        for (const std::string& path : game::room_scene_paths()) {
            qvtest::RoomTestWorld w;
            game::SavedData::get().num_floor = theme * 3 + 1;
            auto node = eng::SceneRegistry::global().instance(path);
            auto* room = dynamic_cast<game::DungeonRoom*>(node.get());
            ASSERT_NE(room, nullptr) << path;
            w.game_scene->add_child(std::move(node));
            auto* cam = w.game_scene->add_child_new<eng::Camera2D>("Camera");
            cam->position = room->get_minimap_world_rect().center();
            w.step(2);
            EXPECT_EQ(room->theme_index(), theme);
            if (!out) continue;
            std::string name = path.substr(path.rfind('/') + 1);
            EXPECT_TRUE(eng::capture_frame_png(
                *w.tree, 1, std::string(out) + "/room_" + std::to_string(theme) + "_" + name + ".png"));
        }
    }
}

TEST(RoomShots, ACorridorEvent) {
    const char* out = std::getenv("QV_ROOM_SHOTS");
    if (!out) GTEST_SKIP() << "pictures only on request";
    eng::install_sdl_fonts();
    for (int64_t seed = 1; seed < 200; ++seed) {
        qvtest::RoomTestWorld w;
        game::SavedData::get().floor_seed = seed;
        auto rooms = std::make_unique<game::Rooms>();
        game::Rooms* r = rooms.get();
        w.game_scene->add_child(std::move(rooms));
        if (!r->corridor_event_spawned()) continue;
        for (auto& c : r->children())
            if (auto* e = dynamic_cast<eng::Node2D*>(c->get_node("CorridorEvent"))) {
                auto* cam = w.game_scene->add_child_new<eng::Camera2D>("Camera");
                cam->position = e->get_global_position();
                w.add_player(e->get_global_position() + eng::Vec2{0, 20});
                w.step(2);
                EXPECT_TRUE(eng::capture_frame_png(*w.tree, 3, std::string(out) + "/corridor_event.png"));
                return;
            }
    }
    FAIL() << "no floor with a corridor event";
}

}  // namespace
