#pragma once
// A toggle button drawn as a small box with a tick before its text.
#include "engine/ui/Button.h"

namespace eng {

class CheckButton : public Button {
public:
    CheckButton();
    explicit CheckButton(std::string name, std::string text = {});

    void set_check_color(Color c);
    Vec2 _get_minimum_size() const override;
    void _draw() override;

    static constexpr float kBoxSize = 7.0f;

private:
    void init();
    Color check_color_{0.56f, 0.9f, 0.64f, 1.0f};
};

}  // namespace eng
