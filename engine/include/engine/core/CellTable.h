#pragma once
// A map from a grid cell's coordinates to its slot, with what its user keeps beside each slot.
//
// The cells in use lie in a window, a flat row-by-row grid over the box of the cells used so far
// that grows as things reach new ground: a look-up is an index, and the cells of one query box
// lie side by side, a row of a room in a few cache lines. A cell far from the others (the window
// would grow past kMaxWindow cells to take it) goes to a small open-addressing table instead, for
// good. Slots are handed out in the order cells are first used and are never taken back: a
// room's cells are few and are visited again and again.
//
// `Entry` is the record of a cell: its `int slot`, kNone until the cell is first used, and
// whatever else the user keeps with it, made by `Entry{}`; a user that keeps nothing else takes
// the plain `CellSlot`.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

struct CellSlot {
    int slot = -1;
};

template <class CellEntry = CellSlot>
class CellTable {
public:
    using Entry = CellEntry;
    static constexpr int kNone = -1;
    // The most cells the window spans.
    static constexpr int64_t kMaxWindow = int64_t(1) << 16;

    CellTable() { static_assert(Entry{}.slot == kNone, "a cell's entry starts unused"); }

    // The entry of cell (x, y), or null when the cell was never used.
    Entry* find(int x, int y) {
        if (Entry* e = in_window(x, y)) return e->slot == kNone ? nullptr : e;
        return far_find(key_of(x, y));
    }

    // The entry of cell (x, y), made when the cell is new; `made` says so. Valid until the
    // next call that adds a cell.
    Entry& find_or_add(int x, int y, bool& made) {
        Entry* e = in_window(x, y);
        if (!e) {
            const uint64_t key = key_of(x, y);
            if (Entry* far = far_find(key)) {
                made = false;
                return *far;
            }
            if (!widen_to(x, y)) {
                made = true;
                return far_add(key);
            }
            e = in_window(x, y);
        }
        made = e->slot == kNone;
        if (made) e->slot = int(count_++);
        return *e;
    }

    // How many cells were ever used, and how many of them lie outside the window.
    size_t size() const { return count_; }
    size_t far_count() const { return far_count_; }

private:
    struct Far {
        uint64_t key = 0;
        Entry e;
    };

    static uint64_t key_of(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    static size_t hash(uint64_t key) {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 32;
        return size_t(key);
    }

    Entry* in_window(int x, int y) {
        const int64_t dx = int64_t(x) - wx_, dy = int64_t(y) - wy_;
        if (dx < 0 || dy < 0 || dx >= ww_ || dy >= wh_) return nullptr;
        return &window_[size_t(dy * ww_ + dx)];
    }

    // Grows the window over (x, y), with room to spare on the side it grows towards; false
    // when that would make it too large (the cell then goes to the far table).
    bool widen_to(int x, int y) {
        int64_t x0, y0, x1, y1;  // the new window, ends excluded
        if (window_.empty()) {
            x0 = int64_t(x) - 4, y0 = int64_t(y) - 4, x1 = int64_t(x) + 5, y1 = int64_t(y) + 5;
        } else {
            x0 = wx_, y0 = wy_, x1 = wx_ + ww_, y1 = wy_ + wh_;
            const int64_t sx = std::max<int64_t>(4, ww_ / 2), sy = std::max<int64_t>(4, wh_ / 2);
            if (x < x0) x0 = int64_t(x) - sx;
            if (x >= x1) x1 = int64_t(x) + 1 + sx;
            if (y < y0) y0 = int64_t(y) - sy;
            if (y >= y1) y1 = int64_t(y) + 1 + sy;
        }
        if ((x1 - x0) * (y1 - y0) > kMaxWindow) {
            // The spare room alone may be what is too much: try the tight box.
            if (window_.empty()) return false;
            x0 = std::min<int64_t>(wx_, x), y0 = std::min<int64_t>(wy_, y);
            x1 = std::max<int64_t>(wx_ + ww_, int64_t(x) + 1), y1 = std::max<int64_t>(wy_ + wh_, int64_t(y) + 1);
            if ((x1 - x0) * (y1 - y0) > kMaxWindow) return false;
        }
        std::vector<Entry> old = std::move(window_);
        const int64_t ox = wx_, oy = wy_, ow = ww_, oh = wh_;
        wx_ = x0, wy_ = y0, ww_ = x1 - x0, wh_ = y1 - y0;
        window_.assign(size_t(ww_ * wh_), Entry{});
        for (int64_t r = 0; r < oh; ++r)
            std::copy_n(old.begin() + r * ow, ow, window_.begin() + ((oy + r - wy_) * ww_ + (ox - wx_)));
        // No far cell comes inside: the window and that cell already spanned too much together,
        // and the window only grows.
        return true;
    }

    Entry* far_find(uint64_t key) {
        if (far_.empty()) return nullptr;
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            Far& f = far_[i];
            if (f.e.slot == kNone) return nullptr;
            if (f.key == key) return &f.e;
        }
    }

    // A cell not in the far table yet.
    Entry& far_add(uint64_t key) {
        if ((far_count_ + 1) * 2 > far_.size()) far_grow();
        size_t i = hash(key) & mask_;
        while (far_[i].e.slot != kNone) i = (i + 1) & mask_;
        far_[i].key = key;
        far_[i].e.slot = int(count_++);
        ++far_count_;
        return far_[i].e;
    }

    void far_grow() {
        std::vector<Far> old = std::move(far_);
        const size_t cap = old.empty() ? 64 : old.size() * 2;
        far_.assign(cap, Far{});
        mask_ = cap - 1;
        for (const Far& f : old) {
            if (f.e.slot == kNone) continue;
            size_t i = hash(f.key) & mask_;
            while (far_[i].e.slot != kNone) i = (i + 1) & mask_;
            far_[i] = f;
        }
    }

    std::vector<Entry> window_;
    int64_t wx_ = 0, wy_ = 0, ww_ = 0, wh_ = 0;
    std::vector<Far> far_;
    size_t mask_ = 0;
    size_t far_count_ = 0;
    size_t count_ = 0;
};

}  // namespace eng
