// The carried weapons: the restore at a floor start, switching, equipping from the HUD and the
// pause menu, picking up, dropping, the inventory entries and merging.
#include "scenes/characters/Player/PlayerWeapons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../CombatTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Recorder.h"
#include "scenes/links/Room.h"

using namespace eng;
using game::Player;
using game::PlayerWeapons;

namespace {

// A carried weapon that notes what the player asks of it.
struct FakeWeapon : Node2D, game::HeldWeapon {
    // A real 2 by 2 texture, so that checks for a non-null picture have something to find.
    explicit FakeWeapon(std::string name) : Node2D(std::move(name)), picture(texture_from_image(Image(2, 2))) {}
    void get_input() override {}
    void move(Vec2) override {}
    // The inherited on_floor flag is kept as the opposite of held, so a weapon is in exactly one
    // of the two states after this call.
    void set_held_state(bool h) override {
        held = h;
        on_floor = !h;
    }
    void cancel_attack() override { ++cancels; }
    bool is_busy() const override { return busy; }
    // Only the target is noted and the node does not move, so a test can read both where the throw
    // began (its position) and where it was meant to end.
    void drop_at_global(Vec2 target) override { thrown_to = target; }
    TextureRef get_texture() const override { return picture; }
    std::string get_display_name() const override { return display; }
    std::string get_ability_name() const override { return "Test Skill"; }
    TextureRef get_ability_icon_texture() const override { return picture; }

