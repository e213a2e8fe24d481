// The end of a run: a run has a single life, so the save slot is gone
// before the run-over dialog shows the run's statistics; its one button leads to the title.
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "scenes/DialogHost.h"
#include "scenes/DialogRules.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// Larger than the common frame, to hold the statistics: less the margins of 28 and 22 it leaves
// 360 x 220 for the 350 x 208 column.
constexpr eng::Vec2 SUMMARY_PANEL_SIZE{388, 242};
constexpr eng::Vec2 SUMMARY_COLUMN_MIN_SIZE{350, 208};

std::unique_ptr<eng::Label> summary_label(const std::string& name, const std::string& text, int size,
                                          eng::Color color) {
    auto label = std::make_unique<eng::Label>(name, text);
    label->set_font_size(size);
    label->set_font_color(color);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    return label;
}

}  // namespace

// Runs once for each host. No method sets the flag back, so is_run_over stays true after the
// dialog has closed.
void DialogHost::open_run_over() {
    if (summary_open_) return;
    summary_open_ = true;
    SavedData& record = SavedData::get();
    // Copied before the record is deleted or reset, so the rows below do not depend on what
    // remains in it.
    const RunSummaryRecord summary = record.get_run_summary();
    // The run cannot be resumed.
    if (record.active_slot >= 0)
        record.delete_slot(record.active_slot);
    else
        record.reset_data(false);

    eng::VBoxContainer* column = begin("RUN OVER", "The dungeon remembers the run.");
    // begin has just opened the dialog, so layer() is not null here. The new offsets, 194 and 121
    // to each side of the centre, replace the common ones, and fit_panel may still widen them.
    if (auto* panel = dynamic_cast<eng::Control*>(layer()->get_node("Panel"))) {
        const eng::Vec2 half = SUMMARY_PANEL_SIZE / 2.0f;
        panel->set_offsets(-half.x, -half.y, half.x, half.y);
    }
    column->set_custom_minimum_size(SUMMARY_COLUMN_MIN_SIZE);

    auto* box = column->add_child_new<eng::PanelContainer>("Statistics");
    box->set_style(theme::panel_box(theme::SECTION_PANEL));
    box->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* grid = box->add_child_new<eng::GridContainer>("Rows");
    // Each row adds a name and a value, so four columns put two rows side by side: 14 rows make 28
    // cells on 7 lines.
    grid->set_columns(4);
    grid->set_h_separation(7);
    grid->set_v_separation(4);
    for (const RunSummaryRow& row : run_summary_rows(summary)) {
        auto name = summary_label("Name", row.label, 7, theme::TEXT_NAME);
        // The names take up the spare width, which keeps the narrow, right-aligned values in
        // straight columns.
        name->set_h_size_flags(eng::SizeExpandFill);
        name->set_vertical_alignment(eng::VAlign::Center);
        grid->add_child(std::move(name));
        auto value = summary_label("Value", row.value, 8, theme::TEXT_VALUE);
        value->set_custom_minimum_size({38, 0});
        value->set_horizontal_alignment(eng::HAlign::Right);
        grid->add_child(std::move(value));
    }

    auto back = make_button("Back to Main Menu", theme::ACCENT, 26);
    back->set_name("BackToMainMenu");
    auto* raw = static_cast<eng::Button*>(column->add_child(std::move(back)));
    raw->pressed.connect([this] { return_to_main_menu(); }, this);
    raw->grab_focus();
    fit_panel();
}

void DialogHost::return_to_main_menu() {
    // Closing first lets go of the dialog's pause before the scene is changed.
    close();
    // Straight to the title, without the transition.
    eng::SceneTree* tree = get_tree();
    // Without a tree nothing is changed or logged; a change that fails is only logged.
    if (tree && !tree->change_scene(MAIN_MENU_SCENE))
        eng::log_error("[Game] Could not change scene to %s", MAIN_MENU_SCENE);
}

}  // namespace game
