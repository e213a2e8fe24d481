#pragma once
// A picture control: stretched, kept at its size, or kept in aspect and centred.
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

namespace eng {

enum class StretchMode { Scale, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

class TextureRect : public Control {
public:
    TextureRect();
    explicit TextureRect(std::string name, TextureRef tex = nullptr);

    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return tex_; }
    void set_stretch_mode(StretchMode m);
    StretchMode get_stretch_mode() const { return stretch_; }
    // When true the texture's size does not set the minimum size.
    void set_ignore_texture_size(bool on);
    void set_flip_h(bool on);
    void set_flip_v(bool on);
    // Where the picture lands inside the control for the present size and mode.
    Rect2 picture_rect() const;

    Vec2 _get_minimum_size() const override;
    void _draw() override;

private:
    TextureRef tex_;
    StretchMode stretch_ = StretchMode::Scale;
    bool ignore_size_ = false;
    bool flip_h_ = false, flip_v_ = false;
};

}  // namespace eng
