// Room decoration on small made-up maps: what it places, how many, where it keeps clear, and what
// follows from the room's seed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/SilverKey.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "scenes/rooms/decor/ThemeMark.h"
#include "scenes/rooms/props/Torch.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

// Builds small tile maps by hand, runs RoomDecor::build() on them and reads the result back from
// the room's children. Where the theme matters, a test first sets the floor number; then it makes
// a room, puts in whatever should be kept clear, and only then calls decorate(). placed() sorts
// the added pieces by kind, and cell() turns a node's position into a map cell. The floor number
// and the global random generator are shared state, not part of a room. Rooms made in a loop stand
// at the same spot, so each is freed, and a step run, before the next.
constexpr int kWall = 1, kFloor = 14, kOtherFloor = 15;

// Sources 1 and 5 collide over the whole 16 x 16 tile, 14 and 15 not at all, so a kWall cell is
// solid and both kinds of floor are open.
std::shared_ptr<eng::TileSet> tiles() {
    auto ts = std::make_shared<eng::TileSet>();
    for (int id : {1, 5})
        ts->add_source(id).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kFloor).create_tile();
    ts->add_source(kOtherFloor).create_tile();
    return ts;
}

// What the decoration put under a room, by kind.
struct Placed {
    std::vector<eng::Sprite2D*> decals;
    std::vector<ThemeMark*> marks;
    std::vector<Torch*> torches;
    std::vector<eng::AnimatedSprite2D*> flags;
    size_t total() const { return decals.size() + marks.size() + torches.size() + flags.size(); }
};

class RoomDecorTest : public ::testing::Test {
protected:
    // A w x h room of walls around floor, cells (0, 0) to (w - 1, h - 1), at `at` in the scene.
    DungeonRoom* add_room(int width, int height, const std::string& scene = "scenes/rooms/Room3", Vec2 at = {}) {
        auto room = std::make_unique<DungeonRoom>("Room");
        room->scene_path = scene;
        // The room must not decorate itself, or its own pieces would add to those of decorate()
        // and the exact counts would be off.
        room->decorate_room = false;
        // A boss room: its run variety lays no floor feature, so the decoration has the floor to itself.
        room->boss_room = true;
        room->position = at;
        auto* map = room->add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(tiles());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                map->set_cell(0, {x, y}, (x == 0 || y == 0 || x == width - 1 || y == height - 1) ? kWall : kFloor);
        return static_cast<DungeonRoom*>(w.game_scene->add_child(std::move(room)));
    }
    static eng::TileMap* map_of(DungeonRoom* r) { return dynamic_cast<eng::TileMap*>(r->get_node("TileMap")); }
    // The RoomDecor is gone when the call returns, so what it placed has to live on under the room
    // alone.
    static void decorate(DungeonRoom* r, bool special = false) {
        RoomDecor decor;
        decor.build(r, map_of(r), special);
    }
    // Looks at direct children only. Marks and torches are told by their type. Decals and flags
    // are plain engine sprites, so the start of their name decides too, which keeps other sprites
    // out and lets a name with a suffix count.
    static Placed placed(DungeonRoom* r) {
        Placed p;
        for (auto& c : r->children()) {
            const std::string& n = c->get_name();
            if (auto* s = dynamic_cast<eng::Sprite2D*>(c.get()); s && n.rfind("FloorDecal", 0) == 0) p.decals.push_back(s);
            if (auto* m = dynamic_cast<ThemeMark*>(c.get())) p.marks.push_back(m);
            if (auto* t = dynamic_cast<Torch*>(c.get())) p.torches.push_back(t);
            if (auto* f = dynamic_cast<eng::AnimatedSprite2D*>(c.get()); f && n.rfind("WallFlag", 0) == 0)
                p.flags.push_back(f);
        }
        return p;
    }
    // Goes through global coordinates, so it also holds for a room placed away from the origin.
    // With 16 px tiles, a node at (56, 56) in a room at the origin is in cell (3, 3).
    static Vec2i cell(DungeonRoom* r, const eng::Node2D* n) {
        return map_of(r)->local_to_map(map_of(r)->to_local(n->get_global_position()));
    }
    static void on_floor(int theme) { SavedData::get().num_floor = theme * 3 + 1; }

