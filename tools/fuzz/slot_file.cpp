// Fuzzes the save slot reader. Any bytes are read (state, summary, record, repairs) without
// harm; a run it loads, written back as the game writes it, reads back as exactly the same
// record and needs no repair, so the game's own files never get a kept copy.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/services/SaveSlotRecord.h"
#include "src/services/SlotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int64_t kNow = 1700000000;
    game::SlotFileRead file = game::read_slot_text(std::string(reinterpret_cast<const char*>(data), size));
    if (file.state == game::SlotState::Damaged && file.problem.empty()) std::abort();
    if (file.state != game::SlotState::Stored) return 0;
    (void)game::slot_summary_from_json(file.root);
    game::SlotReadNotes notes;
    game::SaveSlotRecord rec = game::slot_record_from_json(file.root, kNow, &notes);
    (void)game::slot_repairs(file.root, rec);

    rec.version = game::SAVE_VERSION;  // what a save writes
    const std::string text = game::slot_record_to_text(rec);
    game::SlotFileRead again = game::read_slot_text(text);
    if (again.state != game::SlotState::Stored || again.utf8_replaced != 0) std::abort();
    game::SaveSlotRecord back = game::slot_record_from_json(again.root, kNow);
    if (!(back == rec)) std::abort();
    if (!game::slot_repairs(again.root, back).empty()) std::abort();
    if (game::slot_record_to_text(back) != text) std::abort();
    return 0;
}
