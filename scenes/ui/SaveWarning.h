#pragma once
// SaveWarning: the in-run line that tells the player a save of the run failed, under the pickup
// toast of the feedback overlay. It watches the run record's write status every frame (also
// while the game is paused) and shows "Could not save the run: <reason>" once per failure
// streak: while saves go on failing it stays quiet; after one went through, the next failure is
// told again. The line holds for a few seconds, then fades.
#include <cstdint>
#include <string>

#include "engine/ui/Label.h"

namespace game {

class SaveWarning : public eng::Label {
public:
    static constexpr const char* NODE_NAME = "SaveWarning";
    static constexpr double HOLD_SECONDS = 4.0;
    static constexpr double FADE_SECONDS = 0.6;

    SaveWarning();

    static std::string text_for(const std::string& reason);
    // How often a warning was shown (tests).
    uint64_t times_shown() const { return shown_; }

    void _ready() override;
    void _process(double delta) override;

private:
    void show_warning(const std::string& reason);

    double age_ = 0.0;  // seconds since the line was shown
    bool showing_ = false;
    uint64_t shown_ = 0;
};

}  // namespace game
