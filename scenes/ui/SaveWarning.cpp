/*
 * Polls the run record's write status each frame, takes a failure not yet told, and fades one
 * label by its age.
 */
#include "scenes/ui/SaveWarning.h"

#include <algorithm>

#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

SaveWarning::SaveWarning() : Label(NODE_NAME) {
    set_font_size(8);
    set_font_color(theme::TEXT_WARNING);
    set_shadow_color(theme::TEXT_SHADOW);
    set_shadow_offset({1, 1});
    set_mouse_filter(eng::MouseFilter::Ignore);
    set_position({10, 82});
    set_size({300, 14});
    modulate.a = 0.0f;
    // A save that fails during a dialog or the pause menu is told there and then.
    set_process_mode(eng::ProcessMode::Always);
}

std::string SaveWarning::text_for(const std::string& reason) {
    return "Could not save the run: " + reason;
}

void SaveWarning::_ready() {
    set_process(true);
}

void SaveWarning::show_warning(const std::string& reason) {
    set_text(text_for(reason));
    modulate.a = 1.0f;
    // A new failure during the fade starts the full hold again.
    age_ = 0.0;
    showing_ = true;
    ++shown_;
}

void SaveWarning::_process(double delta) {
    const WriteStatus& status = SavedData::get().slot_write_status();
    if (status.take_untold()) show_warning(status.reason());
    if (!showing_) return;
    age_ += delta;
    // Up to 4.0 s the clamp gives 0 and the line is opaque; at 4.3 s it is 0.3 / 0.6 = 0.5, half
    // faded; from 4.6 s it is 1 and the line stops.
    const double fade = std::clamp((age_ - HOLD_SECONDS) / FADE_SECONDS, 0.0, 1.0);
    modulate.a = float(1.0 - fade);
    if (fade >= 1.0) showing_ = false;
}

}  // namespace game
