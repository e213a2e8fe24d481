#include "engine/core/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

std::string normalize_scene_path(const std::string& path) {
    std::string p = path;
    if (p.rfind("res://", 0) == 0) p = p.substr(6);
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".tscn") == 0) p.resize(p.size() - 5);
    return p;
}

void SceneRegistry::add(const std::string& path, Factory factory) {
    factories_[normalize_scene_path(path)] = std::move(factory);
}

bool SceneRegistry::has(const std::string& path) const {
    return factories_.count(normalize_scene_path(path)) != 0;
}

std::unique_ptr<Node> SceneRegistry::instance(const std::string& path) const {
    auto it = factories_.find(normalize_scene_path(path));
    if (it == factories_.end()) {
        log_error("Scene not found: %s", path.c_str());
        return nullptr;
    }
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