    qvtest::RoomTestWorld w;
};

TEST_F(RoomDecorTest, CountsFollowTheThemeTheRoomAndItsSize) {
    struct Case {
        int theme;
        bool special;
        int width, height;  // 20 x 12 has 180 floor cells, 10 x 10 only 64
        size_t decals, marks, torches, flags;
    };
    // Theme 0 gets no flag; themes 2 and 4 get a second torch and, in a room that isn't special, a
    // second decal. A special room has one decal and one mark but keeps its torches and flag. The
    // second mark needs space: it is there with 180 floor cells, but not with 64 or with the 16 of
    // the 6 x 6 room.
    const Case cases[] = {
        {0, false, 20, 12, 1, 2, 1, 0}, {1, false, 20, 12, 1, 2, 1, 1}, {2, false, 20, 12, 2, 2, 2, 1},
        {3, false, 20, 12, 1, 2, 1, 1}, {4, false, 20, 12, 2, 2, 2, 1}, {4, true, 20, 12, 1, 1, 2, 1},
        {0, true, 20, 12, 1, 1, 1, 0},  {2, false, 10, 10, 2, 1, 2, 1}, {1, false, 6, 6, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme) + (c.special ? " special " : " ") +
                     std::to_string(c.width) + " x " + std::to_string(c.height));
        on_floor(c.theme);
        DungeonRoom* r = add_room(c.width, c.height);
        decorate(r, c.special);
        Placed p = placed(r);
        EXPECT_EQ(p.decals.size(), c.decals);
        EXPECT_EQ(p.marks.size(), c.marks);
        EXPECT_EQ(p.torches.size(), c.torches);
        EXPECT_EQ(p.flags.size(), c.flags);
        for (auto* d : p.decals) {
            EXPECT_EQ(d->z_index, 1);
            EXPECT_EQ(d->modulate, RoomDecor::DECAL_TINT);
            EXPECT_TRUE(d->get_texture() == eng::load_texture(RoomDecor::FLOOR_DECAL_TEXTURES[0]) ||
                        d->get_texture() == eng::load_texture(RoomDecor::FLOOR_DECAL_TEXTURES[1]));
        }
        for (auto* m : p.marks) {
            EXPECT_EQ(m->theme_index(), c.theme);
            EXPECT_EQ(map_of(r)->get_cell_source_id(0, cell(r, m)), kFloor);
        }
        for (auto* t : p.torches) {
            EXPECT_EQ(t->z_index, 3);
            EXPECT_EQ(map_of(r)->get_cell_source_id(0, cell(r, t)), kWall) << "on the wall";
            EXPECT_EQ(t->light()->color, RoomDecor::TORCH_LIGHT_COLORS[size_t(c.theme)]);
        }
        for (auto* f : p.flags) {
            EXPECT_EQ(f->z_index, 3);
            EXPECT_EQ(f->get_animation(), "wave");
            EXPECT_TRUE(f->is_playing());
            EXPECT_EQ(f->get_sprite_frames()->get_frame_count("wave"), 10);
            EXPECT_EQ(f->get_sprite_frames()->get_animation_speed("wave"), 8.0);
        }
        r->queue_free();
        w.step();
    }
}

TEST_F(RoomDecorTest, AMapUnderSixCellsEitherWayGetsNothing) {
    on_floor(2);
    for (Vec2i size : {Vec2i(5, 12), Vec2i(12, 5)}) {
        DungeonRoom* r = add_room(size.x, size.y, "scenes/rooms/SpecialRoom0");
        // Counting all children also catches pieces that placed() does not sort, such as the key
        // and chest of a special room.
        size_t before = r->get_child_count();
        decorate(r, true);
        EXPECT_EQ(r->get_child_count(), before);
        r->queue_free();
        w.step();
    }
}

