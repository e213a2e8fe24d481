// The pause menu's routing on a small layout of its own: a top back button, a page of buttons,
// a check button, two sliders and two scrolling areas, in a layer that routes like the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "scenes/ui/pause/PauseRouter.h"
#include "support/TestWorld.h"

using eng::InputEvent;
using eng::MouseButton;
using eng::Vec2;
using game::PauseRouter;

namespace {

constexpr int LEFT_HELD = 1;  // the left button's bit of a motion's button mask

// A layer that routes every event through the router first, as the menu does while shown.
class RoutedLayer : public eng::CanvasLayer {
public:
    RoutedLayer() : eng::CanvasLayer("Menu") { set_process_mode(eng::ProcessMode::Always); }
    void _input(InputEvent& e) override { taken = router.route(e, targets); }
    PauseRouter router;
    bool taken = false;  // what the router said of the last event
    PauseRouter::Targets targets;
};

// A test world (it starts and ends each test with a fresh input map) with the routed layer.
class PauseRouterTest : public qvtest::WorldTest {
protected:
    void SetUp() override {
        layer_ = static_cast<RoutedLayer*>(tree_.root()->add_child(std::make_unique<RoutedLayer>()));
        page_ = layer_->add_child_new<eng::Control>("Page");
        page_->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
        page_->set_mouse_filter(eng::MouseFilter::Ignore);
        top_back_ = add<eng::Button>(layer_, "TopBack", 0, 0, 24, 24);
        layer_->targets.top_back = top_back_;
        layer_->targets.page = page_;
        tree_.set_paused(true);
    }

    // A control at (x, y) of size w x h under `parent`; buttons count their presses and toggles.
    template <class T>
    T* add(eng::Node* parent, const char* name, float x, float y, float w, float h) {
        auto* c = parent->add_child_new<T>(name);
        c->set_offsets(x, y, x + w, y + h);
        if constexpr (std::is_base_of_v<eng::BaseButton, T>) {
            c->pressed.connect([this, name] { pressed_.push_back(name); });
            c->toggled.connect(
                [this, name](bool on) { toggled_.push_back(std::string(name) + (on ? " on" : " off")); });
        }
        return c;
    }
    eng::HSlider* slider(const char* name, float x, float y, double min, double max, double step) {
        auto* s = add<eng::HSlider>(page_, name, x, y, 200, 10);
        s->set_min(min);
        s->set_max(max);
        s->set_step(step);
        s->set_value(max);
        return s;
    }
    // Sends an event through the tree; true when the router took it.
    bool send(InputEvent ev) {
        eng::Input::get().parse_event(ev);
        layer_->taken = false;
        tree_.push_input(ev);
        return layer_->taken;
    }
    bool press(Vec2 p) { return send(InputEvent::mouse_button(MouseButton::Left, true, p)); }
    bool release(Vec2 p) { return send(InputEvent::mouse_button(MouseButton::Left, false, p)); }
    bool drag_to(Vec2 p, int mask = LEFT_HELD) { return send(InputEvent::mouse_motion(p, {}, mask)); }
    bool wheel(bool up, Vec2 p) {
        bool taken =
            send(InputEvent::mouse_button(up ? MouseButton::WheelUp : MouseButton::WheelDown, true, p));
        send(InputEvent::mouse_button(up ? MouseButton::WheelUp : MouseButton::WheelDown, false, p));
        return taken;
    }

