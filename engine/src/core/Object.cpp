#include "engine/core/Object.h"

#include <unordered_map>

namespace eng {

namespace {
std::unordered_map<uint64_t, Object*>& registry() {
    static std::unordered_map<uint64_t, Object*> r;
    return r;
}
uint64_t g_next_id = 0;
}  // namespace

Object::Object() : id_{++g_next_id} { registry().emplace(id_.value, this); }
Object::~Object() { registry().erase(id_.value); }

bool object_alive(ObjectId id) { return id.value != 0 && registry().count(id.value) != 0; }
Object* object_from_id(ObjectId id) {
    auto it = registry().find(id.value);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace eng
