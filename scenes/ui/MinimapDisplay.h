#pragma once
// The minimap: the layer "Minimap" of the in-run scene holds the drawing `MinimapDisplay` and
// the label "FloorLabel" under it. The in-run controller shows and hides the layer; the display
// keeps working while hidden, so the map is up to date when it shows again.
//
// The display polls the floor's rooms (the children of the scene's "Rooms", in chain order: the
// spawn room first) every `refresh_interval`, or at once when their number changes, and draws
// them as boxes joined in chain order: rooms not yet seen dark, visited ones lighter, the current
// one green with a dot. The current room is the one holding the player (the nearest centre of
// several), else, in a corridor, the nearest room by centre that is not secret, so the next room
// turns current before it is entered. A secret room shows only once it has been current.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect2.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Control.h"

namespace game {

class MinimapDisplay : public eng::Control {
public:
    static constexpr float WIDTH = 116.0f;
    static constexpr float HEIGHT = 70.0f;
    static constexpr float MIN_BOX_WIDTH = 4.0f;
    static constexpr float MIN_BOX_HEIGHT = 3.0f;
    static constexpr float DOT_RADIUS = 1.5f;

    // One listed room as the rules below see it.
    struct Room {
        eng::Rect2 rect;  // world area; zero size: skipped everywhere
        bool secret = false;
    };
    // The uniform scale and offset that centre the bounds in a control of `size`.
    struct Fit {
        float scale = 1.0f;
        eng::Vec2 offset;
        eng::Vec2 map(eng::Vec2 world) const { return world * scale + offset; }
    };

    MinimapDisplay();

    // Exported settings.
    double refresh_interval = 0.2;  // seconds between rebuilds of the room list
    float padding = 4.0f;           // kept free inside the edges

    // --- rules ---
    // The index of the room that becomes current for a player at `pos`, or -1 for none. A room
    // holds the player with its left and top edges, not its right and bottom ones.
    static int pick_current_room(const std::vector<Room>& rooms, eng::Vec2 pos);
    static Fit fit(const eng::Rect2& bounds, eng::Vec2 size, float padding);
    // A mapped box widened to at least 4 x 3 px about its centre.
    static eng::Rect2 widened_box(const eng::Rect2& mapped);
    // By the scene file's name ("...SecretRoom") or the node name ("SecretRoom...").
    static bool is_secret_room(const eng::Node* room);

    // --- state, for tests ---
    const std::vector<eng::Ref<eng::Node>>& room_list() const { return rooms_; }
    eng::Node* current_room() const { return current_.get(); }
    bool is_visited(const eng::Node* room) const;
    bool room_visible_on_map(const eng::Node* room) const;
    int rebuild_count() const { return rebuild_count_; }

    void _ready() override;
    void _process(double delta) override;
    void _draw() override;

private:
    void find_partners();
    void _rebuild_room_cache();
    void _update_current_room();
    void _update_floor_label();
    eng::Rect2 _room_world_rect(const eng::Node* room) const;

    eng::Ref<eng::Node> player_;
    eng::Ref<eng::Node> container_;
    std::vector<eng::Ref<eng::Node>> rooms_;
    std::unordered_set<uint64_t> visited_;  // object ids
    eng::Ref<eng::Node> current_;
    double countdown_ = 0.0;
    int last_child_count_ = -1;
    int rebuild_count_ = 0;
};

// The "Minimap" layer with its display and floor label, hidden at start.
std::unique_ptr<eng::CanvasLayer> make_minimap_layer();

}  // namespace game
