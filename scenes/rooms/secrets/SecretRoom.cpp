/*
 * Dresses an alcove for its secret kind and finds the marker where its content belongs.
 * `configure` recolours whichever of the tile map, accent and rim exist, then replaces the group
 * of props; the kind's props and marker name come from the tables. Lookups go by child name, so
 * renaming a node in the map silently drops its effect.
 */
#include "scenes/rooms/secrets/SecretRoom.h"

#include <memory>
#include <vector>

#include "engine/render/Line2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/secrets/SecretTables.h"

namespace game {

using namespace secrets;

namespace {

// A kind missing from the table gets "ContentMarker"; the lookup is still null if the alcove has
// no such child.
std::string_view marker_name(std::string_view kind) {
    if (const SecretKindRow* row = secret_kind_row(kind)) return row->marker;
    return "ContentMarker";
}

std::unique_ptr<eng::Node2D> make_prop(const PropRow& row, eng::Color accent) {
    if (row.prop == PropKind::Pillar) {
        auto pillar = std::make_unique<eng::Polygon2D>("Pillar");
        pillar->set_polygon(std::vector<eng::Vec2>(PILLAR_SHAPE.begin(), PILLAR_SHAPE.end()));
        // The accent only hints at the pillar's colour: an accent red of 0.94 gives 0.24 + 0.08 *
        // 0.94, about 0.32.
        pillar->set_color({PILLAR_BASE_R + PILLAR_ACCENT_SHARE * accent.r, PILLAR_BASE_G + PILLAR_ACCENT_SHARE * accent.g,
                           PILLAR_BASE_B + PILLAR_ACCENT_SHARE * accent.b, PILLAR_ALPHA});
        pillar->position = row.position;
        return pillar;
    }
    const bool bones = row.prop == PropKind::Bones;
    auto sprite = std::make_unique<eng::Sprite2D>(bones ? "Bones" : "Skull");
    sprite->set_texture(eng::load_texture(bones ? ALCOVE_BONES_TEXTURE : ALCOVE_SKULL_TEXTURE));
    sprite->position = row.position;
    sprite->scale = {row.scale, row.scale};
    sprite->modulate = ALCOVE_DECAL_TINT;
    return sprite;
}

}  // namespace

void SecretRoom::configure(const std::string& kind, eng::Color floor_color, eng::Color accent) {
    if (auto* tiles = dynamic_cast<eng::TileMap*>(get_node("TileMap")))
        tiles->modulate = {alcove_tile_tint(floor_color.r), alcove_tile_tint(floor_color.g),
                           alcove_tile_tint(floor_color.b), 1.0f};
    if (auto* fill = dynamic_cast<eng::Polygon2D*>(get_node("Accent")))
        fill->set_color(accent.with_alpha(kind == "blood_shrine" ? ACCENT_ALPHA_BLOOD : ACCENT_ALPHA));
    if (auto* rim = dynamic_cast<eng::Line2D*>(get_node("AccentRim")))
        rim->set_default_color(accent.with_alpha(ACCENT_RIM_ALPHA));

    // The earlier props go at the end of the step; the new group takes the name at once.
    if (eng::Node* old = get_node(PROPS_NAME)) {
        // `queue_free` leaves the old group in the tree for now, so it must give up the name
        // before the new one is added.
        old->set_name("ThemePropsOld");
        old->queue_free();
    }
    auto* props = add_child_new<eng::Node2D>(PROPS_NAME);
    props->z_index = THEME_PROPS_DRAW_ORDER;
    // The group stays at the alcove's origin, so the table's positions apply unchanged and mirror
    // with the alcove.
    for (const PropRow& row : alcove_props(kind)) props->add_child(make_prop(row, accent));
}

eng::Node2D* SecretRoom::get_content_marker_for(const std::string& kind) const {
    return dynamic_cast<eng::Node2D*>(get_node(marker_name(kind)));
}

// Null until `configure` has run once.
eng::Node2D* SecretRoom::theme_props() const {
    return dynamic_cast<eng::Node2D*>(get_node(PROPS_NAME));
}

}  // namespace game
