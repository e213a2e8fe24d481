#pragma once
// The spatial hash's map from a cell's coordinates to its slot, with the union of the layers of
// the bodies and of the areas in the cell beside it: open addressing with linear probing over
// one flat array, so that a look-up touches one or two cache lines, and a query whose mask meets
// none of a cell's layers is turned away without reading the cell. Slots are handed out in the
// order cells are first used and are never taken back: a room's cells are few and are visited
// again and again.
#include <cstdint>
#include <vector>

namespace eng::physics_detail {

class CellTable {
public:
    static constexpr int kNone = -1;

    struct Entry {
        uint64_t key = 0;
        int slot = kNone;
        uint32_t layers[2] = {0, 0};  // bodies, areas
    };

    // The entry of cell (x, y), or null when the cell was never used.
    Entry* find(int x, int y) {
        if (entries_.empty()) return nullptr;
        const uint64_t key = key_of(x, y);
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.slot == kNone) return nullptr;
            if (e.key == key) return &e;
        }
    }

    // The entry of cell (x, y), made when the cell is new; `made` says so. Valid until the
    // next call that adds a cell.
    Entry& find_or_add(int x, int y, bool& made) {
        made = false;
        if ((count_ + 1) * 2 > entries_.size()) grow();
        const uint64_t key = key_of(x, y);
        size_t i = hash(key) & mask_;
        for (; entries_[i].slot != kNone; i = (i + 1) & mask_)
            if (entries_[i].key == key) return entries_[i];
        entries_[i].key = key;
        entries_[i].slot = int(count_++);
        made = true;
        return entries_[i];
    }

private:
    static uint64_t key_of(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    static size_t hash(uint64_t key) {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 32;
        return size_t(key);
    }
    void grow() {
        std::vector<Entry> old = std::move(entries_);
        const size_t cap = old.empty() ? 256 : old.size() * 2;
        entries_.assign(cap, Entry{});
        mask_ = cap - 1;
        for (const Entry& e : old) {
            if (e.slot == kNone) continue;
            size_t i = hash(e.key) & mask_;
            while (entries_[i].slot != kNone) i = (i + 1) & mask_;
            entries_[i] = e;
        }
    }

    std::vector<Entry> entries_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace eng::physics_detail
