#pragma once
// The player's folder as a whole, taken at start-up before anything reads or writes in it: one
// copy of the game at a time (an advisory lock file, quorvane.lock), a file-size limit that
// makes writes fail instead of ending the process, and no temporary files left by a write that
// was cut short.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FolderLock.h"

namespace game {

inline constexpr const char* INSTANCE_LOCK_FILE_NAME = "quorvane.lock";

struct PlayerFolderClaim {
    bool ok = false;        // false: another copy of the game holds the folder; touch nothing
    std::string message;    // for the player, when !ok
    std::unique_ptr<eng::FolderLock> lock;  // held for the whole run (null where none is taken)
};

// Takes the per-user folder: makes it, takes the instance lock, ignores SIGXFSZ and removes our
// stale temporary files. In a web page each page has its own storage, so no lock is taken
// there. When the folder cannot be locked at all (read-only, no lock support) the game runs on
// without the lock, and says so in the log.
PlayerFolderClaim claim_player_folder();

// Removes the temporary files that writes of the player's files left behind (only the exact
// names our writer makes, beside each slot, settings and controls file). Returns how many.
int remove_stale_player_temporaries();

}  // namespace game
