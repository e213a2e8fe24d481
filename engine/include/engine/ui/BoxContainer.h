#pragma once
// A row or column of child controls with a separation between them. Children with the Expand
// flag share the spare room by their stretch ratios; without any, the alignment places the
// group at the start, centre or end.
#include "engine/ui/Container.h"

namespace eng {

enum class BoxAlign { Begin, Center, End };

class BoxContainer : public Container {
public:
    BoxContainer(std::string name, bool vertical);

    void set_separation(float px);
    float get_separation() const { return separation_; }
    void set_alignment(BoxAlign a);
    BoxAlign get_alignment() const { return align_; }
    bool is_vertical() const { return vertical_; }

    Vec2 _get_minimum_size() const override;

protected:
    void _sort_children() override;

private:
    bool vertical_;
    float separation_ = 4.0f;
    BoxAlign align_ = BoxAlign::Begin;
};

class VBoxContainer : public BoxContainer {
public:
    explicit VBoxContainer(std::string name = "VBoxContainer") : BoxContainer(std::move(name), true) {}
};

class HBoxContainer : public BoxContainer {
public:
    explicit HBoxContainer(std::string name = "HBoxContainer") : BoxContainer(std::move(name), false) {}
};

}  // namespace eng
