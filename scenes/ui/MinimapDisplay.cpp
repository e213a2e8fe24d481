/*
 * Draws the floor's rooms as a small map and keeps track of which room the player is in. Each
 * frame _process looks again for a lost player or room container, refreshes the cached room list
 * when the countdown ends or the child count changes, then picks the current room and requests a
 * redraw. Picking a room also records it as visited, which affects its colours and whether a
 * secret room stays on the map. The rules for picking and fitting take plain rectangles, while the
 * rest works with the nodes.
 */
#include "scenes/ui/MinimapDisplay.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/os/View.h"
#include "engine/render/Node2D.h"
#include "engine/ui/Label.h"
#include "scenes/links/Player.h"
#include "scenes/links/Room.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr int MINIMAP_LAYER = 70;
constexpr float MARGIN_RIGHT = 8.0f;
constexpr float TOP = 6.0f;
constexpr const char* kSecretName = "SecretRoom";

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

MinimapDisplay::MinimapDisplay() : eng::Control("MinimapDisplay") {
    set_size({WIDTH, HEIGHT});
    set_mouse_filter(eng::MouseFilter::Ignore);
}

// ---------------------------------------------------------------------------------------------
// Rules

int MinimapDisplay::pick_current_room(const std::vector<Room>& rooms, eng::Vec2 pos) {
    // A room that contains the player beats one that does not, even when the other centre is
    // closer: a room centred 90 px away that holds the player wins over a neighbour 60 px away.
    // Secret rooms count only when they hold the player. Ties keep the earlier room, and -1 means
    // nothing qualified.
    int best = -1;
    bool holding = false;
    float best_d = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rooms.size(); ++i) {
        const Room& r = rooms[i];
        if (!r.rect.has_area()) continue;
        const float d = (r.rect.center() - pos).length_squared();
        if (r.rect.has_point(pos)) {
            if (!holding || d < best_d) {
                holding = true;
                best = static_cast<int>(i);
                best_d = d;
            }
        } else if (!holding && !r.secret && d < best_d) {
            best = static_cast<int>(i);
            best_d = d;
        }
    }
    return best;
}

MinimapDisplay::Fit MinimapDisplay::fit(const eng::Rect2& bounds, eng::Vec2 size, float pad) {
    // For a 100 x 60 map with a pad of 5, 90 x 50 is usable. Bounds of 400 x 200 at (100, 0) give
    // a scale of min(0.225, 0.25) = 0.225 and an offset of (-17.5, 7.5), so world x 100 lands at
    // 5. The bounds must have an area, or this divides by zero; _draw checks that first.
    const eng::Vec2 available{std::max(1.0f, size.x - 2.0f * pad), std::max(1.0f, size.y - 2.0f * pad)};
    Fit f;
    f.scale = std::min(available.x / bounds.size.x, available.y / bounds.size.y);
    f.offset = (size - bounds.size * f.scale) * 0.5f - bounds.position * f.scale;
    return f;
}

// Grows a small room about its centre, so link lines still end in the middle of its box.
eng::Rect2 MinimapDisplay::widened_box(const eng::Rect2& mapped) {
    const eng::Vec2 c = mapped.center();
    const eng::Vec2 s{std::max(MIN_BOX_WIDTH, mapped.size.x), std::max(MIN_BOX_HEIGHT, mapped.size.y)};
    return {c - s * 0.5f, s};
}

bool MinimapDisplay::is_secret_room(const eng::Node* room) {
    if (!room) return false;
    if (ends_with(room->get_scene_file_path(), kSecretName)) return true;
    if (auto* r = dynamic_cast<const DungeonRoom*>(room); r && ends_with(r->scene_path, kSecretName)) return true;
    // The name is matched at its start, so SecretRoom2 counts but BigSecretRoom does not; the
    // paths above are matched at their end.
    return room->get_name().rfind(kSecretName, 0) == 0;
}

bool MinimapDisplay::is_visited(const eng::Node* room) const {
    return room && visited_.count(room->get_instance_id().value) != 0;
}

bool MinimapDisplay::room_visible_on_map(const eng::Node* room) const {
    return room && (!is_secret_room(room) || is_visited(room) || room == current_.get());
}

eng::Rect2 MinimapDisplay::_room_world_rect(const eng::Node* room) const {
    return links::floor_room_map_rect(room);
}

// ---------------------------------------------------------------------------------------------
// Polling

void MinimapDisplay::_ready() {
    find_partners();
    _rebuild_room_cache();
    queue_redraw();
}

void MinimapDisplay::find_partners() {
    player_ = links::player_body(this);
    container_ = links::floor_rooms(this);
}

void MinimapDisplay::_process(double delta) {
    countdown_ -= delta;
    if (!player_ || !container_) find_partners();
    eng::Node* box = container_.get();
    const int count = box ? static_cast<int>(box->get_child_count()) : 0;
    // A room swapped for another between two frames leaves the count unchanged and is noticed only
    // when the countdown ends.
    if (countdown_ <= 0.0 || count != last_child_count_) {
        countdown_ = refresh_interval;
        _rebuild_room_cache();
        _update_floor_label();
    }
    _update_current_room();
    queue_redraw();
}

