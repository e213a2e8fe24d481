#pragma once
// The secret step of a room's variety: once a floor at most, a room may hide a secret alcove in
// one of its side walls. The step rolls its chance, searches the room's edge cells for a side
// wall whose three cells can open into an alcove, rolls the secret's kind, builds the hidden
// alcove with its content behind the wall, opens the doorway in the room's tile maps and seals
// it with the cracked vault wall. Every draw comes from the room's variety generator.
#include <array>

#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "scenes/rooms/secrets/SecretTables.h"

namespace game {

class RoomVariety;
class SavedData;

struct SecretWallLine {
    eng::Vec2i cell;     // the edge cell the search took
    eng::Vec2i outward;  // toward the wall: left or right
    // w - p, w, w + p, with p the outward direction turned a quarter (down for a right wall,
    // up for a left one).
    std::array<eng::Vec2i, 3> wall;
};

// The wall line from `cell` toward `outward`: each of its cells a wall with walkable floor one
// step back toward the room, and no tile of the room's main map where the alcove would lie
// (the three cells beyond it, two rows either side). False when there is none.
bool secret_wall_line(const RoomVariety& variety, eng::Vec2i cell, eng::Vec2i outward, SecretWallLine& out);
// Up to 16 edge cells, each taken for good, until one has a side wall line.
bool find_secret_wall(RoomVariety& variety, SecretWallLine& out);
// A ritual on this floor or the one before keeps shrines away.
bool ritual_is_recent(const SavedData& data);
// The secret's kind: one or two whole-number draws.
const secrets::SecretKindRow& roll_secret_kind(eng::Pcg32& rng, bool recent_ritual);

// Places the alcove of `kind` behind `line`, its content, the opened doorway and the vault wall,
// and sets the floor's marks (one draw: the wall's look). False, with nothing left behind and no
// mark set, when the alcove scene or its content cannot be made.
bool place_secret_alcove(RoomVariety& variety, const SecretWallLine& line, const secrets::SecretKindRow& kind);

// The step itself (the variety's `_spawn_secret_feature`).
void spawn_secret_feature(RoomVariety& variety);

}  // namespace game