TEST_F(RoomDecorTest, TheFlagNeedsMoreThanThreeWallCellsAndATheme) {
    // A 6 x 6 rect held by two corner walls (no cardinal neighbour of the floor) with `walls` wall
    // cells along the top.
    auto room_with_walls = [&](int walls) {
        DungeonRoom* r = add_room(1, 1);
        eng::TileMap* m = map_of(r);
        m->clear();
        // The two corners stretch the used rect to 6 x 6, just large enough to be decorated,
        // without offering a place for a torch or flag.
        m->set_cell(0, {0, 0}, kWall);
        m->set_cell(0, {5, 5}, kWall);
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 4; ++x) m->set_cell(0, {x, y}, kFloor);
        for (int i = 0; i < walls; ++i) m->set_cell(0, {1 + i, 0}, kWall);
        return r;
    };
    // Each row is theme, wall cells, flags. Three wall cells give no flag; four give one for
    // themes 1 and 3, but none for theme 0.
    const std::tuple<int, int, size_t> cases[] = {{1, 3, 0}, {1, 4, 1}, {0, 4, 0}, {3, 4, 1}};
    for (auto [theme, walls, flags] : cases) {
        SCOPED_TRACE("theme " + std::to_string(theme) + ", " + std::to_string(walls) + " wall cells");
        on_floor(theme);
        DungeonRoom* r = room_with_walls(walls);
        decorate(r);
        Placed p = placed(r);
        EXPECT_EQ(p.flags.size(), flags);
        ASSERT_EQ(p.torches.size(), 1u);
        EXPECT_EQ(cell(r, p.torches[0]), Vec2i(1, 0)) << "the first wall cell found";
        if (flags) {
            Vec2i c = cell(r, p.flags[0]);
            EXPECT_EQ(c.y, 0);
            EXPECT_TRUE(c.x >= 2 && c.x <= walls - 1) << "never the first or the last wall cell";
            const char* sheet = RoomDecor::WALL_PROP_TEXTURES[theme == 3 ? 0 : 1];
            EXPECT_NE(p.flags[0]->get_sprite_frames()->get_frame_texture("wave", 0), nullptr) << sheet;
        }
        r->queue_free();
        w.step();
    }
}

