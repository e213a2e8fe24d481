/*
 * Builds a fixed-size weapon cell with a frame laid over it, where the frame's visibility is
 * itself the selected state. The constructor ends in deselect, so a new cell starts grey and
 * unframed until select is called.
 */
#include "scenes/items/InventoryItem.h"

#include "engine/io/Resources.h"

namespace game {

namespace {
constexpr const char* kFrame = "Frame";
}

InventoryItem::InventoryItem() : eng::TextureRect("InventoryItem") {
    set_stretch_mode(eng::StretchMode::KeepCentered);
    set_ignore_texture_size(true);
    set_custom_minimum_size({SIZE, SIZE});
    set_size({SIZE, SIZE});
    set_mouse_filter(eng::MouseFilter::Stop);
    set_focus_mode(eng::FocusMode::None);
    auto* frame = add_child_new<eng::TextureRect>(kFrame);
    if (eng::resource_exists(FRAME_PICTURE)) frame->set_texture(eng::load_texture(FRAME_PICTURE));
    frame->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    frame->set_stretch_mode(eng::StretchMode::KeepCentered);
    // The frame covers the whole cell, so it must let the pointer through to the cell below it.
    frame->set_mouse_filter(eng::MouseFilter::Ignore);
    deselect();
}

void InventoryItem::initialize(eng::TextureRef texture) {
    set_texture(std::move(texture));
}

eng::TextureRect* InventoryItem::frame() const {
    return get_node_as<eng::TextureRect>(kFrame);
}

// No separate flag is kept, so hiding the frame by other means also deselects the cell here.
bool InventoryItem::is_selected() const {
    eng::TextureRect* f = frame();
    return f && f->is_visible();
}

void InventoryItem::select() {
    if (eng::TextureRect* f = frame()) f->show();
    modulate = eng::Color(1, 1, 1, 1);
}

void InventoryItem::deselect() {
    if (eng::TextureRect* f = frame()) f->hide();
    modulate = DESELECTED_TINT;
}

}  // namespace game
