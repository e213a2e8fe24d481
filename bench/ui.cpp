// A pause-menu-sized interface (about 250 controls: a scrolling list of 40 binding rows, a
// grid of 40 slot buttons, labels and rich text) at 480 x 270. Measures a frame's draw list
// for the static screen (no layout work), the same after one text changes, a pointer hit
// test, and a pointer motion through the whole interface pass (hover tracking).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "sdl/SdlFonts.h"

namespace {

using namespace eng;

// Builds one menu scene and times four uses of it: drawing it unchanged, drawing it after a text
// change, hit testing a point and moving the pointer across it. Each benchmark makes its own Menu
// outside the timed loop, so building nodes is not measured. The tree owns the controls, and
// counter is a borrowed pointer to the one label whose text changes. Draw lists are built for 1440
// x 810, three times the interface's 480 x 270, while pointer positions are given in interface
// units.
struct Menu {
    SceneTree tree;
    Label* counter = nullptr;

    Menu() {
        // Comes first so that the fonts are in place before any control with text is made.
        install_sdl_fonts();
        auto* layer = tree.root()->add_child_new<CanvasLayer>("Menu");
        auto* panel = layer->add_child_new<PanelContainer>("Panel");
        panel->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 10);
        auto* cols = panel->add_child_new<HBoxContainer>("Columns");
        auto* left = cols->add_child_new<VBoxContainer>("Left");
        left->set_h_size_flags(SizeExpandFill);
        counter = left->add_child_new<Label>("Counter", "Gold 0");
        auto* rich = left->add_child_new<RichTextLabel>("Header");
        rich->set_fit_content(true);
        rich->set_text("[center][b]GOLD[/b]  [color=#f2d67a]130[/color]     [b]KEYS[/b]  2[/center]");
        auto* scroll = left->add_child_new<ScrollContainer>("Scroll");
        // The list takes the height left under the two headers. Its 40 rows are at least 12 px
        // each, 480 in all, so it is taller than the view and has to scroll.
        scroll->set_v_size_flags(SizeExpandFill);
        auto* list = scroll->add_child_new<VBoxContainer>("List");
        for (int i = 0; i < 40; ++i) {
            auto* row = list->add_child_new<HBoxContainer>("Row" + std::to_string(i));
            row->add_child_new<Label>("Action", "Action " + std::to_string(i))
                ->set_h_size_flags(SizeExpandFill);
            row->add_child_new<Button>("Binding", "Key")->set_custom_minimum_size({60, 12});
        }
        auto* grid = cols->add_child_new<GridContainer>("Grid");
        // 40 slots in 5 columns make 8 rows.
        grid->set_columns(5);
        for (int i = 0; i < 40; ++i) {
            auto* b = grid->add_child_new<Button>("Slot" + std::to_string(i), "x" + std::to_string(i));
            b->set_custom_minimum_size({30, 20});
            b->set_tooltip_text("Slot");
        }
    }
};

void BM_StaticMenuDrawList(benchmark::State& state) {
    Menu m;
    Canvas canvas;
    DrawList list;
    // An untimed first build, so that the initial layout stays out of the static figure.
    canvas.build(m.tree, {1440, 810}, list);
    for (auto _ : state) {
        canvas.build(m.tree, {1440, 810}, list);
        benchmark::DoNotOptimize(list.ops.data());
    }
}
BENCHMARK(BM_StaticMenuDrawList);

void BM_MenuDrawListAfterATextChange(benchmark::State& state) {
    Menu m;
    Canvas canvas;
    DrawList list;
    int n = 0;
    for (auto _ : state) {
        // Counts 1 to 999, then 0, so the text differs from the one before on each pass and stays
        // within three digits.
        m.counter->set_text("Gold " + std::to_string(++n % 1000));
        canvas.build(m.tree, {1440, 810}, list);
        benchmark::DoNotOptimize(list.ops.data());
    }
}
BENCHMARK(BM_MenuDrawListAfterATextChange);

void BM_HitTest(benchmark::State& state) {
    Menu m;
    // Looked up once, so only the hit test is timed.
    Gui* gui = Gui::find(&m.tree);
    for (auto _ : state) benchmark::DoNotOptimize(gui->controls_at({400, 60}).size());
}
BENCHMARK(BM_HitTest);

void BM_PointerMotion(benchmark::State& state) {
    Menu m;
    float x = 0;
    for (auto _ : state) {
        // Sweeps right in steps of 7 up to 476, the first value past 470, then returns to 0. Each
        // event therefore has a new position, and the sweep crosses both columns of the menu.
        x = x > 470 ? 0 : x + 7;
        InputEvent ev = InputEvent::mouse_motion({x, 60});
        m.tree.push_input(ev);
    }
}
BENCHMARK(BM_PointerMotion);

}  // namespace