TEST_F(RoomDecorTest, ItKeepsClearOfWhatStandsInTheRoom) {
    // Every floor cell of a 7 x 7 room lies within two cells of its centre (3, 3) and every wall
    // cell within three: what reserves the centre with radius 1 leaves no spot for decals or
    // marks, with radius 2 none for torches either; what is not reserved leaves them all.
    struct Case {
        const char* what;
        int radius;  // -1: not reserved
    };
    const Case cases[] = {
        {"marked child", 2},      {"body", 1},           {"entrance", 2},
        {"door", 2},              {"enemy marker", 1},   {"spawn marker", 1},
        {"trap", 1},              {"body in a group", -1}, {"marked child in a group", -1},
        {"plain child", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        on_floor(2);
        DungeonRoom* r = add_room(7, 7);
        const Vec2 centre{3 * 16 + 8.0f, 3 * 16 + 8.0f};
        const std::string what = c.what;
        auto put = [&](eng::Node* parent, std::unique_ptr<eng::Node2D> n, bool marked) {
            n->position = centre;
            if (marked) n->set_meta("room_floor_reserved", true);
            parent->add_child(std::move(n));
        };
        auto group = [&](const char* name) { return r->add_child_new<eng::Node2D>(name); };
        // What reserves space depends on where a node hangs. A body or a marked child counts
        // directly under the room, children of Entrance, Doors, EnemyPositions and Traps count
        // through their parent, and PlayerSpawnPos counts by its own name. A body or marked child
        // inside ArenaCover reserves nothing.
        if (what == "marked child") put(r, std::make_unique<eng::Node2D>("Marked"), true);
        if (what == "body") put(r, std::make_unique<eng::StaticBody2D>("Body"), false);
        if (what == "entrance") put(group("Entrance"), std::make_unique<eng::Node2D>("L"), false);
        if (what == "door") put(group("Doors"), std::make_unique<eng::Node2D>("Door"), false);
        if (what == "enemy marker") put(group("EnemyPositions"), std::make_unique<eng::Node2D>("E"), false);
        if (what == "spawn marker") put(r, std::make_unique<eng::Node2D>("PlayerSpawnPos"), false);
        if (what == "trap") put(group("Traps"), std::make_unique<eng::Node2D>("Spikes"), false);
        if (what == "body in a group") put(group("ArenaCover"), std::make_unique<eng::StaticBody2D>("Body"), false);
        if (what == "marked child in a group") put(group("ArenaCover"), std::make_unique<BreakableProp>(), true);
        if (what == "plain child") put(r, std::make_unique<eng::Node2D>("Plain"), false);
        decorate(r);
        Placed p = placed(r);
        // Pieces keep one cell more than the radius. Radius 1 asks for a distance above 2, which
        // no floor cell here has but the walls at 3 do; radius 2 asks for more than 3 and rules
        // out the walls too. With nothing reserved, theme 2 places its full set for so small a
        // room: two decals, one mark and two torches.
        EXPECT_EQ(p.decals.size(), c.radius < 0 ? 2u : 0u);
        EXPECT_EQ(p.marks.size(), c.radius < 0 ? 1u : 0u);
        EXPECT_EQ(p.torches.size(), c.radius < 2 ? 2u : 0u);
        r->queue_free();
        w.step();
    }
}

TEST_F(RoomDecorTest, NothingLandsWithinThreeCellsOfAMarkedChildOrTwoOfABody) {
    on_floor(4);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        eng::global_rng().set_seed(seed);
        DungeonRoom* r = add_room(16, 12);
        auto* marked = r->add_child_new<eng::Node2D>("Marked");
        marked->position = {4 * 16 + 8.0f, 4 * 16 + 8.0f};
        marked->set_meta("room_floor_reserved", true);
        auto* body = r->add_child_new<eng::StaticBody2D>("CorridorEvent");
        body->position = {11 * 16 + 8.0f, 7 * 16 + 8.0f};
        decorate(r);
        Placed p = placed(r);
        std::vector<eng::Node2D*> all(p.decals.begin(), p.decals.end());
        all.insert(all.end(), p.marks.begin(), p.marks.end());
        all.insert(all.end(), p.torches.begin(), p.torches.end());
        all.insert(all.end(), p.flags.begin(), p.flags.end());
        // In a large room theme 4 places 2 + 2 + 2 + 1 = 7 pieces. Asking for six allows for one
        // that finds no spot, and keeps the loop below from passing with little to check.
        EXPECT_GE(all.size(), 6u);
        // The larger of the two axis distances, so a diagonal step counts as one: (4, 4) and (7,
        // 5) are 3 apart, still too near a marked child.
        auto apart = [](Vec2i a, Vec2i b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); };
        for (auto* n : all) {
            EXPECT_GT(apart(cell(r, n), {4, 4}), 3) << n->get_name();
            EXPECT_GT(apart(cell(r, n), {11, 7}), 2) << n->get_name();
        }
        r->queue_free();
        w.step();
    }
}

