/*
 * Assembles an in-run scene round a single room: the generated rooms are taken out, the requested
 * room is built, named and filled, and only then joins the scene.
 */
#include "DemoRoom.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/GameScene.h"
#include "src/services/SavedData.h"

namespace headless {

std::unique_ptr<eng::Node> build_demo_room(const eng::SceneRegistry& registry, const char* room_scene,
                                           const char* room_name, eng::Vec2 player_at, const char* tag,
                                           const std::function<void(eng::Node& room)>& fill) {
    game::SavedData& record = game::SavedData::get();
    // The floor is raised in the shared record before the scene is made: 0 becomes 1, while 5
    // stays 5.
    record.num_floor = std::max(1, record.num_floor);

    std::unique_ptr<eng::Node> scene = game::make_game_scene();
    if (eng::Node* rooms = scene->get_node("Rooms")) scene->remove_child(rooms);
    std::unique_ptr<eng::Node> room = registry.instance(room_scene);
    if (!room) {
        eng::log_error("[%s] the room %s could not be built", tag, room_scene);
        return scene;
    }
    room->set_name(room_name);
    // `fill` runs at once, while the room is still outside the scene, so callers may capture their
    // locals by reference.
    fill(*room);
    eng::Node* placed = scene->add_child(std::move(room));
    scene->move_child(placed, 0);
    if (auto* player = dynamic_cast<eng::Node2D*>(scene->get_node("Player"))) player->position = player_at;
    return scene;
}

}  // namespace headless
