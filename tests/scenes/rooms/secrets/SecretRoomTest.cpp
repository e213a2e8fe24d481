// The secret alcove itself: its two shipped scenes (a Tiled map each, built into a SecretRoom),
// their markers, and the look `configure` gives it for a secret kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/render/Line2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/secrets/SecretAlcoveScenes.h"
#include "scenes/rooms/secrets/SecretRoom.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using namespace game::secrets;
using eng::Vec2;
using eng::Vec2i;

namespace {

// Builds the registered scene and hands it over as its concrete type. A root that is not a
// SecretRoom gives null, and the node is then destroyed with `node`, so callers assert on the
// result before using it.
std::unique_ptr<SecretRoom> instance(const char* scene) {
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(scene);
    auto* room = dynamic_cast<SecretRoom*>(node.get());
    if (!room) return nullptr;
    // Ownership moves only after the cast has succeeded. Without the release both unique_ptrs
    // would delete the same node.
    node.release();
    return std::unique_ptr<SecretRoom>(room);
}

TEST(SecretAlcoveScenes, BothOpenTowardPlusXFromTheMiddleOfTheirDoorway) {
    qvtest::RoomTestWorld w;
    struct Case {
        const char* scene;
        std::set<std::string> markers;
    };
    const Case cases[] = {
        {SECRET_ROOM_SCENE, {"ShrineMarker", "CacheMarker", "LoreMarker", "MimicMarker"}},
        {GUARDIAN_ROOM_SCENE, {"GuardianMarker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::unique_ptr<SecretRoom> alcove = instance(c.scene);
        ASSERT_NE(alcove, nullptr);
        auto* tiles = dynamic_cast<eng::TileMap*>(alcove->get_node("TileMap"));
        ASSERT_NE(tiles, nullptr);
        // Takes a point in the alcove's own coordinates. The map sits at an offset inside the
        // alcove, so its position comes off before the lookup and is added back when going from
        // cell to point.
        auto cell_at = [&](Vec2 p) { return tiles->local_to_map(p - tiles->position); };
        // A cell without tile data counts as not solid, the same answer a floor tile gives.
        auto solid = [&](Vec2i cell) {
            const eng::TileData* d = tiles->get_cell_tile_data(0, cell);
            return d && d->has_collision(0);
        };
        // The source id must be checked as well: an empty cell is not solid either, so without it
        // a hole in the map would pass as floor.
        auto floor = [&](Vec2i cell) { return tiles->get_cell_source_id(0, cell) >= 0 && !solid(cell); };
        // The doorway's three cells are floor, the origin on the middle one's centre.
        EXPECT_EQ(cell_at({0, 0}), Vec2i(0, 0));
        // The cell lookup accepts any point inside cell (0, 0); this exact comparison pins the
        // origin to its centre.
        EXPECT_EQ(tiles->map_to_local({0, 0}) + tiles->position, Vec2(0, 0));
        for (int y = -1; y <= 1; ++y) EXPECT_TRUE(floor({0, y})) << y;
        // Walled on its far sides; nothing outside three cells deep and two rows either side.
        for (int x = 1; x <= 3; ++x) EXPECT_TRUE(solid({x, -2}) && solid({x, 2})) << x;
        // With rows -2 and 2 checked above, this closes the column x = 3 from corner to corner,
        // leaving x = 0 as the open side.
        for (int y = -1; y <= 1; ++y) EXPECT_TRUE(solid({3, y})) << y;
        // The lower bound of 0 matters as much as the depth: a tile at x = -1 would lie on the far
        // side of the doorway, over whatever the alcove is attached to.
        for (Vec2i cell : tiles->get_used_cells(0)) {
            EXPECT_GE(cell.x, 0);
            EXPECT_LE(cell.x, ALCOVE_DEPTH_CELLS);
            EXPECT_LE(std::abs(cell.y), ALCOVE_HALF_ROWS);
        }
        // Its markers stand on its floor.
        for (const std::string& name : c.markers) {
            auto* m = dynamic_cast<eng::Node2D*>(alcove->get_node(name));
            ASSERT_NE(m, nullptr) << name;
            EXPECT_TRUE(floor(cell_at(m->position))) << name;
            // The floor check alone would accept a marker standing in the doorway, because cell
            // (0, 0) is floor too.
            EXPECT_GT(m->position.x, 8.0f) << name << " lies inside, past the doorway";
        }
        // One rectangle gives the filled accent and its rim.
        auto* accent = dynamic_cast<eng::Polygon2D*>(alcove->get_node("Accent"));
        auto* rim = dynamic_cast<eng::Line2D*>(alcove->get_node("AccentRim"));
        ASSERT_NE(accent, nullptr);
        ASSERT_NE(rim, nullptr);
        // The points are compared in order, so moving a corner of one shape in the scene means
        // moving it in the other. The rim's last edge comes from its closed flag.
        EXPECT_EQ(accent->get_polygon(), rim->get_points());
        EXPECT_TRUE(rim->is_closed());
    }
}

TEST(SecretRoom, MarkersByKindWithNoFallback) {
    qvtest::RoomTestWorld w;
    std::unique_ptr<SecretRoom> alcove = instance(SECRET_ROOM_SCENE);
    ASSERT_NE(alcove, nullptr);
    const std::pair<const char*, const char*> kinds[] = {
        {"blood_shrine", "ShrineMarker"}, {"fortune_shrine", "ShrineMarker"}, {"chaos_shrine", "ShrineMarker"},
        {"treasure_choice", "CacheMarker"}, {"lore", "LoreMarker"},         {"mimic", "MimicMarker"},
    };
    // The nodes are compared by pointer, so the three shrine kinds have to share the very same
    // marker.
    for (auto [kind, marker] : kinds) EXPECT_EQ(alcove->get_content_marker_for(kind), alcove->get_node(marker)) << kind;
    // The secret room has no guardian marker; an unknown kind asks for "ContentMarker".
    EXPECT_EQ(alcove->get_content_marker_for("guardian"), nullptr);
    // Null here only because the scene has no node called "ContentMarker" yet.
    EXPECT_EQ(alcove->get_content_marker_for("other"), nullptr);
    // Added after the first lookups so that the same two calls can be compared before and after.
    // The unknown kind now finds the node, which shows that the earlier null was not remembered,
    // while the known kind "guardian" still insists on its own marker.
    alcove->add_child_new<eng::Node2D>("ContentMarker");
    EXPECT_EQ(alcove->get_content_marker_for("guardian"), nullptr) << "no fallback";
    EXPECT_EQ(alcove->get_content_marker_for("other"), alcove->get_node("ContentMarker"));
}

TEST(SecretRoom, ConfigureTintsTheAlcoveAndStandsTheKindsProps) {
    qvtest::RoomTestWorld w;
    // The scene takes ownership and the raw pointer stays usable while the alcove is in it. It has
    // to be in the tree here because a later frame must free the props that each new configure
    // replaces.
    auto* alcove = dynamic_cast<SecretRoom*>(w.game_scene->add_child(instance(SECRET_ROOM_SCENE)));
    ASSERT_NE(alcove, nullptr);
    const eng::Color accent{0.94f, 0.34f, 0.34f, 1.0f};
    // k(x) = 0.78 + 0.8 x within [0.82, 1]: 0.0 -> 0.82, 0.1 -> 0.86, 0.5 -> 1.
    alcove->configure("blood_shrine", {0.0f, 0.1f, 0.5f, 1.0f}, accent);
    auto* tiles = dynamic_cast<eng::TileMap*>(alcove->get_node("TileMap"));
    // Before limiting, the channels come to 0.78, 0.86 and 1.18, so red tests the lower limit,
    // green the sloped part and blue the upper limit.
    EXPECT_NEAR(tiles->modulate.r, 0.82f, 1e-5f);
    EXPECT_NEAR(tiles->modulate.g, 0.86f, 1e-5f);
    EXPECT_NEAR(tiles->modulate.b, 1.0f, 1e-5f);
    // Only the alpha differs from the accent passed in; the rim gets twice the opacity of the
    // fill.
    EXPECT_EQ(dynamic_cast<eng::Polygon2D*>(alcove->get_node("Accent"))->get_color(), accent.with_alpha(0.14f));
    EXPECT_EQ(dynamic_cast<eng::Line2D*>(alcove->get_node("AccentRim"))->get_default_color(), accent.with_alpha(0.28f));

    // The props are listed in child order, since the loop below compares them index by index. Each
    // name is the beginning of the node's name.
    struct Case {
        const char* kind;
        std::vector<std::pair<std::string, Vec2>> props;
    };
    const Case cases[] = {
        {"lore", {{"Pillar", {30, -23}}, {"Pillar", {30, 23}}, {"Bones", {24, 0}}}},
        {"blood_shrine", {{"Skull", {24, -18}}, {"Bones", {26, 19}}}},
        {"chaos_shrine", {{"Skull", {24, -18}}, {"Bones", {26, 19}}}},
        {"guardian", {{"Pillar", {27, -23}}, {"Pillar", {27, 23}}}},
        {"mimic", {{"Bones", {26, -21}}, {"Skull", {29, 19}}}},
        {"fortune_shrine", {{"Pillar", {31, -24}}, {"Pillar", {31, 24}}}},
        {"treasure_choice", {{"Pillar", {31, -24}}, {"Pillar", {31, 24}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One alcove is configured again for each kind, so every pass also checks that the new
        // props replace those of the pass before.
        alcove->configure(c.kind, ALCOVE_FLOOR_COLORS[0], accent);
        eng::Node2D* props = alcove->theme_props();
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->z_index, 1);
        ASSERT_EQ(props->children().size(), c.props.size());
        for (size_t i = 0; i < c.props.size(); ++i) {
            auto* p = dynamic_cast<eng::Node2D*>(props->children()[i].get());
            // Comparing only the beginning leaves room for a suffix that tells two pillars under
            // one parent apart.
            EXPECT_EQ(p->get_name().substr(0, c.props[i].first.size()), c.props[i].first);
            EXPECT_EQ(p->position, c.props[i].second);
        }
        EXPECT_EQ(dynamic_cast<eng::Polygon2D*>(alcove->get_node("Accent"))->get_color().a,
                  std::string(c.kind) == "blood_shrine" ? 0.14f : 0.1f);
        w.frame();  // the earlier group is freed
        int groups = 0;
        // A match at position 0 adds 1, anything else 0. Counting by prefix also catches a
        // leftover group whose name has a suffix.
        for (auto& child : alcove->children()) groups += child->get_name().rfind("ThemeProps", 0) == 0;
        EXPECT_EQ(groups, 1);
    }
    // A pillar's colour leans a little toward the accent; the decals take the grey tint.
    alcove->configure("lore", ALCOVE_FLOOR_COLORS[0], accent);
    // For "lore" the children are pillar, pillar, bones, so index 0 is a polygon and index 2 a
    // sprite.
    auto* pillar = dynamic_cast<eng::Polygon2D*>(alcove->theme_props()->children()[0].get());
    // The base red of 0.24 gains 0.08 of the accent's 0.94, which makes 0.3152.
    EXPECT_NEAR(pillar->get_color().r, 0.24f + 0.08f * 0.94f, 1e-5f);
    EXPECT_NEAR(pillar->get_color().a, 0.94f, 1e-5f);
    auto* bones = dynamic_cast<eng::Sprite2D*>(alcove->theme_props()->children()[2].get());
    EXPECT_EQ(bones->scale, Vec2(0.64f, 0.64f));
    EXPECT_EQ(bones->modulate, (eng::Color{0.74f, 0.78f, 0.78f, 0.82f}));
}

}  // namespace