    eng::SceneTree tree_;
    RoutedLayer* layer_ = nullptr;
    eng::Control* page_ = nullptr;
    eng::Button* top_back_ = nullptr;
    std::vector<std::string> pressed_;
    std::vector<std::string> toggled_;
};

TEST_F(PauseRouterTest, TheTopBackButtonIsTriedBeforeThePageButtonsItCovers) {
    add<eng::Button>(page_, "UnderBack", 0, 0, 100, 30);  // a page button under the top back button
    EXPECT_TRUE(press({10, 10}));
    EXPECT_EQ(pressed_, std::vector<std::string>{"TopBack"});
    EXPECT_TRUE(top_back_->has_focus());
    release({10, 10});
    pressed_.clear();
    top_back_->hide();  // on the main page
    EXPECT_TRUE(press({10, 10}));
    EXPECT_EQ(pressed_, std::vector<std::string>{"UnderBack"});
}

TEST_F(PauseRouterTest, APressGoesToTheButtonThePageShowsOnTop) {
    struct Case {
        const char* what;
        Vec2 point;
        const char* pressed;  // null: not taken
    };
    add<eng::Button>(page_, "Early", 100, 40, 80, 30);
    add<eng::Button>(page_, "Late", 140, 50, 80, 30);
    add<eng::Button>(page_, "Beneath", 300, 40, 80, 30);
    add<eng::Button>(page_, "DisabledOnTop", 300, 40, 80, 30)->set_disabled(true);
    auto* hidden = page_->add_child_new<eng::Control>("HiddenHolder");
    add<eng::Button>(hidden, "InHiddenHolder", 100, 100, 80, 30);
    hidden->hide();
    // A list scrolled down: its first entry sits above the list's view, over a tab.
    add<eng::Button>(page_, "Tab", 250, 120, 60, 20);
    auto* list = page_->add_child_new<eng::ScrollContainer>("List");
    list->set_offsets(240, 150, 340, 200);
    auto* rows = list->add_child_new<eng::VBoxContainer>("Rows");
    for (const char* name : {"Entry0", "Entry1", "Entry2", "Entry3", "Entry4"}) {
        auto* e = add<eng::Button>(rows, name, 0, 0, 0, 0);
        e->set_custom_minimum_size({0, 30});
    }
    list->set_scroll_vertical(34);  // Entry0 now spans y 116..146, over the tab
    const Case cases[] = {
        {"in the overlap the later button", {150, 60}, "Late"},
        {"only the earlier", {105, 45}, "Early"},
        {"a disabled button on top lets the press through", {310, 50}, "Beneath"},
        {"a hidden holder's button is not there", {110, 110}, nullptr},
        {"an entry scrolled out of its list leaves the tab", {260, 130}, "Tab"},
        {"an entry in view", {260, 160}, "Entry1"},
        {"nothing there", {10, 200}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed_.clear();
        EXPECT_EQ(press(c.point), c.pressed != nullptr);
        release(c.point);
        EXPECT_EQ(pressed_, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
    }
}

TEST_F(PauseRouterTest, ACheckButtonFlipsOnceAndSaysSoWithoutAClick) {
    auto* check = add<eng::CheckButton>(page_, "Check", 100, 100, 80, 12);
    EXPECT_TRUE(press({110, 105}));
    release({110, 105});
    EXPECT_TRUE(check->is_pressed());
    EXPECT_TRUE(check->has_focus());
    EXPECT_EQ(toggled_, std::vector<std::string>{"Check on"});
    EXPECT_TRUE(pressed_.empty()) << "the click sound hangs on pressed";
    send(InputEvent::touch(0, true, {110, 105}));
    send(InputEvent::touch(0, false, {110, 105}));
    EXPECT_FALSE(check->is_pressed());
    EXPECT_EQ(toggled_, (std::vector<std::string>{"Check on", "Check off"}));
}

TEST_F(PauseRouterTest, AClickAndATapPressOnceAndAReleaseAloneFiresNothing) {
    add<eng::Button>(page_, "A", 100, 100, 80, 30);
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "click");
        pressed_.clear();
        if (tap) {
            EXPECT_TRUE(send(InputEvent::touch(0, true, {110, 110})));
            EXPECT_FALSE(send(InputEvent::touch(0, false, {110, 110})));
        } else {
            EXPECT_TRUE(press({110, 110}));
            EXPECT_FALSE(release({110, 110}));
        }
        EXPECT_EQ(pressed_, std::vector<std::string>{"A"});
    }
    // Pressed where nothing is, released over the button: the button never saw the press.
    pressed_.clear();
    EXPECT_FALSE(press({10, 200}));
    release({110, 110});
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(PauseRouterTest, ASliderTakesPressesWithinFourPixelsOfItsEdges) {
    eng::HSlider* volume = slider("Volume", 100, 100, -30, 0, 1);
    eng::HSlider* scale = slider("Scale", 100, 116, 0.8, 1.25, 0.05);  // reach zones 2 px apart
    layer_->targets.sliders = {volume, scale};
    struct Case {
        const char* what;
        Vec2 point;
        eng::HSlider* found;
    };
    const Case cases[] = {
        {"inside", {150, 105}, volume},
        {"4 px left of it", {96, 105}, volume},
        {"4.01 px left of it", {95.99f, 105}, nullptr},
        {"4 px above it", {150, 96}, volume},
        {"4.01 px above it", {150, 95.99f}, nullptr},
        {"within 4 px below its last row", {150, 113.99f}, volume},
        {"4 px below it: the next slider's reach", {150, 114}, scale},
        {"4 px right of its last column", {303.99f, 105}, volume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PauseRouter::slider_at(layer_->targets.sliders, c.point), c.found);
    }
    volume->hide();
    EXPECT_EQ(PauseRouter::slider_at(layer_->targets.sliders, {150, 105}), nullptr) << "hidden";
    EXPECT_EQ(PauseRouter::slider_at(layer_->targets.sliders, {150, 114}), scale);
}

TEST_F(PauseRouterTest, ADragFollowsThePointerPastBothEndsAndOutsideUntilTheRelease) {
    eng::HSlider* volume = slider("Volume", 100, 100, -30, 0, 1);
    add<eng::Button>(page_, "UnderTheSlider", 100, 100, 200, 10);  // the slider comes first
    layer_->targets.sliders = {volume};
    std::vector<double> changes;
    volume->value_changed.connect([&](double v) { changes.push_back(v); });

    EXPECT_TRUE(press({97, 105}));  // within reach, left of the track: the minimum
    EXPECT_EQ(layer_->router.dragged_slider(), volume);
    EXPECT_DOUBLE_EQ(volume->get_value(), -30);
    EXPECT_TRUE(pressed_.empty());
    struct Step {
        Vec2 to;
        double value;
    };
    const Step steps[] = {
        {{200, 105}, -15},     // the middle
        {{203, 160}, -15},     // far below the slider, snapped to the same step: no change
        {{500, 160}, 0},       // past the right end
        {{-40, 20}, -30},      // past the left end
        {{166.5f, 105}, -20},  // -20.025 snaps to -20
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to.x);
        EXPECT_TRUE(drag_to(s.to));
        EXPECT_DOUBLE_EQ(volume->get_value(), s.value);
    }
    EXPECT_EQ(changes, (std::vector<double>{-30, -15, 0, -30, -20})) << "only changes notify";
    EXPECT_FALSE(release({166.5f, 105})) << "the release is left to the controls";
    EXPECT_EQ(layer_->router.dragged_slider(), nullptr);
    EXPECT_FALSE(drag_to({300, 105}, 0));
    EXPECT_DOUBLE_EQ(volume->get_value(), -20);
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(PauseRouterTest, ATouchDragsASliderAndAnyFingerUpEndsIt) {
    eng::HSlider* scale = slider("Scale", 100, 100, 0.8, 1.25, 0.05);
    layer_->targets.sliders = {scale};
    EXPECT_TRUE(send(InputEvent::touch(0, true, {180, 105})));  // 40 %: 0.98, snapped to 1.0
    EXPECT_NEAR(scale->get_value(), 1.0, 1e-9);
    EXPECT_TRUE(send(InputEvent::drag(0, {400, 30})));
    EXPECT_NEAR(scale->get_value(), 1.25, 1e-9);
    EXPECT_FALSE(send(InputEvent::touch(1, false, {0, 0})));
    EXPECT_FALSE(send(InputEvent::drag(0, {100, 105})));
    EXPECT_NEAR(scale->get_value(), 1.25, 1e-9);
}

TEST_F(PauseRouterTest, ASliderWithNoWidthKeepsItsValue) {
    struct FlatSlider : eng::HSlider {
        explicit FlatSlider(const char* name) : eng::HSlider(name) {}
        Vec2 _get_minimum_size() const override { return {}; }
    };
    auto* s = add<FlatSlider>(page_, "Flat", 100, 100, 0, 10);
    s->set_min(-30);
    s->set_max(0);
    ASSERT_EQ(s->get_screen_rect().size.x, 0.0f) << "the fixture must give the slider no width";
    PauseRouter::set_slider_from_position(*s, {99, 105});
    EXPECT_DOUBLE_EQ(s->get_value(), 0);
}

TEST_F(PauseRouterTest, TheWheelScrollsThePageAreaUnderThePointerByItsStep) {
    // A details text with its own bar (24 px a step) and a list (42 px a step), each 60 px high.
    auto* details = add<eng::RichTextLabel>(page_, "Details", 100, 40, 120, 60);
    details->set_scroll_active(true);
    details->set_autowrap(true);
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
    details->set_text(text);
    auto* list = page_->add_child_new<eng::ScrollContainer>("List");
    list->set_offsets(260, 40, 360, 100);
    auto* rows = list->add_child_new<eng::VBoxContainer>("Rows");
    for (int i = 0; i < 10; ++i) rows->add_child_new<eng::Button>("Entry")->set_custom_minimum_size({0, 30});
    details->get_screen_rect();  // laid out
    eng::Range* bar = details->get_v_scroll_bar();
    ASSERT_GT(bar->get_max() - bar->get_page(), 48.0) << "the text must be long enough to scroll";

    layer_->targets.wheel = PauseRouter::WheelArea{details, bar, nullptr, 24.0f};
    EXPECT_TRUE(wheel(false, {150, 60}));
    EXPECT_DOUBLE_EQ(bar->get_value(), 24);
    EXPECT_TRUE(wheel(true, {150, 60}));
    EXPECT_TRUE(wheel(true, {150, 60}));
    EXPECT_DOUBLE_EQ(bar->get_value(), 0) << "not above the top";
    for (int i = 0; i < 40; ++i) wheel(false, {150, 60});
    EXPECT_DOUBLE_EQ(bar->get_value(), bar->get_max() - bar->get_page()) << "not past the end";
    EXPECT_FALSE(wheel(false, {300, 60})) << "not over the text";
    details->hide();
    EXPECT_FALSE(wheel(true, {150, 60})) << "hidden";

    list->set_scroll_vertical(0);  // the step that was not taken scrolled the list by its own step
    layer_->targets.wheel = PauseRouter::WheelArea{list, nullptr, list, 42.0f};
    EXPECT_TRUE(wheel(false, {300, 60}));
    EXPECT_FLOAT_EQ(list->get_scroll_vertical(), 42);
    EXPECT_TRUE(wheel(true, {300, 60}));
    EXPECT_TRUE(wheel(true, {300, 60}));
    EXPECT_FLOAT_EQ(list->get_scroll_vertical(), 0);
    for (int i = 0; i < 20; ++i) wheel(false, {300, 60});
    EXPECT_FLOAT_EQ(list->get_scroll_vertical(), list->get_max_scroll_vertical());

    layer_->targets.wheel.reset();  // the main page has no such area
    const float at = list->get_scroll_vertical();
    EXPECT_FALSE(wheel(true, {300, 60}));
    EXPECT_LT(list->get_scroll_vertical(), at) << "left to the list itself";
}

}  // namespace
