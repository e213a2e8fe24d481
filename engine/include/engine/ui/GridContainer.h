#pragma once
// Child controls in rows of a fixed number of columns. A column is as wide as its widest
// child, a row as tall as its tallest; columns (rows) holding a child with the horizontal
// (vertical) Expand flag share the spare room.
#include "engine/ui/Container.h"

namespace eng {

class GridContainer : public Container {
public:
    explicit GridContainer(std::string name = "GridContainer") : Container(std::move(name)) {}

    void set_columns(int n);
    int get_columns() const { return columns_; }
    void set_h_separation(float px);
    void set_v_separation(float px);

    Vec2 _get_minimum_size() const override;

protected:
    void _sort_children() override;

private:
    void measure(std::vector<float>& widths, std::vector<float>& heights, std::vector<bool>& col_expand,
                 std::vector<bool>& row_expand) const;
    int columns_ = 1;
    float h_sep_ = 4.0f, v_sep_ = 4.0f;
};

}  // namespace eng
