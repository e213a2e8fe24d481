#pragma once
// SecretRoom: the behaviour of a secret alcove, the small room built into a side wall behind a
// cracked vault wall. Its scene (SecretAlcoveScenes.h) opens toward +x from its origin, the
// middle of its doorway; a left-wall alcove is the same scene mirrored. `configure` tints its
// tiles, accent and rim for the secret kind and stands the kind's props; the content (a run
// event, a lore scroll, a chest, or the room's guardian) stands at the kind's marker.
//
// Children it uses, each optional: "TileMap", "Accent" (a filled polygon), "AccentRim" (a line)
// and the markers "ShrineMarker", "CacheMarker", "LoreMarker", "MimicMarker", "GuardianMarker".
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace game {

class SecretRoom : public eng::Node2D {
public:
    static constexpr const char* PROPS_NAME = "ThemeProps";

    explicit SecretRoom(std::string name = "SecretRoom") : Node2D(std::move(name)) {}

    void configure(const std::string& kind, eng::Color floor_color, eng::Color accent);
    // The marker where the content of `kind` stands, or null (no other marker stands in for it).
    eng::Node2D* get_content_marker_for(const std::string& kind) const;

    eng::Node2D* theme_props() const;
};

}  // namespace game
