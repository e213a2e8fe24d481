#pragma once
// A small scene that shows most of the renderer at once: sprites, a frame animation, drawing
// primitives, text at several sizes, a light in darkness, tint and self tint, brightening, the
// hit flash, particles and a mirrored subtree. Built from generated pictures only.
#include "engine/core/SceneTree.h"

namespace demo {

// Builds the scene under the tree's root and advances its animations to a fixed moment.
void build_demo_scene(eng::SceneTree& tree);

}  // namespace demo
