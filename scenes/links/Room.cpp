#include "scenes/links/Room.h"

#include "scenes/links/Recorder.h"
#include "scenes/rooms/DungeonRoom.h"

namespace game::links {

DungeonRoom* parent_room(const eng::Node* from) {
    return from ? dynamic_cast<DungeonRoom*>(from->get_parent()) : nullptr;
}

DungeonRoom* enclosing_room(const eng::Node* from) {
    return eng::find_ancestor<DungeonRoom>(from);
}

void enemy_left_room(const eng::Node* from) {
    note(ROOM, "enemy_left_room", "", from);
    if (DungeonRoom* room = parent_room(from)) room->_on_enemy_killed();
}

void register_dynamic_enemy(const eng::Node* from) {
    note(ROOM, "register_dynamic_enemy", "", from);
    if (DungeonRoom* room = parent_room(from)) room->register_dynamic_enemy();
}

bool is_walkable_cell(const eng::Node* from, eng::Vec2i cell) {
    DungeonRoom* room = parent_room(from);
    return room && room->_is_walkable_cell(cell);
}

eng::Vec2 nearest_walkable_position(const eng::Node* from, eng::Vec2 room_local_pos) {
    DungeonRoom* room = parent_room(from);
    return room ? room->_nearest_walkable_position(room_local_pos) : room_local_pos;
}

}  // namespace game::links
