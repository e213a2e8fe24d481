#pragma once
// The sound service (`UiAudio`, the process's one interface and effect sound player): the only
// way game code makes a sound. Without the service every call is silent and nothing else.
#include <string>

namespace eng {
class Node;
}

namespace game::links {

// An effect sound by key ("player_hit", "dash", "door_open", ...).
void play_sfx(const eng::Node* from, const std::string& key);
// The pick-up sound at the pitch of a kind ("gold", "potion", "relic", "lore", "key", "weapon").
void play_pickup_variant(const eng::Node* from, const std::string& kind);
// The interface click.
void click(const eng::Node* from);
// The interface page-switch sound.
void switch_page(const eng::Node* from);
// Wires hover and click sounds to a button once; anything that is not a button is skipped.
void bind_button(eng::Node* button);

}  // namespace game::links
