#pragma once
// A vector of plain values that keeps up to N of them inside itself and moves to the heap only
// beyond that. Hot per-object records use it so that their few entries sit next to the record
// instead of somewhere else on the heap.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

template <class T, size_t N>
class InlineVec {
    static_assert(std::is_trivially_copyable_v<T>, "InlineVec holds plain values only");

public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return on_heap_ ? heap_.data() : inline_; }
    const T* data() const { return on_heap_ ? heap_.data() : inline_; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }

    void clear() {
        size_ = 0;
        heap_.clear();
        on_heap_ = false;
    }
    void push_back(const T& v) {
        if (!on_heap_ && size_ == N) spill();
        if (on_heap_)
            heap_.push_back(v);
        else
            inline_[size_] = v;
        ++size_;
    }
    // New entries are value-initialised.
    void resize(size_t n) {
        if (n > N && !on_heap_) spill();
        if (on_heap_) {
            heap_.resize(n);
        } else {
            for (size_t i = size_; i < n; ++i) inline_[i] = T{};
        }
        size_ = uint32_t(n);
    }

private:
    void spill() {
        heap_.assign(inline_, inline_ + size_);
        on_heap_ = true;
    }

    // The size first: a reader finds it beside the first entries.
    uint32_t size_ = 0;
    bool on_heap_ = false;
    T inline_[N] = {};
    std::vector<T> heap_;
};

}  // namespace eng
