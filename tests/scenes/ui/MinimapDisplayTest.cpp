// The minimap: which room is current, what is visited and shown, the fit of the floor into the
// display (on its recorded drawing), the floor label and the polling of the room container.
#include "scenes/ui/MinimapDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/CharacterBody2D.h"
#include "engine/render/Node2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/ui/Label.h"
#include "scenes/ui/Theme.h"
#include "support/TestWorld.h"

using eng::Rect2;
using eng::Vec2;
using game::MinimapDisplay;

namespace {

using Room = MinimapDisplay::Room;

TEST(MinimapRules, CurrentRoomPrefersAHoldingRoomThenTheNearestShownCentre) {
    const Rect2 a{{0, 0}, {100, 100}};
    const Rect2 b{{80, 0}, {100, 100}};  // overlaps a on x 80..100
    const Rect2 c{{0, 300}, {100, 100}};
    struct Case {
        const char* what;
        std::vector<Room> rooms;
        Vec2 pos;
        int want;
    };
    auto R = [](float x, float y, float w, float h, bool secret = false) { return Room{Rect2{{x, y}, {w, h}}, secret}; };
    const Room A{a}, B{b}, C{c}, SECRET_C{c, true}, NONE{};
    const Case cases[] = {
        {"inside", {A, C}, {50, 50}, 0},
        {"overlap: the nearer centre", {A, B}, {95, 50}, 1},
        {"overlap: the nearer centre, the other way", {A, B}, {85, 50}, 0},
        {"a holding room beats a nearer centre", {R(0, 0, 400, 400), R(401, 401, 10, 10)}, {390, 390}, 0},
        {"corridor: the nearest centre", {A, C}, {50, 240}, 1},
        {"left and top edges hold", {C, A}, {0, 0}, 1},
        {"right and bottom edges do not", {A, R(100, 100, 200, 200)}, {100, 100}, 1},
        {"ties keep the first", {R(0, 0, 10, 10), R(20, 0, 10, 10)}, {15, 5}, 0},
        {"a secret room is never the nearest", {SECRET_C, A}, {50, 230}, 1},
        {"a secret room holding the player wins", {SECRET_C, A}, {50, 350}, 0},
        {"rooms without an area are skipped", {NONE, R(40, 40, 0, 0), C}, {40, 40}, 2},
        {"nothing to choose", {NONE}, {0, 0}, -1},
    };
    for (const Case& t : cases) EXPECT_EQ(MinimapDisplay::pick_current_room(t.rooms, t.pos), t.want) << t.what;
}

TEST(MinimapRules, FitCentresTheBoundsWithOneScaleLessThePadding) {
    // 256 x 640 of world into 116 x 70 less 4 px each side: the height decides.
    const auto f = MinimapDisplay::fit({{0, -480}, {256, 640}}, {116, 70}, 4);
    EXPECT_FLOAT_EQ(f.scale, 62.0f / 640.0f);
    EXPECT_FLOAT_EQ(f.map({0, -480}).y, 4.0f);
    EXPECT_FLOAT_EQ(f.map({0, 160}).y, 66.0f);
    EXPECT_FLOAT_EQ(f.map({128, 0}).x, 58.0f);  // the middle of the bounds at the middle
    // A wide floor: the width decides; a control smaller than its padding still maps.
    EXPECT_FLOAT_EQ(MinimapDisplay::fit({{0, 0}, {1080, 10}}, {116, 70}, 4).scale, 0.1f);
    EXPECT_FLOAT_EQ(MinimapDisplay::fit({{0, 0}, {10, 10}}, {4, 4}, 4).scale, 0.1f);
}

TEST(MinimapRules, BoxesAreWidenedToFourByThreeAboutTheirCentre) {
    EXPECT_EQ(MinimapDisplay::widened_box({{10, 10}, {1, 1}}), Rect2({8.5f, 9.0f}, {4, 3}));
    EXPECT_EQ(MinimapDisplay::widened_box({{10, 10}, {20, 8}}), Rect2({10, 10}, {20, 8}));
}

TEST(MinimapRules, SecretRoomsByNodeNameOrSceneFile) {
    eng::Node2D plain("Room3"), named("SecretRoom_2"), late("RoomSecretRoom"), filed("Room");
    filed.set_scene_file_path("scenes/rooms/variety/SecretRoom");
    EXPECT_FALSE(MinimapDisplay::is_secret_room(&plain));
    EXPECT_TRUE(MinimapDisplay::is_secret_room(&named));
    EXPECT_FALSE(MinimapDisplay::is_secret_room(&late));  // the name must begin with it
    EXPECT_TRUE(MinimapDisplay::is_secret_room(&filed));
}

// A floor of plain rooms with tile layers, the player's body and the minimap layer.
class MinimapTest : public qvtest::WorldTest {
protected:
    void SetUp() override {
        use_tree();
        scene = use_plain_scene();
        rooms = scene->add_child_new<eng::Node2D>("Rooms");
    }
    // A room of 16 x 10 cells (256 x 160 px) with its top-left corner at `at`.
    eng::Node2D* add_room(Vec2 at, const std::string& name = "Room") {
        auto room = std::make_unique<eng::Node2D>(name);
        room->position = at;
        auto* map = room->add_child_new<eng::TileMap>("TileMap");
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 10; ++y) map->set_cell(0, {x, y}, 0);
        return static_cast<eng::Node2D*>(rooms->add_child(std::move(room)));
    }
    MinimapDisplay* add_minimap() {
        layer = scene->add_child(game::make_minimap_layer());
        return layer->get_node_as<MinimapDisplay>("MinimapDisplay");
    }
    std::string floor_label() const { return layer->get_node_as<eng::Label>("FloorLabel")->get_text(); }

