#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

// Scene paths ("scenes/characters/Player/Player") name factories that build a node subtree.
class SceneRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    void add(const std::string& path, Factory factory);
    bool has(const std::string& path) const;
    // Builds the scene; null (and a log line) when the path is unknown or the factory fails.
    // The root it gives carries the normalised path as its scene file path.
    std::unique_ptr<Node> instance(const std::string& path) const;
    std::vector<std::string> paths() const;
    // Forgets every factory (a fresh process state for tests and headless sessions).
    void clear() { factories_.clear(); }

    // The process-wide registry that game code fills at start-up.
    static SceneRegistry& global();

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Normalises a scene path: drops a "res://" prefix and a ".tscn" suffix.
std::string normalize_scene_path(const std::string& path);

}  // namespace eng
