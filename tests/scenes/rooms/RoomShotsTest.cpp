// With QV_ROOM_SHOTS set to a folder, writes a picture of every room map under every floor theme
// (room_<theme>_<name>.png) and of a corridor event for a look at them; without it the tests only
// build the rooms and check the event.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera2D.h"
#include "engine/ui/Label.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "scenes/rooms/variety/RunInteractableTables.h"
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

// The first generated floor that holds a corridor event: the event stands in its corridor as a
// run event, and a player walking up to it sees its prompt. With QV_ROOM_SHOTS set, a picture of it
// (corridor_event.png).
TEST(RoomShots, ACorridorEvent) {
    const char* out = std::getenv("QV_ROOM_SHOTS");
    eng::install_sdl_fonts();
    for (int64_t seed = 1; seed < 200; ++seed) {
        qvtest::RoomTestWorld w;
        game::SavedData::get().floor_seed = seed;
        auto rooms = std::make_unique<game::Rooms>();
        game::Rooms* r = rooms.get();
        w.game_scene->add_child(std::move(rooms));
        if (!r->corridor_event_spawned()) continue;
        for (auto& c : r->children())
            if (auto* e = dynamic_cast<game::RunInteractable*>(c->get_node("CorridorEvent"))) {
                auto* cam = w.game_scene->add_child_new<eng::Camera2D>("Camera");
                cam->position = e->get_global_position();
                w.add_player(e->get_global_position() + eng::Vec2{0, 20});
                w.step(2);
                EXPECT_NE(game::find_run_event_kind(e->event_kind()), nullptr) << e->event_kind();
                EXPECT_TRUE(e->is_prompt_visible()) << "seed " << seed;
                EXPECT_EQ(e->prompt()->get_text().rfind("E - ", 0), 0u) << e->prompt()->get_text();
                if (out) EXPECT_TRUE(eng::capture_frame_png(*w.tree, 3, std::string(out) + "/corridor_event.png"));
                return;
            }
    }
    FAIL() << "no floor with a corridor event";
}

}  // namespace
