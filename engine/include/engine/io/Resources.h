#pragma once
// Content is read by resource path ("assets/sfx/ui_click.wav", "res://assets/..."): the path is
// looked up under each resource root in turn (authored assets first, then what the build generated).
#include <string>
#include <vector>

namespace eng {

void set_resource_roots(std::vector<std::string> roots);
const std::vector<std::string>& resource_roots();
// Drops a "res://" prefix and leading slashes.
std::string normalize_resource_path(const std::string& path);
// The file-system path of a resource file, or "" when no root has it.
std::string resolve_resource(const std::string& path);
bool resource_exists(const std::string& path);
// Names of the image files (".png" in any letter case) of a resource folder across all roots,
// de-duplicated and sorted by name.
std::vector<std::string> list_resource_images(const std::string& folder);

}  // namespace eng
