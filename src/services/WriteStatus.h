#pragma once
// How the writes of one kind of player file have gone: whether the last one went through, why
// not, and how many failure streaks there have been, so that the screen that tells the player
// does so once per streak ("Could not save the run: no space left") and stays quiet while it
// goes on. The services that write player files expose one each; the screens only read them.
#include <cstdint>
#include <string>

namespace game {

class WriteStatus {
public:
    // A write went through: a failure streak, if any, is over.
    void succeeded() {
        failing_ = false;
        reason_.clear();
    }
    // A write failed for `reason` (a few words: "permission denied", "no space left", ...).
    void failed(std::string reason) {
        if (!failing_) ++streaks_;
        failing_ = true;
        reason_ = std::move(reason);
    }

    bool ok() const { return !failing_; }
    // Why the last write failed; "" while writes go through.
    const std::string& reason() const { return reason_; }
    // Failure streaks begun so far (0 before any failure).
    uint64_t failure_streaks() const { return streaks_; }

    // True once for each failure streak while it lasts, for the one screen that tells the player
    // of this file's failures as they happen (a screen that shows the state instead reads ok()).
    bool take_untold() const {
        if (!failing_ || told_ == streaks_) return false;
        told_ = streaks_;
        return true;
    }

private:
    bool failing_ = false;
    std::string reason_;
    uint64_t streaks_ = 0;
    mutable uint64_t told_ = 0;  // the streak last told of
};

}  // namespace game
