/*
 * Clears the per-floor fields of the shared save record and writes the slot before asking for the
 * next scene, so the request goes out with the reset already saved.
 */
#include "scenes/links/RunRecord.h"

#include "scenes/links/Recorder.h"
#include "scenes/links/Transition.h"
#include "src/services/SavedData.h"

namespace game::links {

void leave_floor(const eng::Node* from) {
    note(RUN, "leave_floor", "", from);
    SavedData& data = SavedData::get();
    data.floor_seed = 0;
    data.resume_same_floor = false;
    data.floor_key_collected = false;
    data.floor_chest_opened = false;
    data.floor_shop_used = false;
    data.save_current_slot();
    start_transition_to(from, NEXT_FLOOR_SCENE);
}

}  // namespace game::links
