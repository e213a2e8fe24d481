#pragma once
// What a run event asks of the room's variety controller that placed it, tested with
// dynamic_cast on the controller node: the Trial Stone starts the room's elite trial through it.
// Without a controller that answers this, a Trial Stone does nothing and stays.
#include <string>

namespace game {

class RunEventController {
public:
    virtual ~RunEventController() = default;
    // True when the elite trial started (none was active or already rewarded, the room had no
    // live enemy and its trial wave spawned).
    virtual bool start_challenge() = 0;
    // "complete", "active", "unavailable", "clear_room" (the room still has live enemies) or
    // "ready".
    virtual std::string get_challenge_status() const { return "unavailable"; }
};

}  // namespace game