    TextureRef picture;
    std::string display = "Fake";
    bool held = false;
    bool busy = false;
    int cancels = 0;
    // No throw in these tests is expected to end at (-1, -1), so a drop that was not asked for
    // shows up as a mismatch.
    Vec2 thrown_to{-1, -1};
};

// Where the tests keep their weapon kinds: the base name is the kind.
std::string fake_path(const std::string& kind) {
    return "tests/weapons/" + kind;
}

// The kind is the key used in scene paths and in the record, the display name is what the player
// reads. They differ for BattleAxe, WarHammer and StaffFire, which shows up any mix-up of the two.
struct Names {
    const char* kind;
    const char* display;
};
constexpr Names kNames[] = {{"Sword", "Sword"},          {"Crossbow", "Crossbow"}, {"BattleAxe", "Battle Axe"},
                            {"WarHammer", "War Hammer"}, {"StaffFire", "Fire Staff"}};

class PlayerWeaponsTest : public qvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        for (const Names& n : kNames) {
            std::string kind = n.kind, display = n.display;
            // The factory runs long after this loop has ended, so it captures its own copies of
            // both strings. References would dangle.
            SceneRegistry::global().add(fake_path(kind), [kind, display] {
                auto w = std::make_unique<FakeWeapon>(kind);
                w->display = display;
                return std::unique_ptr<Node>(std::move(w));
            });
        }
        // The actions are added first, because the key events below are attached to them by name.
        for (const char* a : {"ui_previous_weapon", "ui_next_weapon", "ui_throw"}) Input::get().add_action(a);
        Input::get().action_add_event("ui_previous_weapon", InputEvent::key(Key::Z, false));
        Input::get().action_add_event("ui_next_weapon", InputEvent::key(Key::X, false));
        Input::get().action_add_event("ui_throw", InputEvent::key(Key::Q, false));
        // Each test begins on a fresh slot. Tests that loop over several cases start the slot
        // again themselves, or copies and weapons would carry over.
        sd().start_new_slot(0);
    }

    // A stored weapon as the run record keeps it.
    static std::unique_ptr<Node> stored(const std::string& kind) {
        // The restore makes its weapon anew from the path in source_scene_path, and the record
        // keeps its own node. That is why a kind can be both carried and stored at the same time.
        auto n = SceneRegistry::global().instance(fake_path(kind));
        n->set_meta("source_scene_path", fake_path(kind));
        return n;
    }
    // Settles a kind's discovery and trait so that asking for them writes nothing.
    void settle(const std::string& kind, const std::string& trait = "standard") {
        sd().item_discovered["weapon:" + kind] = true;
        sd().weapon_traits[kind] = trait;
    }
    FakeWeapon* floor_weapon(const std::string& kind, Vec2 at = {}) {
        auto w = SceneRegistry::global().instance(fake_path(kind));
        auto* f = static_cast<FakeWeapon*>(scene()->add_child(std::move(w)));
        // Puts the weapon in its lying state before the player is asked to pick it up.
        f->set_held_state(false);
        f->position = at;
        return f;
    }
    // The player with its starter replaced by a fake Sword, the record's weapons restored.
    Player* start_player(Vec2 at = {}) {
        auto p = game::make_player_scene();
        Node2D* box = p->weapons();
        while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
        // The fake Sword takes index 0, the place of the starter. Weapons restored from the record
        // follow it.
        box->add_child(SceneRegistry::global().instance(fake_path("Sword")));
        p->position = at;
        // The signals are connected before the player enters the scene, because the restore runs
        // on entering and its announcements would otherwise be missed.
        p->weapon_switched.connect([this](int a, int b) { events.push_back("switched " + std::to_string(a) + " " + std::to_string(b)); });
        p->weapon_picked_up.connect([this](TextureRef t) { events.push_back(t ? "picked up" : "picked up none"); });
        p->weapon_dropped.connect([this](int i) { events.push_back("dropped " + std::to_string(i)); });
        return static_cast<Player*>(scene()->add_child(std::move(p)));
    }
    // Gives null when the child is not a FakeWeapon, so use it only for weapons made through the
    // registry above.
    FakeWeapon* carried(Player* p, int i) { return dynamic_cast<FakeWeapon*>(p->weapons()->get_child(i)); }
    std::vector<std::string> kinds(Player* p) {
        std::vector<std::string> out;
        for (const auto& c : p->weapons()->children()) out.push_back(Player::weapon_key_for_node(c.get()));
        return out;
    }
    // The starter is not part of the record, so this list is one shorter than kinds(): container
    // index 2 is entry 1 here.
    std::vector<std::string> stored_kinds() {
        std::vector<std::string> out;
        for (const auto& w : sd().weapons) out.push_back(Player::weapon_key_for_node(w.get()));
        return out;
    }
    // A player carrying Sword, Crossbow and Battle Axe, the axe (index 2) in hand.
    Player* three_weapons(Vec2 at = {}) {
        for (const char* k : {"Sword", "Crossbow", "BattleAxe"}) settle(k);
        sd().weapons.push_back(stored("Crossbow"));
        sd().weapons.push_back(stored("BattleAxe"));
        sd().equipped_weapon_index = 2;
        Player* p = start_player(at);
        // Forgets the announcements of the restore, so that a test sees only what it caused
        // itself.
        events.clear();
        return p;
    }
    // The key goes down for one tick and up for another, so the next call is a new press. Only
    // ticks run here, no frames, which matters for the input lock: it counts down in frames.
    void press(Key k) {
        key(k, true);
        tick();
        key(k, false);
        tick();
    }

    // Notes the requests made to the rest of the game, such as toasts and hints, and gives their
    // arguments back by name.
    game::links::Recorder asked;
    // All three weapon signals write into this one list, so the order between different signals
    // can be checked too.
    std::vector<std::string> events;
};

// --- restore ---

TEST_F(PlayerWeaponsTest, AStoredKindTheStarterCarriesIsDroppedAndCountedOnOldRecords) {
    struct Case {
        bool old_record;  // written before copy counts existed
        int copies;
        uint64_t writes;
    };
    for (Case c : {Case{true, 2, 1}, Case{false, 1, 0}}) {
        SCOPED_TRACE(c.old_record ? "without copy counts" : "with copy counts");
        sd().start_new_slot(0);
        settle("Sword");
        // With a count present, the stored Sword is already included in it: the count stays 1 and
        // nothing is written. Without one, the carried and the stored Sword add up to 2, which is
        // saved once.
        if (!c.old_record) sd().weapon_copies["Sword"] = 1;
        sd().weapons.push_back(stored("Sword"));
        // Read after the setup, so the difference holds only the writes made while the player
        // enters.
        uint64_t before = sd().slot_write_count();
        Player* p = start_player();
        EXPECT_EQ(kinds(p), (std::vector<std::string>{"Sword"}));
        EXPECT_TRUE(sd().weapons.empty());
        EXPECT_EQ(sd().weapon_copies["Sword"], c.copies);
        EXPECT_EQ(sd().slot_write_count() - before, c.writes);
        // The player is only queued for removal, so a frame has to run before the next case puts
        // another one in the scene.
        p->queue_free();
        frame();
    }
}

