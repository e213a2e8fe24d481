#pragma once
// RunInteractable: a run event's overlap area (shrines, corridor events and the like). This is
// the stand-in that floors need now: it stands where it was put with its label and accent colour,
// shows its prompt while the player is near, and asks the in-run controller for its dialog on
// the interaction key. The choices and their outcomes come with run events.
#include <string>

#include "engine/math/Color.h"
#include "engine/physics/Area2D.h"

namespace game {

class RoomLabel;

class RunInteractable : public eng::Area2D {
public:
    static constexpr float PROMPT_DISTANCE = 26.0f;

    explicit RunInteractable(std::string name = "RunInteractable");

    // Called once right after the node was added to its room and placed.
    void setup(const std::string& kind, eng::Node* owner_controller, const std::string& label_text,
               eng::Color color);

    std::string event_kind;
    const std::string& label_text() const { return label_text_; }
    eng::Color accent() const { return color_; }
    bool is_prompt_visible() const;
    // "TALK", "OPEN" or "PRAY" by kind.
    static std::string action_word(const std::string& kind);

    void _process(double delta) override;
    void _unhandled_input(eng::InputEvent& event) override;
    void _draw() override;

private:
    bool player_near() const;

    std::string label_text_;
    eng::Color color_{1, 1, 1, 1};
    eng::Ref<eng::Node> controller_;
    RoomLabel* label_ = nullptr;
    RoomLabel* prompt_ = nullptr;
};

}  // namespace game