    // The recorded drawing: texts, and whether some vertex of a colour lies at a point.
    static std::vector<std::string> texts(MinimapDisplay& d) {
        d.update_drawing();
        std::vector<std::string> out;
        for (const auto& c : d.commands())
            if (c.kind == eng::CanvasCommand::Kind::Text) out.push_back(d.text_bytes().substr(c.first, c.count));
        return out;
    }
    static bool has_vertex(MinimapDisplay& d, Vec2 at, eng::Color color) {
        d.update_drawing();
        for (const auto& v : d.vertices())
            if ((v.pos - at).length() < 0.01f && v.color == color) return true;
        return false;
    }
    static int vertices_of(MinimapDisplay& d, eng::Color color) {
        d.update_drawing();
        int n = 0;
        for (const auto& v : d.vertices()) n += v.color == color ? 1 : 0;
        return n;
    }

    eng::Node2D* scene = nullptr;
    eng::Node2D* rooms = nullptr;
    eng::Node* layer = nullptr;
};

TEST_F(MinimapTest, SaysMappingUntilARoomExistsAndWritesTheFloorOnTheFirstFrame) {
    sd().num_floor = 0;
    MinimapDisplay* map = add_minimap();
    EXPECT_EQ(floor_label(), "");  // not at set-up
    EXPECT_EQ(texts(*map), std::vector<std::string>{"mapping\u2026"});
    frame();
    EXPECT_EQ(floor_label(), "FLOOR 1");  // floor 0 reads as 1

    // A room added shows within one frame, though the refresh is not due.
    add_room({0, 0});
    frame();
    EXPECT_EQ(map->room_list().size(), 1u);
    EXPECT_TRUE(texts(*map).empty());
}