TEST_F(RoomDecorTest, TheRoomsSeedFixesPicturesTorchesAndFlag) {
    // Holds what must follow the room's seed; the positions of decals and marks are left out.
    // Pictures are kept as addresses and only compared, since the world that showed them is gone
    // when look() returns.
    struct Look {
        std::vector<const eng::Texture*> pictures;
        std::vector<Vec2> torches, flags;
        bool operator==(const Look&) const = default;
    };
    auto look = [&](uint64_t process_seed, const std::string& scene) {
        eng::global_rng().set_seed(process_seed);
        qvtest::RoomTestWorld world;
        SavedData::get().num_floor = 7;
        auto room = std::make_unique<DungeonRoom>("Room");
        room->scene_path = scene;
        room->decorate_room = false;
        auto* map = room->add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(tiles());
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 18; ++x) map->set_cell(0, {x, y}, (x % 17 == 0 || y % 11 == 0) ? kWall : kFloor);
        auto* r = static_cast<DungeonRoom*>(world.game_scene->add_child(std::move(room)));
        decorate(r);
        Look l;
        Placed p = placed(r);
        for (auto* d : p.decals) l.pictures.push_back(d->get_texture().get());
        for (auto* t : p.torches) l.torches.push_back(t->position);
        for (auto* f : p.flags) l.flags.push_back(f->position);
        // Two empty looks would compare equal, so the counts make sure there is something to
        // compare.
        EXPECT_EQ(l.pictures.size(), 2u);
        EXPECT_EQ(l.flags.size(), 1u);
        return l;
    };
    EXPECT_EQ(look(1, "scenes/rooms/Room3"), look(99, "scenes/rooms/Room3"));
    // Another scene path seeds another generator: over a few rooms the flag moves.
    bool differs = false;
    // The process seed is 1 on both sides, so only the path can move the flag. A single other room
    // might hit the same spot by chance, so several are tried; Room3 itself, at i = 3, can't
    // differ.
    for (int i = 0; i < 6 && !differs; ++i)
        differs = look(1, "scenes/rooms/Room" + std::to_string(i)).flags != look(1, "scenes/rooms/Room3").flags;
    EXPECT_TRUE(differs);
    // The seed is the hash of the path and the two numbers, joined with colons in this order.
    // Another order or separator would give other seeds, and with them other looks for the rooms.
    EXPECT_EQ(RoomDecor::seed_for("scenes/rooms/Room3", 4, 2), eng::hash32("scenes/rooms/Room3:4:2"));
}

TEST_F(RoomDecorTest, OnlyFloorInsideTheUsedRectCountsAndTheCorridorRowsJoinIt) {
    // The corridor carved above the room widens the used rect, so its floor is decorated too;
    // the outer rows and columns never are.
    on_floor(2);
    DungeonRoom* r = add_room(8, 8);
    eng::TileMap* m = map_of(r);
    for (int y = -4; y < 0; ++y) {
        m->set_cell(0, {2, y}, kWall);
        m->set_cell(0, {3, y}, kFloor);
        m->set_cell(0, {4, y}, kFloor);
        m->set_cell(0, {5, y}, kWall);
    }
    m->set_cell(0, {3, 0}, kFloor);
    m->set_cell(0, {4, 0}, kFloor);
    // Ten builds into the same room give the corridor a fair chance of a decal: only six of its
    // cells can take one, x 3 to 4 and y -3 to -1.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        eng::global_rng().set_seed(seed);
        decorate(r);
    }
    bool corridor = false;
    for (auto* d : placed(r).decals) {
        Vec2i c = cell(r, d);
        // The used rect runs from (0, -4) to (7, 7), so its inside is x 1 to 6 and y -3 to 6.
        EXPECT_TRUE(c.x >= 1 && c.x <= 6 && c.y >= -3 && c.y <= 6) << c.x << "," << c.y;
        corridor = corridor || c.y < 0;
    }
    EXPECT_TRUE(corridor);
}

TEST_F(RoomDecorTest, MarksTakeOnlyPlainFloorBesideAWall) {
    on_floor(3);
    DungeonRoom* r = add_room(10, 10);
    eng::TileMap* m = map_of(r);
    // Plain floor only in the middle, away from the walls: no mark anywhere.
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 8; ++x)
            if (x == 1 || x == 8 || y == 1 || y == 8) m->set_cell(0, {x, y}, kOtherFloor);
    decorate(r);
    EXPECT_TRUE(placed(r).marks.empty());
    // The decal shows that the decoration did run, so the missing marks come from the floor kinds
    // alone.
    EXPECT_EQ(placed(r).decals.size(), 1u);
}