TEST_F(PlayerWeaponsTest, RestoreAnnouncesEveryWeaponThenTheEquippedOneWithoutSaving) {
    for (const char* k : {"Sword", "Crossbow", "BattleAxe"}) settle(k);
    sd().weapon_copies["Sword"] = 1;
    sd().weapons.push_back(stored("Crossbow"));
    sd().weapons.push_back(stored("BattleAxe"));
    // Three weapons are carried, so 9 is clamped to the last index, 2.
    sd().equipped_weapon_index = 9;
    uint64_t before = sd().slot_write_count();
    Player* p = start_player();
    // The old index is -1 because no weapon was in hand before the restore.
    EXPECT_EQ(events, (std::vector<std::string>{"picked up", "picked up", "picked up", "switched -1 2"}));
    EXPECT_EQ(kinds(p), (std::vector<std::string>{"Sword", "Crossbow", "BattleAxe"}));
    EXPECT_EQ(sd().equipped_weapon_index, 2);
    EXPECT_EQ(sd().slot_write_count(), before);
    for (int i = 0; i < 3; ++i) {
        // Every carried weapon counts as held, while only the one in hand is shown.
        EXPECT_TRUE(carried(p, i)->held) << i;
        EXPECT_EQ(carried(p, i)->is_visible(), i == 2) << i;
    }
    // Each carried kind has its copy count and trait from now on.
    EXPECT_EQ(sd().weapon_copies["BattleAxe"], 1);
}

TEST_F(PlayerWeaponsTest, AStoredWeaponWhoseSceneCannotBeMadeStaysInTheRecordAfterThePlacedOnes) {
    for (const char* k : {"Sword", "Crossbow", "BattleAxe"}) settle(k);
    // A scene that fails to build (every weapon kind has one that builds).
    SceneRegistry::global().add("scenes/weapons/ranged/StaffEarth", [] { return std::unique_ptr<Node>(); });
    // The entry that fails comes first on purpose. The restore must go on to the Crossbow and then
    // move the failed entry behind it, so that the placed entries still line up with the
    // container.
    auto gone = std::make_unique<Node>("StaffEarth");
    gone->set_meta("source_scene_path", std::string("scenes/weapons/ranged/StaffEarth"));
    sd().weapons.push_back(std::move(gone));
    sd().weapons.push_back(stored("Crossbow"));
    Player* p = start_player();
    EXPECT_EQ(kinds(p), (std::vector<std::string>{"Sword", "Crossbow"}));
    EXPECT_EQ(stored_kinds(), (std::vector<std::string>{"Crossbow", "StaffEarth"}));
    EXPECT_TRUE(log_contains("scenes/weapons/ranged/StaffEarth"));
}

TEST_F(PlayerWeaponsTest, AnEmptyContainerReportsItAndCarriesNothing) {
    auto p = game::make_player_scene();
    Node2D* box = p->weapons();
    while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
    auto* player = static_cast<Player*>(scene()->add_child(std::move(p)));
    EXPECT_TRUE(log_contains(PlayerWeapons::EMPTY_CONTAINER_ERROR));
    // With no weapon in hand the index is -1, and the questions below answer with empty text, null
    // or an empty list instead of reaching for a child.
    EXPECT_EQ(player->get_equipped_weapon_index(), -1);
    EXPECT_EQ(player->get_current_weapon_name(), "");
    EXPECT_EQ(player->get_current_ability_name(), "");
    EXPECT_EQ(player->get_current_ability_icon_texture(), nullptr);
    EXPECT_TRUE(player->get_inventory_weapon_entries().empty());
}

// --- switching and equipping ---

