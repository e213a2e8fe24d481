/*
 * Takes the player's folder at start-up: makes it, locks it, then clears what interrupted writes
 * left behind. The lock's outcome steers the rest: a busy folder ends the claim with a message,
 * one that cannot be locked lets the game go on without the clean-up, and a held lock allows both.
 * The caller must keep the returned claim, as it owns the lock.
 */
#include "src/services/PlayerFiles.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/Process.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/services/UiAudio.h"

namespace game {

int remove_stale_player_temporaries() {
    std::vector<std::string> slots;
    // Slots count from 0 in code but from 1 in file names: slot 0 is slot_1.json.
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) slots.push_back("slot_" + std::to_string(slot + 1) + ".json");
    int removed = eng::remove_stale_temporaries(SavedData::save_dir(), slots);
    removed += eng::remove_stale_temporaries(eng::user_data_dir(),
                                             {InputBindings::CONFIG_FILE_NAME, UiAudio::SETTINGS_FILE_NAME});
    return removed;
}

PlayerFolderClaim claim_player_folder() {
    PlayerFolderClaim claim;
    const std::string dir = eng::user_data_dir();
#ifndef __EMSCRIPTEN__
    // A folder that is not there yet cannot be in use by another copy.
    std::string why;
    // A failure here is only logged; the lock attempt that follows decides how to go on.
    if (!eng::make_dirs(dir, &why)) eng::log_warning("[Files] Could not make the player folder %s: %s", dir.c_str(), why.c_str());
    eng::FolderLock::Outcome outcome = eng::FolderLock::Outcome::Unavailable;
    claim.lock = eng::FolderLock::acquire(dir, INSTANCE_LOCK_FILE_NAME, outcome, why);
    if (outcome == eng::FolderLock::Outcome::Busy) {
        claim.message = "Quorvane is already running with the player folder " + dir +
                        ". Close the other copy first: two copies at once would overwrite each other's saves.";
        return claim;
    }
    if (outcome == eng::FolderLock::Outcome::Unavailable)
        eng::log_warning("[Files] The player folder %s cannot be locked (%s): running without the lock", dir.c_str(),
                         why.c_str());
    // Without the lock another copy may be in the middle of a write: its temporary files stay.
    const bool tidy = claim.lock != nullptr;
#else
    const bool tidy = true;
#endif
    claim.ok = true;
    // Comes after the busy check, so a second copy returns without changing its signal handling or
    // removing files.
    eng::ignore_file_size_signal();
    if (tidy) remove_stale_player_temporaries();
    return claim;
}

}  // namespace game
