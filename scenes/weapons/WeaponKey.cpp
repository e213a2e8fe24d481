/*
 * Derives a weapon's kind from the first source that is not empty: scene path, stored path, node
 * name.
 */
#include "scenes/weapons/WeaponKey.h"

#include "engine/core/Node.h"
#include "src/services/SavedData.h"

namespace game {

std::string weapon_key_of(const eng::Node* weapon) {
    if (!weapon) return "";
    if (const std::string& path = weapon->get_scene_file_path(); !path.empty()) return path_base_name(path);
    if (std::string stored = SavedData::weapon_scene_path_of(weapon); !stored.empty())
        return path_base_name(stored);
    std::string name = weapon->get_name();
    // The order matters: "Sword32" loses the 2 and then the 3, while "Sword23" loses just the 3
    // and stays "Sword2".
    for (char digit : {'2', '3', '4'})
        if (!name.empty() && name.back() == digit) name.pop_back();
    return name;
}

}  // namespace game