TEST_F(PlayerWeaponsTest, SwitchingWrapsBothWaysAndWaitsForTheLock) {
    // The axe at index 2 is the last of three, so one step forward wraps to 0, and one step back
    // from 0 wraps to 2.
    Player* p = three_weapons();
    press(Key::X);  // next, past the last
    EXPECT_EQ(p->get_equipped_weapon_index(), 0);
    // The lock still has its full length although press() ran two ticks, because ticks do not
    // shorten it.
    EXPECT_DOUBLE_EQ(p->weapon_input_lock(), PlayerWeapons::INPUT_DEBOUNCE);
    press(Key::Z);  // inside the lock: nothing
    EXPECT_EQ(p->get_equipped_weapon_index(), 0);
    // Five frames are longer than the lock, so the next press is taken.
    for (int i = 0; i < 5; ++i) frame();  // 0.083 s
    press(Key::Z);  // previous, before the first
    EXPECT_EQ(p->get_equipped_weapon_index(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"switched 2 0", "switched 0 2"}));
    EXPECT_FALSE(carried(p, 0)->is_visible());
    EXPECT_TRUE(carried(p, 2)->is_visible());
    EXPECT_EQ(carried(p, 0)->cancels, 1);  // the stowed one's attack was stopped
}

// The HUD respects the input lock and a busy weapon, the pause menu passes over both. Both refuse
// an index outside the container and do nothing for the weapon already in hand. An expected index
// of 2 therefore means that the request was refused.
TEST_F(PlayerWeaponsTest, HudAndPauseEquipsRefuseWhatTheyMust) {
    struct Case {
        const char* what;
        bool pause;
        int index;
        // Only whether this is above zero matters: it asks for a running lock and does not set its
        // length.
        double lock;
        bool weapon_busy;
        int expect;
    };
    for (Case c : {Case{"hud", false, 0, 0.0, false, 0}, Case{"hud in the lock", false, 0, 0.05, false, 2},
                   Case{"hud busy weapon", false, 0, 0.0, true, 2}, Case{"hud equipped", false, 2, 0.0, false, 2},
                   Case{"hud out of range", false, 3, 0.0, false, 2}, Case{"hud negative", false, -1, 0.0, false, 2},
                   Case{"pause in the lock", true, 0, 0.05, false, 0}, Case{"pause busy weapon", true, 1, 0.0, true, 1},
                   Case{"pause equipped", true, 2, 0.0, false, 2}, Case{"pause out of range", true, 3, 0.0, false, 2}}) {
        SCOPED_TRACE(c.what);
        sd().start_new_slot(0);
        Player* p = three_weapons();
        if (c.lock > 0.0) {
            press(Key::Z);  // to 1 and back to 2 starts the lock
            // The lock from the first press has to run out, or the press back to 2 would be
            // ignored.
            for (int i = 0; i < 5; ++i) frame();
            press(Key::X);
            ASSERT_GT(p->weapon_input_lock(), 0.0);
        }
        carried(p, 2)->busy = c.weapon_busy;
        // The presses above have switched weapons, so the events are cleared, and the writes and
        // cancels are counted from here.
        events.clear();
        uint64_t before = sd().slot_write_count();
        int cancels = carried(p, 2)->cancels;
        if (c.pause)
            p->equip_weapon_index_from_pause(c.index);
        else
            p->equip_weapon_index_from_ui(c.index);
        EXPECT_EQ(p->get_equipped_weapon_index(), c.expect);
        if (c.expect != 2) {
            EXPECT_EQ(events, (std::vector<std::string>{"switched 2 " + std::to_string(c.expect)}));
            EXPECT_EQ(sd().slot_write_count() - before, c.pause ? 2u : 1u);  // the pause saves once more
            EXPECT_GT(carried(p, 2)->cancels, cancels);
        } else {
            EXPECT_TRUE(events.empty());
        }
        p->queue_free();
        frame();
    }
}

// --- pick-up ---

