#pragma once
// What game code asked of its partners, for tests. While a Recorder lives, every command made
// through a link of this folder (a sound, a toast, a log line, a shake, a banner, a dialog, a
// room's notice, a transition) is noted with its partner, its operation and its main argument,
// whether or not the partner was there to answer. Queries (a touch stick's reading, a walkable
// cell) are not noted. Without a recorder, noting costs one pointer test.
//
// Recorders nest: the newest one notes, and the one before it takes over again once it is gone.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Node;
}

namespace game::links {

// The partners, as the asks name them.
inline constexpr std::string_view SCENE = "scene";            // the in-run scene (InRunScene.h)
inline constexpr std::string_view SOUNDS = "sounds";          // the sound service (Sounds.h)
inline constexpr std::string_view ROOM = "room";              // the caller's room (Room.h)
inline constexpr std::string_view TOUCH = "touch";            // the touch controls (TouchControls.h)
inline constexpr std::string_view RUN = "run";                // the run record (RunRecord.h)
inline constexpr std::string_view TRANSITION = "transition";  // the scene transition (Transition.h)

struct Ask {
    std::string partner;
    std::string op;      // the link's name: "play_sfx", "show_pickup_toast", ...
    std::string arg;     // its main argument as text, "" when it has none
    std::string caller;  // the asking node's name, "" when none was given
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Ask>& asks() const { return asks_; }
    // The asks made of one partner, in order.
    std::vector<Ask> of(std::string_view partner) const;
    // (operation, argument) of the asks made of one partner, in order.
    std::vector<std::pair<std::string, std::string>> calls(std::string_view partner) const;
    size_t count(std::string_view op) const;
    size_t count(std::string_view op, std::string_view arg) const;
    // The arguments of every ask of an operation, in order.
    std::vector<std::string> args(std::string_view op) const;
    void clear() { asks_.clear(); }

    // The recorder that notes now, or null.
    static Recorder* active();
    void add(Ask ask) { asks_.push_back(std::move(ask)); }

private:
    std::vector<Ask> asks_;
    Recorder* previous_ = nullptr;
};

// Called by every link that gives a command.
void note(std::string_view partner, std::string_view op, std::string_view arg, const eng::Node* caller);
// A number as an ask's argument: the shortest text that reads back the same ("2.3", "0.025").
std::string number_arg(double value);

}  // namespace game::links
