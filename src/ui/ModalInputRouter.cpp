/*
 * Turns a pointer press into an immediate button press. Each event the router receives goes to the
 * routing step, which gathers the buttons under the router's parent, hit-tests them and fires the
 * winner. Nothing is remembered between events, so buttons added or hidden since the last press
 * are taken into account.
 */
#include "src/ui/ModalInputRouter.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

void collect(const eng::Node* n, std::vector<eng::BaseButton*>& out) {
    for (auto& c : n->children()) {
        if (auto* b = dynamic_cast<eng::BaseButton*>(c.get())) out.push_back(b);
        collect(c.get(), out);
    }
}

// Inside the button and inside every ancestor that clips what it holds.
bool reaches(const eng::BaseButton* b, eng::Vec2 screen) {
    if (!b->get_screen_rect().has_point(screen)) return false;
    // The climb goes right to the root, since a clipping ancestor may sit several levels above the
    // button.
    for (const eng::Node* p = b->get_parent(); p; p = p->get_parent())
        if (auto* c = dynamic_cast<const eng::Control*>(p);
            c && c->is_clipping_contents() && !c->get_screen_rect().has_point(screen))
            return false;
    return true;
}

}  // namespace

ModalInputRouter::ModalInputRouter(std::string name) : Control(std::move(name)) {
    set_mouse_filter(eng::MouseFilter::Ignore);
}

std::vector<eng::BaseButton*> ModalInputRouter::collect_buttons(const eng::Node* root) {
    std::vector<eng::BaseButton*> out;
    if (root) collect(root, out);
    return out;
}

eng::BaseButton* ModalInputRouter::button_at(const eng::Node* root, eng::Vec2 screen) {
    auto buttons = collect_buttons(root);
    // Walking backwards makes the first hit the answer: with A before B in tree order and both
    // under the point, B is returned.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        eng::BaseButton* b = *it;
        if (b->is_disabled() || !b->is_visible_in_tree()) continue;
        if (reaches(b, screen)) return b;
    }
    return nullptr;
}

bool ModalInputRouter::route_press(const eng::Node* root, eng::InputEvent& event) {
    if (!event.is_pointer_press()) return false;
    eng::BaseButton* b = button_at(root, event.position);
    if (!b) return false;
    // The event is marked and the focus moved before press(), and the button is not used after it,
    // since a press may close the dialog that holds it.
    event.handled = true;
    b->grab_focus();
    b->press();
    return true;
}

void ModalInputRouter::_ready() {
    set_process_mode(eng::ProcessMode::Always);
    set_mouse_filter(eng::MouseFilter::Ignore);
}

void ModalInputRouter::_input(eng::InputEvent& event) {
    // Starting at the parent brings the router's siblings into the search.
    const eng::Node* root = get_parent() ? get_parent() : this;
    route_press(root, event);
}

}  // namespace game
