#pragma once
// A world for enemy tests: the combat test world (tree, plain current scene, injected clock,
// fresh run record) with the enemy scenes registered, a temporary resource root for fixture frame
// folders, and a fixture room (an 11 x 9 floor centred on the origin) that adds enemies by hand.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyLook.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "tests/scenes/characters/CombatTestSupport.h"

namespace qvtest {

// A room with walls around an 11 x 9 area (cells -5..5 by -4..4, floor inside), active from the
// moment the test calls activate(): its encounter is whatever the test added.
class FixtureRoom : public game::DungeonRoom {
public:
    FixtureRoom() : DungeonRoom("FixtureRoom") {
        auto ts = std::make_shared<eng::TileSet>();
        ts->add_source(1).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
        ts->add_source(14).create_tile();
        auto* map = add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(ts);
        for (int y = -4; y <= 4; ++y)
            for (int x = -5; x <= 5; ++x) map->set_cell(0, {x, y}, (x == -5 || x == 5 || y == -4 || y == 4) ? 1 : 14);
        decorate_room = false;
    }
    // The room's encounter: the enemies already added, counted as the room's live count.
    void activate(int count) {
        _activated = true;
        num_enemies = count;
    }
    int clears = 0;

protected:
    void _spawn_enemies() override {}
};

class EnemyTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game::register_enemy_scenes(eng::SceneRegistry::global());
        saved_roots_ = eng::resource_roots();
        frames_dir_ = dir_ / "frames";
        std::filesystem::create_directories(frames_dir_);
        eng::set_resource_roots({frames_dir_.string()});
        eng::clear_texture_cache();
    }
    void TearDown() override {
        CombatTest::TearDown();
        eng::set_resource_roots(saved_roots_);
        eng::clear_texture_cache();
    }

    // Writes `count` frames of a source into an enemy folder ("assets/sprites/enemies/<folder>"),
    // numbered from `first`, each w x h.
    void write_frames(const std::string& folder, const std::string& source, int count, int first = 0, int w = 16,
                      int h = 16) {
        for (int n = first; n < first + count; ++n) {
            std::filesystem::path p = frames_dir_ / game::EnemyLook::frame_path(folder, source, n);
            std::filesystem::create_directories(p.parent_path());
            eng::Image img(w, h, eng::Color{0.4f, 0.7f, 0.3f, 1.0f});
            img.set_pixel(n % w, 0, eng::Color{1, 1, 1, 1});  // frames differ
            ASSERT_TRUE(img.save_png(p.string()));
        }
    }
    // A file named as a frame that is not a picture.
    void write_unreadable(const std::string& folder, const std::string& source, int n) {
        std::filesystem::path p = frames_dir_ / game::EnemyLook::frame_path(folder, source, n);
        std::filesystem::create_directories(p.parent_path());
        std::FILE* f = std::fopen(p.string().c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    // The goblin's frames, every kind's fallback.
    void write_goblin() {
        for (const char* s : {"idle", "move", "hurt", "dead", "attack"}) write_frames("goblin", s, 4);
    }

    // An enemy scene of an id, with metas and groups set before it enters under `parent`.
    game::EnemyController* spawn(const std::string& id, eng::Node* parent = nullptr, eng::Vec2 at = {},
                                 const std::vector<std::pair<std::string, eng::Variant>>& metas = {},
                                 const std::vector<std::string>& groups = {}) {
        auto node = eng::SceneRegistry::global().instance(game::enemy_scene_path(id));
        auto* e = dynamic_cast<game::EnemyController*>(node.get());
        if (!e) return nullptr;
        e->position = at;
        for (auto& [k, v] : metas) e->set_meta(k, v);
        for (auto& g : groups) e->add_to_group(g);
        (parent ? parent : scene())->add_child(std::move(node));
        return e;
    }
    FixtureRoom* add_room() { return static_cast<FixtureRoom*>(scene()->add_child(std::make_unique<FixtureRoom>())); }
    void set_floor(int floor) { game::SavedData::get().num_floor = floor; }
    // Moves the clock past the immunity window.
    void later(int64_t ms = 200) { now_msec += ms; }

    std::filesystem::path frames_dir_;

private:
    std::vector<std::string> saved_roots_;
};

}  // namespace qvtest
