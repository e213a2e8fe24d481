#pragma once
// ModalInputRouter: routes pointer presses (a left click or a touch going down) straight to the
// button under the pointer, firing it on the press rather than the release. Dialogs carry one as
// the first child of their layer; the title screen routes its presses with the same rule.
//
// The rule: of the buttons under the search root, in tree order, the last one that is enabled,
// visible (itself and every ancestor) and whose rectangle on screen holds the press point wins.
// A point outside a clipping ancestor (a scrolled-away row) does not reach the button.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Control.h"

namespace eng {
class BaseButton;
struct InputEvent;
}  // namespace eng

namespace game {

class ModalInputRouter : public eng::Control {
public:
    explicit ModalInputRouter(std::string name = "ModalInputRouter");

    // Every button among the descendants of `root`, parents before children, siblings in order.
    static std::vector<eng::BaseButton*> collect_buttons(const eng::Node* root);
    // The button a press at `screen` (logical view pixels) goes to, or null.
    static eng::BaseButton* button_at(const eng::Node* root, eng::Vec2 screen);
    // For a pointer press over a button under `root`: marks the event handled, focuses the
    // button and presses it. False (the event untouched) otherwise.
    static bool route_press(const eng::Node* root, eng::InputEvent& event);

    void _ready() override;
    void _input(eng::InputEvent& event) override;
};

}  // namespace game
