#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

namespace eng {

namespace {
// Every live object has a slot in one flat table, and its id names the slot in its low bits:
// a look-up is one read of the table. The high bits count the objects made so far, so that
// ids are never reused (a slot is, once its object is gone) and later objects have larger ids.
constexpr unsigned kSlotBits = 24;  // room for 16 million objects alive at once
constexpr uint64_t kSlotMask = (uint64_t(1) << kSlotBits) - 1;

struct Slot {
    uint64_t id = 0;  // 0 while free
    Object* object = nullptr;
};
struct Slots {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;  // the most recently freed last
};
// Never destroyed: objects living in statics may go after everything else at exit.
Slots& table() {
    static Slots& t = *new Slots;
    return t;
}
uint64_t g_made = 0;
uint64_t g_gone = 0;

const Slot* slot_of(ObjectId id) {
    const Slots& t = table();
    const uint64_t at = id.value & kSlotMask;
    if (at >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[std::size_t(at)];
    return s.id == id.value && id.value != 0 ? &s : nullptr;
}
}  // namespace

Object::Object() {
    Slots& t = table();
    uint32_t at;
    if (!t.free.empty()) {
        at = t.free.back();
        t.free.pop_back();
    } else {
        at = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    id_ = ObjectId{(++g_made << kSlotBits) | at};
    t.slots[at] = {id_.value, this};
}

Object::~Object() {
    Slots& t = table();
    const uint32_t at = uint32_t(id_.value & kSlotMask);
    t.slots[at] = {};
    t.free.push_back(at);
    ++g_gone;
}

bool object_alive(ObjectId id) { return slot_of(id) != nullptr; }

uint64_t objects_gone() { return g_gone; }
Object* object_from_id(ObjectId id) {
    const Slot* s = slot_of(id);
    return s ? s->object : nullptr;
}

}  // namespace eng
