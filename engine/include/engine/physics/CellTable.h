#pragma once
// The spatial hash's map from a cell's coordinates to its slot: open addressing with linear
// probing over two flat arrays, so that a look-up touches one or two cache lines instead of a
// chain of heap nodes. Slots are handed out in the order cells are first used and are never
// taken back: a room's cells are few and are visited again and again.
#include <cstdint>
#include <vector>

namespace eng::physics_detail {

class CellTable {
public:
    static constexpr int kNone = -1;

    // The slot of cell (x, y), or kNone when the cell was never used.
    int find(int x, int y) const {
        if (slots_.empty()) return kNone;
        const uint64_t key = key_of(x, y);
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == kNone) return kNone;
            if (keys_[i] == key) return slots_[i];
        }
    }

    // The slot of cell (x, y), made when the cell is new; `made` says so.
    int find_or_add(int x, int y, bool& made) {
        made = false;
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const uint64_t key = key_of(x, y);
        size_t i = hash(key) & mask_;
        for (; slots_[i] != kNone; i = (i + 1) & mask_)
            if (keys_[i] == key) return slots_[i];
        keys_[i] = key;
        slots_[i] = int(count_++);
        made = true;
        return slots_[i];
    }

    size_t size() const { return count_; }

private:
    static uint64_t key_of(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    static size_t hash(uint64_t key) {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 32;
        return size_t(key);
    }
    void grow() {
        std::vector<uint64_t> old_keys = std::move(keys_);
        std::vector<int> old_slots = std::move(slots_);
        const size_t cap = old_slots.empty() ? 256 : old_slots.size() * 2;
        keys_.assign(cap, 0);
        slots_.assign(cap, kNone);
        mask_ = cap - 1;
        for (size_t j = 0; j < old_slots.size(); ++j) {
            if (old_slots[j] == kNone) continue;
            size_t i = hash(old_keys[j]) & mask_;
            while (slots_[i] != kNone) i = (i + 1) & mask_;
            keys_[i] = old_keys[j];
            slots_[i] = old_slots[j];
        }
    }

    std::vector<uint64_t> keys_;
    std::vector<int> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace eng::physics_detail
