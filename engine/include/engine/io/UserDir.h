#pragma once
#include <string>

namespace eng {

// The per-user data folder: $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
// Tests and the headless runner point it elsewhere.
std::string user_data_dir();
void set_user_data_dir(const std::string& dir);
// A path inside the per-user data folder.
std::string user_path(const std::string& relative);

}  // namespace eng
