/*
 * Maps scene paths to factories that build their nodes. Storing and looking up both use the
 * shortened path, so a scene is found with or without its prefix and extension.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

namespace {
// The registered form of a path, within the path itself: without "res://" before it or
// ".tscn" after it.
std::string_view scene_key(std::string_view p) {
    if (p.starts_with("res://")) p.remove_prefix(6);
    if (p.size() > 5 && p.ends_with(".tscn")) p.remove_suffix(5);
    return p;
}
}  // namespace

std::string normalize_scene_path(const std::string& path) { return std::string(scene_key(path)); }

void SceneRegistry::add(const std::string& path, Factory factory) {
    // Adding a path again, in whichever form, replaces its earlier factory.
    factories_[normalize_scene_path(path)] = std::move(factory);
}

bool SceneRegistry::has(const std::string& path) const {
    return factories_.find(scene_key(path)) != factories_.end();
}

std::unique_ptr<Node> SceneRegistry::instance(const std::string& path) const {
    auto it = factories_.find(scene_key(path));
    if (it == factories_.end()) {
        log_error("Scene not found: %s", path.c_str());
        return nullptr;
    }
    // A built node is given the shortened key as its scene path, not the path as the caller wrote
    // it.
    auto node = it->second();
    if (!node)
        log_error("Scene failed to build: %s", path.c_str());
    else
        node->set_scene_file_path(it->first);
    return node;
}

std::vector<std::string> SceneRegistry::paths() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories_) out.push_back(k);
    return out;
}

SceneRegistry& SceneRegistry::global() {
    static SceneRegistry r;
    return r;
}

}  // namespace eng
