#pragma once
#include "engine/core/Node.h"

namespace eng {

// A timer node: counts down in frame steps and emits `timeout`.
class Timer : public Node {
public:
    explicit Timer(std::string name = "Timer") : Node(std::move(name)) {}

    double wait_time = 1.0;
    bool one_shot = false;
    bool autostart = false;
    bool ignore_time_scale = false;

    void start(double seconds = -1.0);
    void stop() { left_ = 0.0; running_ = false; }
    bool is_stopped() const { return !running_; }
    double time_left() const { return running_ ? left_ : 0.0; }

    void _ready() override;
    void _process(double delta) override;

    Signal<> timeout;

private:
    double left_ = 0.0;
    bool running_ = false;
};

}  // namespace eng
