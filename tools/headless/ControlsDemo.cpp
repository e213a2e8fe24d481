/*
 * Builds a static screen of interface controls in three columns, with textures drawn pixel by
 * pixel in memory. The tree is put together from the top down: each control is created by its
 * parent, which owns it, and the raw pointers here only configure it. Steps that need the finished
 * tree are queued on the root and run in order from its `_ready`. The registered factory builds a
 * new, independent tree at each call.
 */
#include "ControlsDemo.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureProgressBar.h"
#include "engine/ui/TextureRect.h"

namespace headless {

namespace {
using namespace eng;

// Small generated pictures, so the demo needs no files.
TextureRef gem_icon() {
    Image img(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Distance in steps along the axes gives a diamond of radius 4 round the centre pixel
            // (4, 4). Pixel (4, 0) has d = 4 and is rim, (3, 3) has d = 2 and is highlight as it
            // lies up and left, (5, 5) also has d = 2 but takes the body colour, and the corner
            // (0, 0) with d = 8 is not drawn.
            int d = std::abs(x - 4) + std::abs(y - 4);
            if (d <= 4)
                img.set_pixel(x, y,
                              d == 4             ? Color(0.2f, 0.35f, 0.6f)
                              : (x < 4 && y < 4) ? Color(0.7f, 0.88f, 1.0f)
                                                 : Color(0.36f, 0.62f, 0.98f));
        }
    return texture_from_image(std::move(img));
}

// Draws the pixels whose centres lie between `inner` and half of `size` from the middle; an
// `inner` of 0 gives a full disc.
TextureRef ring(Color c, int size, float inner) {
    Image img(size, size);
    float r = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the ring symmetrical.
            // For size 22 and inner 6, pixel (0, 10) is about 10.5 from the middle and is drawn,
            // while (10, 10) is about 0.7 away and stays a hole.
            float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            if (d <= r && d >= inner) img.set_pixel(x, y, c);
        }
    return texture_from_image(std::move(img));
}

TextureRef banner_picture() {
    Image img(12, 6);
    // Diagonal stripes two pixels wide: row 0 has x = 0 and 1 light, 2 and 3 dark, and each row
    // below shifts the pattern one pixel to the left.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            img.set_pixel(x, y, (x + y) % 4 < 2 ? Color(0.86f, 0.64f, 0.3f) : Color(0.5f, 0.3f, 0.18f));
    return texture_from_image(std::move(img));
}

// The parent owns the new label; the returned pointer is for further set-up only and lasts as long
// as the label does.
Label* label(Node* parent, const std::string& name, const std::string& text, int size = 8,
             Color color = {0.86f, 0.92f, 0.87f, 1}) {
    auto* l = parent->add_child_new<Label>(name, text);
    l->set_font_size(size);
    l->set_font_color(color);
    return l;
}

// Runs the steps that need the tree (focus, scrolling to a line) once the screen is in it.
class DemoRoot : public Node {
public:
    using Node::Node;
    // The steps hold raw pointers to controls below this root, so those controls must still exist
    // when `_ready` runs.
    std::vector<std::function<void()>> on_ready;
    void _ready() override {
        for (auto& f : on_ready) f();
    }
};

std::unique_ptr<Node> build_demo() {
    auto root = std::make_unique<DemoRoot>("ControlsDemo");
    auto* layer = root->add_child_new<CanvasLayer>("Interface");
    layer->layer = 10;

    auto* bg = layer->add_child_new<ColorRect>("Background", Color(0.05f, 0.065f, 0.07f, 1));
    bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    bg->set_mouse_filter(MouseFilter::Ignore);

    auto* title = label(layer, "Title", "INTERFACE CONTROLS", 10, {0.88f, 0.76f, 0.46f, 1});
    title->set_anchors_preset(LayoutPreset::CenterTop);
    // Offsets count from the anchor at the top centre, so -170 to 170 is a box 340 wide about the
    // middle, and 6 to 20 makes it 14 high.
    title->set_offsets(-170, 6, 170, 20);
    title->set_horizontal_alignment(HAlign::Center);
    title->set_shadow_color({0, 0, 0, 1});

    // --- left column: buttons ---
    auto* left = layer->add_child_new<PanelContainer>("ButtonsPanel");
    left->set_position({8, 26});
    left->set_custom_minimum_size({150, 0});
    auto* col = left->add_child_new<VBoxContainer>("Buttons");
    col->set_separation(4);
    label(col, "ButtonsHeader", "Buttons", 7, {0.54f, 0.64f, 0.57f, 1});
    auto* press = col->add_child_new<Button>("PressButton", "Press me");
    press->set_tooltip_text("Counts presses");
    auto* counter = label(col, "Counter", "Presses: 0", 8);
    // The count is shared with the handler because it must outlive this function. It is raised
    // before it is shown, so the first press reads "Presses: 1".
    auto count = std::make_shared<int>(0);
    press->pressed.connect([counter, count] { counter->set_text("Presses: " + std::to_string(++*count)); },
                           counter);
    auto* icon = col->add_child_new<Button>("IconButton", "Gem  -  24g");
    icon->set_icon(gem_icon());
    icon->set_text_alignment(HAlign::Left);
    auto* focused = col->add_child_new<Button>("FocusButton", "Focused");
    auto* locked = col->add_child_new<Button>("LockedButton", "Max Level");
    locked->set_disabled(true);
    auto* tabs = col->add_child_new<HBoxContainer>("Tabs");
    tabs->set_separation(3);
    // One group is shared by the three toggle tabs, which ties their pressed states together.
    auto group = std::make_shared<ButtonGroup>();
    for (const char* t : {"Weapons", "Usables", "Relics"}) {
        auto* tab = tabs->add_child_new<Button>(std::string(t) + "Tab", t);
        tab->set_toggle_mode(true);
        tab->set_button_group(group);
        tab->set_font_size(7);
        tab->set_h_size_flags(SizeExpandFill);
    }
    // Taking the front button needs a group that is not empty, so this comes after the loop. The
    // state is set without the signal, as nobody pressed the tab.
    group->get_buttons().front()->set_pressed_no_signal(true);
    auto* check_on = col->add_child_new<CheckButton>("FullscreenToggle", "Fullscreen");
    check_on->set_pressed_no_signal(true);
    col->add_child_new<CheckButton>("HapticsToggle", "Haptics");

    // --- middle column: values ---
    auto* mid = layer->add_child_new<PanelContainer>("ValuesPanel");
    // The left panel starts at 8 and is at least 150 wide, so it ends at 158 and leaves a gap of
    // 8. This one ends at 166 + 148 = 314, again 8 short of the text panel at 322. A wider minimum
    // in one column means moving the next.
    mid->set_position({166, 26});
    mid->set_custom_minimum_size({148, 0});
    auto* vcol = mid->add_child_new<VBoxContainer>("Values");
    vcol->set_separation(5);
    label(vcol, "ValuesHeader", "Values", 7, {0.54f, 0.64f, 0.57f, 1});
    label(vcol, "VolumeLabel", "Master Volume", 7);
    auto* slider = vcol->add_child_new<HSlider>("VolumeSlider");
    // The range goes in before the value, so that -6 is set against -30 to 6 and not against the
    // slider's initial bounds.
    slider->set_min(-30);
    slider->set_max(6);
    slider->set_step(1);
    slider->set_value(-6);
    slider->set_custom_minimum_size({0, 8});
    label(vcol, "BarLabel", "Dash", 7);
    auto* bar = vcol->add_child_new<ProgressBar>("DashBar");
    bar->set_custom_minimum_size({0, 5});
    bar->set_value(64);
    auto* row = vcol->add_child_new<HBoxContainer>("Pictures");
    row->set_separation(6);
    auto* radial = row->add_child_new<TextureProgressBar>("Cooldown");
    // Both textures have the same size and hole, so the progress ring lies exactly over the dim
    // one.
    radial->set_under_texture(ring({0.16f, 0.2f, 0.2f, 1}, 22, 6));
    radial->set_progress_texture(ring({0.48f, 0.88f, 1.0f, 1}, 22, 6));
    radial->fill_mode = FillMode::Clockwise;
    radial->set_value(70);
    auto* ratio = row->add_child_new<TextureProgressBar>("Charge");
    ratio->set_under_texture(ring({0.16f, 0.2f, 0.2f, 1}, 22, 0));
    ratio->set_progress_texture(ring({0.96f, 0.78f, 0.34f, 1}, 22, 0));
    ratio->fill_mode = FillMode::Clockwise;
    // The sweep starts at 270 degrees and spans 180, so going clockwise it ends at 270 + 180 - 360
    // = 90 and covers half the disc.
    ratio->radial_initial_angle = 270;
    ratio->radial_fill_degrees = 180;
    ratio->set_value(100);
    auto* pic = row->add_child_new<TextureRect>("Picture", banner_picture());
    pic->set_stretch_mode(StretchMode::KeepAspectCentered);
    // With the 12 by 6 texture's own size ignored, the minimum below gives the picture its room.
    // Kept in its 2:1 proportion it fills at most 40 by 20 of the 40 by 22.
    pic->set_ignore_texture_size(true);
    pic->set_custom_minimum_size({40, 22});
    auto* swatch = row->add_child_new<ColorRect>("Swatch", Color(0.72f, 0.04f, 0.04f, 1));
    swatch->set_custom_minimum_size({22, 22});
    auto* grid = vcol->add_child_new<GridContainer>("Stats");
    // Each stat adds two cells, a name and a value, so four columns put two stats on a row: Kills
    // and Rooms, then Gold and Floor.
    grid->set_columns(4);
    grid->set_h_separation(5);
    grid->set_v_separation(2);
    const char* stats[][2] = {{"Kills", "42"}, {"Rooms", "7"}, {"Gold", "130"}, {"Floor", "3"}};
    for (auto& s : stats) {
        auto* name = label(grid, std::string(s[0]) + "Name", s[0], 7, {0.6f, 0.66f, 0.62f, 1});
        name->set_h_size_flags(SizeExpandFill);
        auto* value = label(grid, std::string(s[0]) + "Value", s[1], 8, {0.95f, 0.96f, 0.95f, 1});
        value->set_custom_minimum_size({20, 0});
        value->set_horizontal_alignment(HAlign::Right);
    }
    auto* wrap = label(vcol, "Hint", "Changes save automatically, and this line wraps at words.", 7,
                       {0.54f, 0.64f, 0.57f, 1});
    wrap->set_autowrap(true);

    // --- right column: text ---
    auto* right = layer->add_child_new<Panel>("TextPanel");
    right->set_offsets(322, 26, 472, 262);
    auto* margin = right->add_child_new<MarginContainer>("TextMargin");
    margin->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    margin->set_margins(6, 5, 6, 5);
    auto* tcol = margin->add_child_new<VBoxContainer>("Text");
    tcol->set_separation(4);
    auto* rich = tcol->add_child_new<RichTextLabel>("Rich");
    rich->set_fit_content(true);
    rich->set_text(
        "[center][b]GOLD[/b]  [color=#f2d67a]130[/color]     [b]KEYS[/b]  [color=#9fd0ff]2[/color][/center]\n"
        "[color=#74c98a]Level +1[/color]  ·  [color=#e27a6f]Trait Rare vs Epic[/color]\n"
        "[font_size=10]Big[/font_size] and small text wraps inside the panel's width.");
    auto* log = tcol->add_child_new<RichTextLabel>("RunLog");
    log->set_custom_minimum_size({0, 50});
    log->set_scroll_bar_width(4);
    std::string lines;
    // The newline goes before each line but the first, so the log does not end in an empty line.
    // The "00:0" prefix fits one digit only: a tenth line would read "00:010".
    for (int i = 1; i <= 9; ++i)
        lines += std::string(i > 1 ? "\n" : "") + "[color=#748079]-[/color] 00:0" + std::to_string(i) +
                 "  Room cleared";
    log->set_text(lines);
    // Queued, not called here, because the log is not in a running tree yet; the pointer is copied
    // since the local variable is gone by then.
    root->on_ready.push_back([log] { log->scroll_to_line(4); });
    auto* scroll = tcol->add_child_new<ScrollContainer>("BindingsScroll");
    scroll->set_vertical_scroll_mode(ScrollMode::AlwaysShow);
    scroll->set_bar_width(5);
    scroll->set_v_size_flags(SizeExpandFill);
    auto* list = scroll->add_child_new<VBoxContainer>("BindingsList");
    list->set_separation(2);
    // Eleven rows with buttons at least 12 high and ten gaps of 2 make the list at least 152 high.
    const char* actions[] = {"Move Up", "Move Down",       "Move Left",   "Move Right", "Attack", "Ability",
                             "Dash",    "Previous Weapon", "Next Weapon", "Throw",      "Minimap"};
    for (const char* a : actions) {
        // The row takes its name from the action, so the "Action" and "Binding" children can
        // repeat their names under different parents.
        auto* r = list->add_child_new<HBoxContainer>(std::string(a) + "Row");
        auto* l = label(r, "Action", a, 7);
        l->set_h_size_flags(SizeExpandFill);
        l->set_vertical_alignment(VAlign::Center);
        auto* b = r->add_child_new<Button>("Binding", "Key");
        b->set_font_size(7);
        b->set_custom_minimum_size({40, 12});
    }
    root->on_ready.push_back([scroll, focused] {
        scroll->set_scroll_vertical(20);
        focused->grab_focus();
    });
    return root;
}
}  // namespace

void register_controls_demo(eng::SceneRegistry& registry) {
    // A path that is already registered is left alone, so calling this again changes nothing.
    if (!registry.has(kControlsDemoPath)) registry.add(kControlsDemoPath, [] { return build_demo(); });
}

}  // namespace headless