void MinimapDisplay::_rebuild_room_cache() {
    ++rebuild_count_;
    rooms_.clear();
    eng::Node* box = container_.get();
    // Counts every child, not just the Node2D ones cached below, because _process compares it with
    // the same raw count; otherwise a single child of another type would force a rebuild each
    // frame.
    last_child_count_ = box ? static_cast<int>(box->get_child_count()) : 0;
    if (box)
        for (const auto& child : box->children())
            if (dynamic_cast<eng::Node2D*>(child.get())) rooms_.emplace_back(child.get());
    _update_current_room();
}

void MinimapDisplay::_update_current_room() {
    auto* body = dynamic_cast<eng::Node2D*>(player_.get());
    if (!body || rooms_.empty()) return;
    std::vector<Room> rules;
    rules.reserve(rooms_.size());
    for (const auto& ref : rooms_) {
        eng::Node* room = ref.get();
        // A room that is gone keeps an empty entry so that indices here match rooms_. Without an
        // area it is never picked, so the chosen room is used below with no null check.
        rules.push_back(room ? Room{_room_world_rect(room), is_secret_room(room)} : Room{});
    }
    const int best = pick_current_room(rules, body->get_global_position());
    if (best < 0) return;
    eng::Node* room = rooms_[static_cast<size_t>(best)].get();
    current_ = room;
    visited_.insert(room->get_instance_id().value);
}

void MinimapDisplay::_update_floor_label() {
    eng::Node* parent = get_parent();
    auto* label = parent ? parent->get_node_as<eng::Label>("FloorLabel") : nullptr;
    if (label) label->set_text("FLOOR " + std::to_string(std::max(1, SavedData::get().num_floor)));
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MinimapDisplay::_draw() {
    const eng::Vec2 size = get_size();
    draw_rect({{0, 0}, size}, theme::MINIMAP_FILL);
    draw_rect({{0.5f, 0.5f}, size - eng::Vec2{1, 1}}, theme::MINIMAP_EDGE, false, 1.0f);
    if (rooms_.empty()) {
        draw_string({6, 18}, "mapping\u2026", 8, theme::MINIMAP_TEXT);
        return;
    }

    // The rooms on the map, in list order; a hidden room or one without an area stays a gap.
    struct Shown {
        eng::Node* room;
        eng::Rect2 rect;  // world; no area: not shown
    };
    std::vector<Shown> shown;
    shown.reserve(rooms_.size());
    bool any = false;
    eng::Rect2 bounds;
    for (const auto& ref : rooms_) {
        eng::Node* room = ref.get();
        eng::Rect2 rect = room && room_visible_on_map(room) ? _room_world_rect(room) : eng::Rect2{};
        if (!rect.has_area()) rect = {};
        shown.push_back({room, rect});
        if (!rect.has_area()) continue;
        // The first rectangle starts the bounds; merging into an empty one would pull in the world
        // origin.
        bounds = any ? bounds.merge(rect) : rect;
        any = true;
    }
    if (!any || !bounds.has_area()) return;
    const Fit f = fit(bounds, size, padding);

    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        // A gap breaks the chain: with A, a hidden B and C in the list, no line joins A to C.
        if (!shown[i].rect.has_area() || !shown[i + 1].rect.has_area()) continue;
        draw_line(f.map(shown[i].rect.center()), f.map(shown[i + 1].rect.center()), theme::MINIMAP_LINK, 1.0f);
    }
    for (const Shown& s : shown) {
        if (!s.rect.has_area()) continue;
        const eng::Rect2 box = widened_box({f.map(s.rect.position), s.rect.size * f.scale});
        const bool current = s.room == current_.get();
        const bool visited = is_visited(s.room);
        // The current room is also in the visited set, so it has to be tested first.
        const eng::Color fill = current   ? theme::MINIMAP_CURRENT_FILL
                                : visited ? theme::MINIMAP_VISITED_FILL
                                          : theme::MINIMAP_UNVISITED_FILL;
        const eng::Color edge = current   ? theme::MINIMAP_CURRENT_EDGE
                                : visited ? theme::MINIMAP_VISITED_EDGE
                                          : theme::MINIMAP_UNVISITED_EDGE;
        draw_rect(box, fill);
        draw_rect({box.position + eng::Vec2{0.5f, 0.5f}, box.size - eng::Vec2{1, 1}}, edge, false, 1.0f);
        if (current) draw_circle(box.center(), DOT_RADIUS, theme::MINIMAP_CURRENT_DOT);
    }
}

std::unique_ptr<eng::CanvasLayer> make_minimap_layer() {
    auto layer = std::make_unique<eng::CanvasLayer>("Minimap");
    layer->layer = MINIMAP_LAYER;
    // The layer starts hidden; the caller receives ownership and has to show it.
    layer->hide();
    const float left = float(eng::kLogicalWidth) - MARGIN_RIGHT - MinimapDisplay::WIDTH;
    auto* display = layer->add_child_new<MinimapDisplay>();
    display->set_position({left, TOP});
    // _update_floor_label finds this label by name under the display's parent, so both names must
    // match.
    auto* label = layer->add_child_new<eng::Label>("FloorLabel");
    label->set_font_size(7);
    label->set_font_color(theme::MINIMAP_FLOOR_LABEL);
    label->set_horizontal_alignment(eng::HAlign::Right);
    label->set_position({left, TOP + MinimapDisplay::HEIGHT + 1});
    label->set_size({MinimapDisplay::WIDTH, 9});
    return layer;
}

}  // namespace game