TEST_F(PlayerWeaponsTest, ASecondOfACarriedKindBecomesACopyWithItsTipOncePerSlot) {
    Player* p = three_weapons();
    FakeWeapon* floor = floor_weapon("Crossbow");
    // This handle becomes empty once the node is freed, so it can be tested after the frame below,
    // when the plain pointer may no longer be used.
    Ref<Node> alive(floor);
    p->pick_up_weapon(floor);
    EXPECT_EQ(kinds(p).size(), 3u);
    EXPECT_EQ(sd().weapon_copies["Crossbow"], 2);
    EXPECT_EQ(asked.args("show_pickup_toast"), (std::vector<std::string>{"Crossbow copy  x2"}));
    EXPECT_EQ(asked.args("show_one_time_hint"), (std::vector<std::string>{PlayerWeapons::MERGE_HINT_ID}));
    EXPECT_TRUE(events.empty());
    // The floor weapon is hidden at once but freed only in the next frame, so for the rest of this
    // one it must not be seen.
    EXPECT_FALSE(floor->is_visible());
    // A pick-up starts the same lock as a switch.
    EXPECT_DOUBLE_EQ(p->weapon_input_lock(), PlayerWeapons::INPUT_DEBOUNCE);
    frame();
    EXPECT_FALSE(alive);
}

TEST_F(PlayerWeaponsTest, ANewKindJoinsInHandWithItsRarityInTheToast) {
    struct Case {
        const char* trait;
        const char* toast;
    };
    for (Case c : {Case{"keen", "Rare War Hammer  -  Keen"}, Case{"brutal", "Epic War Hammer  -  Brutal"},
                   Case{"standard", "War Hammer"}}) {
        SCOPED_TRACE(c.trait);
        sd().start_new_slot(0);
        asked.clear();
        Player* p = three_weapons();
        // The trait is fixed before the pick-up, so the toast does not depend on a random roll. A
        // standard trait adds neither rarity nor trait name to the text.
        settle("WarHammer", c.trait);
        FakeWeapon* floor = floor_weapon("WarHammer", {30, 0});
        p->pick_up_weapon(floor);
        EXPECT_EQ(kinds(p), (std::vector<std::string>{"Sword", "Crossbow", "BattleAxe", "WarHammer"}));
        EXPECT_EQ(stored_kinds(), (std::vector<std::string>{"Crossbow", "BattleAxe", "WarHammer"}));
        EXPECT_EQ(p->get_equipped_weapon_index(), 3);
        EXPECT_EQ(sd().equipped_weapon_index, 3);
        // The floor node itself moves into the container and is not replaced by a copy, so this
        // pointer stays good and is the weapon at index 3.
        EXPECT_TRUE(floor->held);
        EXPECT_TRUE(floor->is_visible());
        // It lay at (30, 0) in the scene. Under the container its position is local and has to go
        // back to zero, or the weapon would sit beside the hand.
        EXPECT_EQ(floor->position, (Vec2{0, 0}));
        EXPECT_FALSE(carried(p, 2)->is_visible());
        EXPECT_EQ(asked.args("show_pickup_toast"), (std::vector<std::string>{c.toast}));
        EXPECT_EQ(events, (std::vector<std::string>{"picked up", "switched 2 3"}));
        EXPECT_EQ(p->get_current_weapon_name(), "War Hammer");
        p->pick_up_weapon(floor);  // already carried: nothing
        EXPECT_EQ(events.size(), 2u);
        p->queue_free();
        frame();
    }
}

// --- drop ---

class PlayerDrops : public PlayerWeaponsTest {
protected:
    // A floor room: tiles from (0, 0) to (15, 9), i.e. x 0..256 and y 0..160 in the world.
    void add_room(Vec2 at, int cells_x = 16, int cells_y = 10) {
        // All rooms share one parent named Rooms, which is made for the first room only.
        Node* rooms = scene()->get_node("Rooms");
        if (!rooms) rooms = scene()->add_child(std::make_unique<Node>("Rooms"));
        auto room = std::make_unique<Node2D>("Room");
        room->position = at;
        auto* map = room->add_child_new<TileMap>("TileMap");
        for (int x = 0; x < cells_x; ++x)
            for (int y = 0; y < cells_y; ++y) map->set_cell(0, {x, y}, 0);
        rooms->add_child(std::move(room));
    }
    void add_wall(Vec2 at) {
        auto wall = std::make_unique<StaticBody2D>("Wall");
        wall->set_collision_layer(1);
        // The wall is 4 wide around its centre, so one placed at x 132 has its near face at 130,
        // 30 px from a player at x 100.
        wall->add_shape(Shape2D::rectangle({4, 200}));
        wall->position = at;
        scene()->add_child(std::move(wall));
    }
    // The pointer is put 40 px along the aim, and the frame lets the player take that aim up
    // before a test throws.
    Player* ready_to_throw(Vec2 at, Vec2 aim) {
        Player* p = three_weapons(at);
        point_at(at + aim * 40.0f);
        frame();
        tick();
        return p;
    }
};

