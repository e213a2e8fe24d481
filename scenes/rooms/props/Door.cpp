/*
 * Builds a door in code: a collision rectangle, a closed and an open picture, and two short
 * animations. Everything that changes with the state goes through `set_open_state`, which keeps
 * the flag, the collision and the pictures in step. `open` and `close` call it directly, and the
 * animations call it from their key at time 0.
 */
#include "scenes/rooms/props/Door.h"

#include <memory>

#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Sprite2D.h"
#include "scenes/links/Sounds.h"

namespace game {

namespace {
// Two leaves side by side over the opening.
eng::Node2D* make_leaves(eng::Node2D& parent, const char* name, const char* texture) {
    auto* look = parent.add_child_new<eng::Node2D>(name);
    auto tex = eng::load_texture(texture);
    // The leaves sit 8 px either side of the node's centre line, and the right one is the left one
    // mirrored.
    for (float x : {-8.0f, 8.0f}) {
        auto* s = look->add_child_new<eng::Sprite2D>("Leaf");
        s->set_texture(tex);
        s->position = {x, Door::GATE_OFFSET_Y};
        s->set_flip_h(x > 0.0f);
    }
    return look;
}
}  // namespace

Door::Door(std::string name) : StaticBody2D(std::move(name)) {
    set_collision_layer(1);
    // The empty mask means the door looks for no bodies itself; others meet it through layer 1.
    set_collision_mask(0);
    shape_ = add_child_new<eng::CollisionShape2D>("CollisionShape2D",
                                                  eng::Shape2D::rectangle({GATE_WIDTH, GATE_HEIGHT}));
    shape_->position = {0.0f, GATE_OFFSET_Y};
    closed_look_ = make_leaves(*this, "Closed", CLOSED_TEXTURE);
    open_look_ = make_leaves(*this, "Open", OPEN_TEXTURE);
    open_look_->hide();

    anim_ = add_child_new<eng::AnimationPlayer>("AnimationPlayer");
    auto state_anim = [this](bool open) {
        auto a = std::make_shared<eng::Animation>();
        a->length = 0.1;
        int t = a->add_method_track(".");
        // The key captures this door, so it ignores the node it is handed. It repeats a state
        // already set by `open` or `close`, which changes nothing further.
        a->insert_call(t, 0.0, [this, open](eng::Node&) { set_open_state(open); });
        return a;
    };
    anim_->add_animation("open", state_anim(true));
    anim_->add_animation("RESET", state_anim(false));
}

void Door::set_open_state(bool open) {
    open_ = open;
    shape_->set_disabled(open);
    closed_look_->set_visible(!open);
    open_look_->set_visible(open);
}

void Door::open() {
    links::play_sfx(this, "door_open");
    anim_->play("open");
    // The play head reaches the state key on the next advance; the passage is free at once.
    set_open_state(true);
}

void Door::close() {
    anim_->play("RESET");
    set_open_state(false);
}

}  // namespace game