TEST_F(MinimapTest, ThreeRoomsAreThreeBoxesLinkedByTwoLinesFittedInsideThePadding) {
    eng::Node2D* a = add_room({0, 0});
    add_room({0, -240});
    add_room({0, -480});
    add_player_body({128, 80});
    MinimapDisplay* map = add_minimap();
    frame();
    ASSERT_EQ(map->current_room(), a);

    // Bounds 256 x 640 at (0, -480): scale 62 / 640, offset (45.6, 50.5).
    const float s = 62.0f / 640.0f;
    const Vec2 offset{(116.0f - 256.0f * s) / 2.0f, 4.0f + 480.0f * s};
    auto mapped = [&](Vec2 w) { return w * s + offset; };
    using namespace game::theme;
    EXPECT_TRUE(has_vertex(*map, mapped({0, 0}), MINIMAP_CURRENT_FILL));
    EXPECT_TRUE(has_vertex(*map, mapped({256, 160}), MINIMAP_CURRENT_FILL));
    EXPECT_TRUE(has_vertex(*map, mapped({0, -240}), MINIMAP_UNVISITED_FILL));
    EXPECT_TRUE(has_vertex(*map, mapped({256, -320}), MINIMAP_UNVISITED_FILL));
    EXPECT_TRUE(has_vertex(*map, mapped({0, -480}), MINIMAP_UNVISITED_FILL));
    EXPECT_EQ(mapped({0, -480}).y, 4.0f);   // the top room's top edge on the padding
    EXPECT_EQ(mapped({0, 160}).y, 66.0f);   // the spawn room's bottom edge on the padding
    EXPECT_GT(vertices_of(*map, MINIMAP_CURRENT_DOT), 0);
    EXPECT_GT(vertices_of(*map, MINIMAP_CURRENT_EDGE), 0);
    const int per_line = vertices_of(*map, MINIMAP_LINK) / 2;
    EXPECT_GT(per_line, 0);
    EXPECT_EQ(vertices_of(*map, MINIMAP_LINK), 2 * per_line);
}

TEST_F(MinimapTest, TheCorridorTurnsTheNextRoomCurrentAndVisitedOnlyGrowsWhileHidden) {
    eng::Node2D* a = add_room({0, 0});
    eng::Node2D* b = add_room({0, -240});
    eng::Node2D* c = add_room({0, -480});
    eng::CharacterBody2D* body = add_player_body({128, 80});
    MinimapDisplay* map = add_minimap();
    frame();
    EXPECT_EQ(map->current_room(), a);

    body->position = {128, -55};  // up the corridor, outside both rooms, nearer the next one
    frame();
    EXPECT_EQ(map->current_room(), b);
    EXPECT_TRUE(map->is_visited(a));
    EXPECT_TRUE(map->is_visited(b));
    EXPECT_FALSE(map->is_visited(c));
    const float s = 62.0f / 640.0f;
    const Vec2 spawn_corner = Vec2{(116.0f - 256.0f * s) / 2.0f, 4.0f + 480.0f * s};
    EXPECT_TRUE(has_vertex(*map, spawn_corner, game::theme::MINIMAP_VISITED_FILL));  // the spawn room, left

    body->position = {128, 80};
    frame();
    EXPECT_EQ(map->current_room(), a);
    EXPECT_TRUE(map->is_visited(b));  // and it stays visited
}

TEST_F(MinimapTest, SecretRoomStaysOffTheMapUntilItHasBeenCurrent) {
    add_room({0, 0});
    eng::Node2D* secret = add_room({300, 0}, "SecretRoom_1");
    eng::CharacterBody2D* body = add_player_body({400, -60});  // nearer the secret room's centre
    MinimapDisplay* map = add_minimap();
    frame();
    EXPECT_NE(map->current_room(), secret);
    EXPECT_FALSE(map->room_visible_on_map(secret));
    // Out of the bounds too: the one shown room fills the map's height.
    const float s = 62.0f / 160.0f;
    EXPECT_TRUE(has_vertex(*map, Vec2{(116.0f - 256.0f * s) / 2.0f, 4.0f}, game::theme::MINIMAP_CURRENT_FILL));

    body->position = {400, 80};  // inside it
    frame();
    EXPECT_EQ(map->current_room(), secret);
    body->position = {100, 80};
    frame();
    EXPECT_TRUE(map->room_visible_on_map(secret));  // visited: it stays
}

TEST_F(MinimapTest, LooksUpAPlayerThatArrivesLater) {
    eng::Node2D* a = add_room({0, 0});
    MinimapDisplay* map = add_minimap();
    frame();
    EXPECT_EQ(map->current_room(), nullptr);
    add_player_body({10, 10});
    frame();
    EXPECT_EQ(map->current_room(), a);
}

}  // namespace