TEST_F(PlayerDrops, TheStarterStaysAndTheThrownWeaponLeavesInOrder) {
    Player* p = three_weapons();
    // The pause menu is used because it ignores the lock. With the starter in hand, Q must change
    // nothing.
    p->equip_weapon_index_from_pause(0);
    events.clear();
    press(Key::Q);
    EXPECT_EQ(kinds(p).size(), 3u);
    EXPECT_TRUE(events.empty());

    p->equip_weapon_index_from_pause(2);
    FakeWeapon* axe = carried(p, 2);
    events.clear();
    // Six frames let the lock run out, or the press would be ignored and nothing thrown.
    for (int i = 0; i < 6; ++i) frame();
    press(Key::Q);
    // The drop is announced before the switch. The old index is -1 because the thrown weapon is no
    // longer in the container, and the hand falls back from 2 to 1.
    EXPECT_EQ(events, (std::vector<std::string>{"dropped 2", "switched -1 1"}));
    EXPECT_EQ(kinds(p), (std::vector<std::string>{"Sword", "Crossbow"}));
    EXPECT_EQ(stored_kinds(), (std::vector<std::string>{"Crossbow"}));
    EXPECT_EQ(sd().equipped_weapon_index, 1);
    // The thrown weapon is handed over to the scene, not freed, so the pointer taken before the
    // throw is still good.
    EXPECT_EQ(axe->get_parent(), scene());
    EXPECT_FALSE(axe->held);
    EXPECT_TRUE(axe->is_visible());  // it lies on the floor, shown, not the weapon in hand
    EXPECT_GT(axe->cancels, 0);
    EXPECT_EQ(p->get_current_weapon_key(), "Crossbow");
}

TEST_F(PlayerDrops, TheThrowStopsShortOfWallsAndStaysInTheRoom) {
    // A free throw goes 84 px: 100 becomes 184. A wall stops it 8 px before its face: 130 - 8 =
    // 122. The room keeps it 8 px inside its edge: 220 + 84 = 304 becomes 256 - 8 = 248, and
    // upwards 30 - 84 = -54 becomes 8.
    struct Case {
        const char* what;
        Vec2 player;
        Vec2 aim;
        float wall_x;  // 0: no wall
        bool room;
        Vec2 expect;
    };
    for (Case c : {Case{"open floor", {100, 80}, {1, 0}, 0.0f, true, {184, 80}},
                   Case{"wall 30 px away", {100, 80}, {1, 0}, 132.0f, true, {122, 80}},
                   Case{"clamped by the room", {220, 80}, {1, 0}, 0.0f, true, {248, 80}},
                   Case{"no room", {220, 80}, {1, 0}, 0.0f, false, {304, 80}},
                   Case{"upwards", {100, 30}, {0, -1}, 0.0f, true, {100, 8}}}) {
        SCOPED_TRACE(c.what);
        // Removes the player, wall and room of the case before. The nodes are only queued, so the
        // list does not change while it is walked. The inner c hides the case only within this
        // loop.
        for (const auto& c : scene()->children()) c->queue_free();
        frame();
        sd().start_new_slot(0);
        if (c.room) add_room({});
        if (c.wall_x > 0.0f) add_wall({c.wall_x, 80});
        Player* p = ready_to_throw(c.player, c.aim);
        FakeWeapon* axe = carried(p, 2);
        // Called directly and not through the key, so neither the input action nor its lock plays
        // a part.
        p->inventory().drop();
        EXPECT_NEAR(axe->thrown_to.x, c.expect.x, 0.01f);
        EXPECT_NEAR(axe->thrown_to.y, c.expect.y, 0.01f);
        // The weapon starts its flight 14 px from the player along the aim. The fake stays there
        // because it only notes its target.
        EXPECT_EQ(axe->get_global_position(), c.player + c.aim * 14.0f);
    }
}

