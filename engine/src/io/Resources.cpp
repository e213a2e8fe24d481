#include "engine/io/Resources.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/io/Files.h"

namespace eng {

namespace {
std::vector<std::string>& roots() {
    static std::vector<std::string> r;
    return r;
}
bool ends_with_png(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}
}  // namespace

void set_resource_roots(std::vector<std::string> r) { roots() = std::move(r); }
const std::vector<std::string>& resource_roots() { return roots(); }

std::string normalize_resource_path(const std::string& path) {
    std::string p = path;
    if (p.rfind("res://", 0) == 0) p = p.substr(6);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

std::string resolve_resource(const std::string& path) {
    std::string rel = normalize_resource_path(path);
    // Two dots anywhere refuse the path, so even a..b.png resolves to nothing; callers read an
    // empty result as not found.
    if (rel.empty() || rel.find("..") != std::string::npos) return {};
    for (auto& root : roots()) {
        std::string full = root + "/" + rel;
        if (file_exists(full)) return full;
    }
    return {};
}

bool resource_exists(const std::string& path) { return !resolve_resource(path).empty(); }

std::vector<std::string> list_resource_images(const std::string& folder) {
    std::string rel = normalize_resource_path(folder);
    while (!rel.empty() && rel.back() == '/') rel.pop_back();
    // The set drops names that several roots share and leaves the result sorted.
    std::set<std::string> names;
    for (auto& root : roots())
        for (auto& n : list_dir(root + "/" + rel))
            if (ends_with_png(n)) names.insert(n);
    return {names.begin(), names.end()};
}

}  // namespace eng