// The special room's key and chest, as the floor's marks leave them.
class SpecialLootTest : public RoomDecorTest {
protected:
    SpecialLootTest() { register_item_scenes(eng::SceneRegistry::global()); }
    template <class T>
    static std::vector<T*> found(DungeonRoom* r) {
        std::vector<T*> out;
        for (auto& c : r->children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
};

TEST_F(SpecialLootTest, KeyAndChestGoBesideTheCentreUnlessTheFloorAlreadyGaveThem) {
    struct Case {
        bool key_taken, chest_opened;
        size_t keys, chests;
    };
    // The two marks work independently: a taken key removes only the key, an opened chest only the
    // chest.
    const Case cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {true, true, 0, 0}, {false, true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key taken ") + (c.key_taken ? "yes" : "no") + ", chest opened " +
                     (c.chest_opened ? "yes" : "no"));
        SavedData::get().floor_key_collected = c.key_taken;
        SavedData::get().floor_chest_opened = c.chest_opened;
        // 14 x 10: the centre cell is (7, 5), so the key goes to (5, 5) and the chest to (9, 5).
        DungeonRoom* r = add_room(14, 10, "scenes/rooms/SpecialRoom0");
        decorate(r, true);
        auto keys = found<SilverKey>(r);
        auto chests = found<LootChest>(r);
        ASSERT_EQ(keys.size(), c.keys);
        ASSERT_EQ(chests.size(), c.chests);
        for (auto* k : keys) {
            EXPECT_EQ(cell(r, k), Vec2i(5, 5));
            EXPECT_GE(k->z_index, 3);
        }
        for (auto* ch : chests) {
            EXPECT_EQ(cell(r, ch), Vec2i(9, 5));
            EXPECT_GE(ch->z_index, 3);
        }
        // Built under the same floor marks, so even when nothing has been taken a plain room gets
        // no loot. The first room is 14 * 16 = 224 px wide, so at x = 400 this one stands clear of
        // it.
        DungeonRoom* plain = add_room(14, 10, "scenes/rooms/Room2", {400, 0});
        decorate(plain, false);
        EXPECT_TRUE(found<SilverKey>(plain).empty() && found<LootChest>(plain).empty()) << "special rooms only";
        r->queue_free();
        plain->queue_free();
        w.step();
    }
}

TEST_F(SpecialLootTest, OneLootCellHoldsBoth) {
    // In a 6 x 6 room three inner walls leave (2, 2) the only cell open all around.
    DungeonRoom* r = add_room(6, 6, "scenes/rooms/SpecialRoom1");
    // Four cells, (2, 2) to (3, 3), start with floor on all eight sides, and each wall spoils one:
    // (4, 1) touches (3, 2), (1, 4) touches (2, 3) and (4, 4) touches (3, 3). Key and chest then
    // share the last one, so neither is dropped.
    for (Vec2i wall : {Vec2i(4, 1), Vec2i(1, 4), Vec2i(4, 4)}) map_of(r)->set_cell(0, wall, kWall);
    decorate(r, true);
    auto keys = found<SilverKey>(r);
    auto chests = found<LootChest>(r);
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(cell(r, keys[0]), Vec2i(2, 2));
    EXPECT_EQ(cell(r, chests[0]), Vec2i(2, 2));
}

TEST_F(SpecialLootTest, NoLootCellNoLoot) {
    // At 6 x 6 the room is large enough to be decorated, so it is the trap that keeps the loot
    // away. With no free cell the loot is left out, not put on a reserved one.
    DungeonRoom* r = add_room(6, 6, "scenes/rooms/SpecialRoom1");
    auto* traps = r->add_child_new<eng::Node2D>("Traps");
    traps->add_child_new<eng::Node2D>("Spikes")->position = {4 * 16 + 8.0f, 4 * 16 + 8.0f};  // two cells from every cell open all around
    decorate(r, true);
    EXPECT_TRUE(found<SilverKey>(r).empty());
    EXPECT_TRUE(found<LootChest>(r).empty());
}

}  // namespace
