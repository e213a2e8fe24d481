// The paused dialog frame: one dialog at a time on its own layer, the tree paused while it is
// open, pointer presses routed to its buttons.
#include "scenes/DialogHost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "scenes/DialogRules.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/PauseOwner.h"
#include "scenes/ui/Theme.h"
#include "src/ui/ModalInputRouter.h"

namespace game {

namespace {

// The 14 and 11 margins set in begin take 28 from the width and 22 from the height, so 360 x 224
// leaves 332 x 202 for the 328 x 194 column, less whatever the panel style takes for itself.
constexpr eng::Vec2 PANEL_SIZE{360, 224};
constexpr eng::Vec2 COLUMN_MIN_SIZE{328, 194};

std::unique_ptr<eng::Control> make_modal_router() { return std::make_unique<ModalInputRouter>(); }

std::unique_ptr<eng::Label> dialog_label(const std::string& name, const std::string& text, int size,
                                         eng::Color color) {
    auto label = std::make_unique<eng::Label>(name, text);
    label->set_font_size(size);
    label->set_font_color(color);
    label->set_horizontal_alignment(eng::HAlign::Center);
    return label;
}

}  // namespace

DialogHost::DialogHost() : eng::Node(NODE_NAME) {}

DialogHost::~DialogHost() = default;

// A layer that something else has queued for deletion counts as closed too, even while layer_
// still reaches it.
bool DialogHost::is_open() const {
    eng::CanvasLayer* layer = layer_.get();
    return layer && !layer->is_queued_for_deletion();
}

eng::CanvasLayer* DialogHost::layer() const { return is_open() ? layer_.get() : nullptr; }

// The returned column belongs to the new layer, so the pointer is good only until the dialog
// closes. Callers fill it first and then call fit_panel, since the frame is built before its
// content is known.
eng::VBoxContainer* DialogHost::begin(const std::string& title, const std::string& subtitle) {
    // Must come before the hold below: close releases the Dialog pause reason, so in the other
    // order a new dialog would open over a running world.
    close();
    eng::Input::get().set_cursor_visible(true);
    if (PauseOwner* pause = PauseOwner::of(this)) pause->hold(PauseReason::Dialog);

    auto layer_owned = std::make_unique<eng::CanvasLayer>("ModalLayer");
    layer_owned->layer = LAYER;
    layer_owned->set_process_mode(eng::ProcessMode::WhenPaused);
    // The tree takes ownership here; layer_ only refers to the node, which is why it is read
    // through get() and checked for null.
    auto* layer = static_cast<eng::CanvasLayer*>(add_child(std::move(layer_owned)));
    layer_ = layer;

    layer->add_child(make_modal_router());

    auto* shade = layer->add_child_new<eng::ColorRect>("Shade", theme::DIALOG_SHADE);
    shade->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    // Takes the presses that miss the panel, so they do not go on to what lies under the dialog.
    shade->set_mouse_filter(eng::MouseFilter::Stop);

    auto* panel = layer->add_child_new<eng::PanelContainer>("Panel");
    panel->set_style(theme::panel_box(theme::DIALOG_PANEL));
    // All four anchors sit at the centre, so the offsets are distances from it: -180 to 180 across
    // and -112 to 112 down.
    panel->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    panel->set_offsets(-PANEL_SIZE.x / 2, -PANEL_SIZE.y / 2, PANEL_SIZE.x / 2, PANEL_SIZE.y / 2);
    panel->set_mouse_filter(eng::MouseFilter::Stop);

    auto* margin = panel->add_child_new<eng::MarginContainer>("Margin");
    margin->set_margins(14, 11, 14, 11);
    auto* column = margin->add_child_new<eng::VBoxContainer>("Content");
    column->set_custom_minimum_size(COLUMN_MIN_SIZE);
    column->set_separation(6);
    column->add_child(dialog_label("Title", title, 17, theme::TEXT_BRIGHT));
    auto sub = dialog_label("Subtitle", subtitle, 9, theme::TEXT_MUTED);
    sub->set_autowrap(true);
    column->add_child(std::move(sub));
    return column;
}

// Call it after the last child is added, because it measures the content's minimum size. It takes
// the larger of the present and needed size on each axis, so it never shrinks a panel.
void DialogHost::fit_panel() {
    eng::CanvasLayer* layer = this->layer();
    auto* panel = layer ? dynamic_cast<eng::Control*>(layer->get_node("Panel")) : nullptr;
    if (!panel) return;
    // Content taller or wider than the panel grows it about the screen's centre.
    const eng::Vec2 need = panel->get_combined_minimum_size();
    const eng::Vec2 half{std::max(panel->get_size().x, need.x) / 2.0f,
                         std::max(panel->get_size().y, need.y) / 2.0f};
    // Edges land on whole pixels without losing any of a whole-number size: a height of 251 has
    // the half 125.5, giving -125 and 126, which is 251 again.
    panel->set_offsets(-std::floor(half.x), -std::floor(half.y), std::ceil(half.x), std::ceil(half.y));
}

void DialogHost::add_separator(eng::VBoxContainer* column) {
    if (!column) return;
    auto* line = column->add_child_new<eng::ColorRect>("Separator", theme::SEPARATOR);
    // One pixel high; the zero width leaves the length of the line to the column.
    line->set_custom_minimum_size({0, 1});
    line->set_mouse_filter(eng::MouseFilter::Ignore);
}

// Also runs when nothing is open, as at the start of every begin; then it just clears the
// references and releases the pause reason.
void DialogHost::close() {
    // The label nodes live on until the step ends, so the references are dropped here to make the
    // shop texts read as empty straight away.
    shop_gold_label_.reset();
    shop_status_label_.reset();
    if (eng::CanvasLayer* layer = layer_.get()) {
        // Hidden at once so nothing of it is pressed again; freed at the end of the step.
        layer->hide();
        // The call often comes from the pressed handler of a button on this very layer, so
        // deleting the layer on the spot would destroy the button during its own signal.
        layer->queue_free();
    }
    // From here is_open answers false, and begin can put up a new layer in the same step while the
    // old one waits to be freed.
    layer_.reset();
    // The pause menu may be open under the dialog: it keeps the tree paused then.
    if (PauseOwner* pause = PauseOwner::of(this)) pause->release(PauseReason::Dialog);
}

std::unique_ptr<eng::Button> DialogHost::make_button(const std::string& text, eng::Color accent, float height) {
    auto button = std::make_unique<eng::Button>("ModalButton", text);
    // Only the height is fixed here; the shop sets its own minimum size afterwards to get a width
    // as well.
    button->set_custom_minimum_size({0, height});
    button->set_font_size(9);
    button->set_focus_mode(eng::FocusMode::All);
    theme::apply_button_look(*button, theme::DIALOG_BUTTON, accent);
    links::bind_button(button.get());
    return button;
}

}  // namespace game
