#include "scenes/rooms/variety/RunInteractable.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/os/OS.h"
#include "engine/physics/CollisionShape2D.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/ui/Theme.h"

namespace game {

RunInteractable::RunInteractable(std::string name) : Area2D(std::move(name)) {
    set_collision_layer(32);
    set_collision_mask(2);
    add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::circle(10.0f));
    label_ = add_child_new<RoomLabel>("Label");
    label_->box = {{-40.0f, -22.0f}, {80.0f, 10.0f}};
    label_->font_size = 6;
    label_->z_index = 20;
    prompt_ = add_child_new<RoomLabel>("Prompt");
    prompt_->box = {{-40.0f, 10.0f}, {80.0f, 10.0f}};
    prompt_->font_size = 6;
    prompt_->color = theme::WORLD_LABEL;
    prompt_->z_index = 20;
    prompt_->hide();
}

std::string RunInteractable::action_word(const std::string& kind) {
    if (kind == "corridor_backpack" || kind == "corridor_corpse") return "OPEN";
    if (kind == "corridor_altar") return "PRAY";
    return "TALK";
}

void RunInteractable::setup(const std::string& kind, eng::Node* owner_controller,
                            const std::string& label_text, eng::Color color) {
    event_kind = kind;
    controller_ = owner_controller;
    label_text_ = label_text;
    color_ = color;
    label_->text = label_text;
    label_->color = color;
    bool touch = eng::OS::get().has_feature("mobile");
    prompt_->text = std::string(touch ? "TAP - " : "E - ") + action_word(kind);
    queue_redraw();
}

bool RunInteractable::player_near() const {
    eng::Node2D* p = links::player_body(this);
    return p && p->get_global_position().distance_to(get_global_position()) <= PROMPT_DISTANCE;
}

bool RunInteractable::is_prompt_visible() const {
    return prompt_->is_visible();
}

void RunInteractable::_process(double) {
    prompt_->set_visible(player_near());
}

void RunInteractable::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_key_press(eng::Key::E) || !player_near()) return;
    links::open_run_event(this);
    event.handled = true;
}

void RunInteractable::_draw() {
    // A small standing stone in the event's accent colour.
    draw_circle({0.0f, 3.0f}, 6.0f, {0.0f, 0.0f, 0.0f, 0.35f});
    draw_rect({{-4.0f, -8.0f}, {8.0f, 11.0f}}, {0.12f, 0.11f, 0.14f, 1.0f});
    draw_rect({{-3.0f, -7.0f}, {6.0f, 9.0f}}, color_);
    draw_rect({{-1.0f, -5.0f}, {2.0f, 4.0f}}, {1.0f, 1.0f, 1.0f, 0.8f});
}

}  // namespace game
