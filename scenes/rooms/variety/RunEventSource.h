#pragma once
// What a run event (shrines, chests, corridor encounters) answers to the in-run scene's choice
// dialog, tested with dynamic_cast: its dialog, and the chosen id once the dialog has closed.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class RunEventSource {
public:
    virtual ~RunEventSource() = default;
    // The event's dialog as a JSON object: "title", "subtitle" and "choices", a list of objects
    // with "id", "text" and "accent" (an [r, g, b] or [r, g, b, a] list of 0..1 numbers, or
    // "#rrggbb"). Every key may be missing; the dialog reads each with a default.
    virtual nlohmann::json get_event_definition() = 0;
    // The event's kind ("blood_shrine", "treasure_choice", ...); it picks the choice icons.
    virtual std::string event_kind() const { return ""; }
};

// What takes the chosen id back once the dialog has closed (usually the event itself).
class RunEventChoiceReceiver {
public:
    virtual ~RunEventChoiceReceiver() = default;
    virtual void resolve_choice(const std::string& choice_id) = 0;
};

}  // namespace game