TEST_F(PlayerDrops, AwayFromEveryRoomTheNearestOneClampsAndCorridorCellsCount) {
    // The player at x 340 is 212 px from this room's centre and 188 px from the second one's. The
    // corridor moves the first centre to x 160, only 180 px away.
    add_room({});                  // centre (128, 80)
    add_room({400, 0}, 16, 10);    // centre (528, 80)
    // A corridor cell laid into the first room's map widens its rectangle to x 320.
    scene()->get_node("Rooms")->get_child(0)->get_node_as<TileMap>("TileMap")->set_cell(0, {19, 4}, 0);
    // Outside both rooms the first is nearer, counting its corridor: the throw ends 8 px inside
    // the corridor's end (without the corridor the second room would be nearer and hold it).
    Player* p = ready_to_throw({340, 80}, {1, 0});
    FakeWeapon* axe = carried(p, 2);
    p->inventory().drop();
    // The free throw would end at 340 + 84 = 424, and the widened room pulls it back to 320 - 8 =
    // 312.
    EXPECT_NEAR(axe->thrown_to.x, 312.0f, 0.01f);
    EXPECT_NEAR(axe->thrown_to.y, 80.0f, 0.01f);
    // Cell 19 ends at 20 * 16 = 320. Row 4 lies within the ten rows, so the height stays 160.
    EXPECT_EQ(game::links::tile_map_world_rect(
                  *scene()->get_node("Rooms")->get_child(0)->get_node_as<TileMap>("TileMap")),
              Rect2(0, 0, 320, 160));
}

// --- entries and merging ---

TEST_F(PlayerWeaponsTest, EntriesDescribeEachCarriedWeaponAndMergingAnnouncesTheKindInHand) {
    Player* p = three_weapons();
    // At level 1 a merge takes two copies. The axe now has them, while the Crossbow keeps its
    // single one and cannot merge.
    sd().weapon_copies["BattleAxe"] = 2;
    std::vector<game::WeaponInventoryEntry> e = p->get_inventory_weapon_entries();
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2].name, "Battle Axe");
    EXPECT_EQ(e[2].key, "BattleAxe");
    EXPECT_EQ(e[2].ability, "Test Skill");
    EXPECT_NE(e[2].texture, nullptr);
    EXPECT_EQ(e[2].level, 1);
    EXPECT_EQ(e[2].copies, 2);
    EXPECT_EQ(e[2].merge_required, 2);
    EXPECT_TRUE(e[2].can_merge);
    EXPECT_EQ(e[2].trait_name, "Standard");
    EXPECT_EQ(e[2].trait_rarity, "Common");
    // The description has two lines: first the trait's, then the one for the weapon's level.
    EXPECT_EQ(e[2].trait_desc, "No modifier\n" + sd().get_weapon_level_trait_description("BattleAxe"));
    EXPECT_FALSE(e[1].can_merge);

    // The result is the level after the call: 2 for the axe, and an unchanged 1 for the Crossbow,
    // which lacks a second copy.
    EXPECT_EQ(p->merge_weapon_from_inventory("BattleAxe"), 2);
    EXPECT_EQ(p->get_current_weapon_name(), "Battle Axe - Level 2");
    EXPECT_EQ(p->merge_weapon_from_inventory("Crossbow"), 1);  // one copy: no merge, no word
    // Only the merge that happened is announced. Both indices are 2 because the weapon in hand
    // changed its level, not its place.
    EXPECT_EQ(events, (std::vector<std::string>{"switched 2 2"}));
    EXPECT_EQ(p->get_current_ability_name(), "Test Skill");
    EXPECT_NE(p->get_current_ability_icon_texture(), nullptr);
}

}  // namespace
