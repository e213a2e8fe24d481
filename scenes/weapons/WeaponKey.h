#pragma once
// The weapon kind of a weapon node, the key under which the run record keeps its copies, level
// and trait: the base name of the scene path the node was instanced from; else of its meta
// `source_scene_path` (a stored copy); else its node name with a trailing "2", then "3", then
// "4" dropped (each at most once). "" for no node.
#include <string>

namespace eng {
class Node;
}

namespace game {

std::string weapon_key_of(const eng::Node* weapon);

}  // namespace game
