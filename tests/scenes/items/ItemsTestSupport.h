#pragma once
// Helpers for the floor items' tests: items placed in a room test world with their settings
// given before they enter (the world's script_draws sets up the draws a test wants).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Node2D.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace qvtest {

// A node made, set up by `setup` and placed at `at` under `parent`, then entered.
template <class T, class Setup>
T* place(eng::Node* parent, eng::Vec2 at, Setup setup) {
    auto node = std::make_unique<T>();
    node->position = at;
    setup(*node);
    return static_cast<T*>(parent->add_child(std::move(node)));
}
template <class T>
T* place(eng::Node* parent, eng::Vec2 at) {
    return place<T>(parent, at, [](T&) {});
}

}  // namespace qvtest
