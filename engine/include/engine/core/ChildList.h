#pragma once
// A node's children, in order.
//
// Shots are freed in the order they were fired, so the child taken out of a long list is often
// one of its first. The list keeps room before its first child and closes the place of a child
// taken out from whichever side has fewer entries: the oldest of two thousand shots leaves by
// moving the few children before it, not the two thousand after. Those it moves go as bytes:
// an entry is a bare pointer, and moving a run of them one by one would test and clear each.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace eng {

class Node;

class ChildList {
public:
    using Owned = std::unique_ptr<Node>;

    size_t size() const { return items_.size() - first_; }
    bool empty() const { return items_.size() == first_; }
    Owned* begin() { return items_.data() + first_; }
    Owned* end() { return items_.data() + items_.size(); }
    const Owned* begin() const { return items_.data() + first_; }
    const Owned* end() const { return items_.data() + items_.size(); }
    Owned& operator[](size_t i) { return items_[first_ + i]; }
    const Owned& operator[](size_t i) const { return items_[first_ + i]; }
    std::span<const Owned> view() const { return {begin(), size()}; }
    // Where the last child taken out stood: shots are freed in the order they were fired, so the
    // next one to go is looked for there.
    size_t removal_hint() const { return hint_; }
    void set_removal_hint(size_t at) { hint_ = uint32_t(at); }

    void push_back(Owned child) { items_.push_back(std::move(child)); }
    void insert(size_t at, Owned child) { items_.insert(items_.begin() + long(first_ + at), std::move(child)); }
    // Destroys the last child (while the list still holds the ones before it).
    void pop_back() {
        items_.pop_back();
        if (empty()) clear();
    }
    // Takes out the child at `at`, the rest keeping their order.
    Owned take(size_t at) {
        Owned out = std::move((*this)[at]);
        if (at < size() / 2) {
            shift(begin(), begin() + 1, at);  // over the emptied entry; the first is left empty
            ++first_;
            // The room before the first child has grown as long as the list: give it back.
            if (first_ > size()) {
                items_.erase(items_.begin(), items_.begin() + long(first_));
                first_ = 0;
            }
        } else {
            shift(begin() + at + 1, begin() + at, size() - at - 1);  // the last is left empty
            items_.pop_back();
        }
        if (empty()) clear();
        return out;
    }

private:
    static_assert(sizeof(Owned) == sizeof(Node*), "an entry must be a bare pointer to move as bytes");
    // Moves `n` entries from `from` to `to`, one place along, as bytes. The entry they cover is
    // empty (nothing is lost), and the one they uncover, whose bytes now repeat its neighbour's,
    // is emptied without deleting what it pointed to.
    static void shift(Owned* from, Owned* to, size_t n) {
        if (n == 0) return;
        std::memmove(static_cast<void*>(to), static_cast<const void*>(from), n * sizeof(Owned));
        Owned& uncovered = to > from ? *from : from[n - 1];
        static_cast<void>(uncovered.release());
    }
    void clear() {
        items_.clear();
        first_ = 0;
    }
    std::vector<Owned> items_;  // the children from first_ on; the entries before it are empty
    uint32_t first_ = 0;
    uint32_t hint_ = 0;
};

}  // namespace eng
