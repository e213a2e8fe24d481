/*
 * Gives a plain control a dark, bordered default style, the same from both constructors.
 */
#include "engine/ui/Panel.h"

namespace eng {

namespace {
StyleBox default_panel() {
    return StyleBox::flat({0.05f, 0.06f, 0.065f, 0.96f}, 1, {0.2f, 0.27f, 0.24f, 1}, 3);
}
}  // namespace

Panel::Panel() : style_(default_panel()) {}
Panel::Panel(std::string name) : Control(std::move(name)), style_(default_panel()) {}

}  // namespace eng
