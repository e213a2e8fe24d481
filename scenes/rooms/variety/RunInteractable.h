#pragma once
// RunInteractable: a run event standing in a room, an alcove or a corridor (a chest, a shrine, the
// Trial Stone, a room reward or a corridor encounter). Its creator adds it, places it and calls
// setup once. While the player stands within 26 px its prompt shows ("E - PRAY"); E (on a touch
// device also a tap on it) asks the in-run scene for its choice dialog. The chosen id comes back
// through resolve_choice, whose outcomes are in RunInteractableOutcomes.h; a successful one uses
// the event up: it swells, fades and is freed.
//
// Tables of kinds, looks and dialogs: RunInteractableTables.h.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/Area2D.h"
#include "scenes/rooms/variety/RunEventSource.h"

namespace eng {
class Label;
}

namespace game {

class RunInteractable : public eng::Area2D, public RunEventSource, public RunEventChoiceReceiver {
public:
    static constexpr uint32_t COLLISION_LAYER = 32;  // run interactables
    static constexpr uint32_t COLLISION_MASK = 2;    // the player's body
    static constexpr int DRAW_ORDER = 30;
    static constexpr float RADIUS = 13.0f;
    static constexpr float NEAR_DISTANCE = 26.0f;
    static constexpr float NEAR_DISTANCE_SQUARED = NEAR_DISTANCE * NEAR_DISTANCE;
    // A tap opens the event when it lands on its circle.
    static constexpr float TAP_REACH = RADIUS;
    static constexpr const char* TRIAL_HINT_ID = "trial_stone";
    static constexpr const char* TRIAL_HINT = "Trial Stones can be challenged after clearing the room.";
    static constexpr float SWELL_SCALE = 1.35f;
    static constexpr double SWELL_SECONDS = 0.16;
    static constexpr double FADE_SECONDS = 0.18;

    explicit RunInteractable(std::string name = "RunInteractable");
    ~RunInteractable() override;

    // Called once by the creator, right after the node was added to its parent and placed.
    // `owner_controller` is the room's variety controller (none for corridor events).
    void setup(const std::string& kind, eng::Node* owner_controller, const std::string& label_text,
               eng::Color color);

    // --- what the run-event dialog asks ---
    nlohmann::json get_event_definition() override;
    std::string event_kind() const override { return kind_; }
    void resolve_choice(const std::string& choice) override;
    // Lets the event be opened again when a dialog ends without a choice.
    void cancel_event() { busy_ = false; }

    // --- state ---
    const std::string& display_label() const { return label_; }
    eng::Color accent() const { return accent_; }
    bool is_consumed() const { return consumed_; }
    bool is_busy() const { return busy_; }
    bool is_player_nearby() const { return player_nearby_; }
    bool is_prompt_visible() const;
    eng::Label* prompt() const { return prompt_; }
    // The brightness of the pulse at `msec` on the millisecond clock: 0.9 + 0.08 sin(0.005 t).
    static float pulse_factor(uint64_t msec);

    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;

private:
    void build_look();
    void add_footprint();
    void add_prompt();
    void refresh_prompt();
    void on_body_entered(eng::Node2D* body);
    void on_body_exited(eng::Node2D* body);
    bool opens_on(const eng::InputEvent& event) const;
    void open();
    // A message of an outcome, as a toast of the in-run scene.
    void _feedback(const std::string& text_value, eng::Color color);
    // Ends the event after a successful outcome.
    void _consume();

    std::string kind_;
    std::string label_ = "EVENT";
    eng::Color accent_;
    eng::Ref<eng::Node> controller_;
    bool consumed_ = false;
    bool busy_ = false;
    bool player_nearby_ = false;
    eng::Label* prompt_ = nullptr;
};

}  // namespace game
