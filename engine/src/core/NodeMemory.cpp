/*
 * Hands out memory for nodes from large chunks, with a free list and a current chunk for each size
 * class. A freed block goes to the list of its class and is the first to be reused there; chunks
 * go back to the heap when the pool is destroyed. Large or strongly aligned blocks, and all nodes
 * under AddressSanitizer, use the heap directly.
 */
#include "engine/core/NodeMemory.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QV_NODES_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_NODES_ON_THE_HEAP 1
#endif
#endif

namespace eng {

NodeMemory::~NodeMemory() {
    for (void* c : chunks_) ::operator delete(c, std::align_val_t(kLine));
}

void* NodeMemory::take(size_t size) {
    if (size > kLargest) return ::operator new(size, std::align_val_t(kLine));
    const size_t i = size_index(size);
    if (Free* f = free_[i]) {
        free_[i] = f->next;
        return f;
    }
    // Class `i` serves blocks of `i + 1` lines, so each block is rounded up to whole lines and
    // stays aligned to one.
    const size_t bytes = (i + 1) * kLine;
    if (size_t(end_[i] - next_[i]) < bytes) {
        chunks_.push_back(nullptr);  // room for it first: a chunk taken is always freed
        chunks_.back() = ::operator new(kChunk, std::align_val_t(kLine));
        next_[i] = static_cast<char*>(chunks_.back());
        end_[i] = next_[i] + kChunk;
    }
    void* out = next_[i];
    next_[i] += bytes;
    return out;
}

// `size` must be the one given to `take`: it alone decides between heap and pool, and which list
// gets the block.
void NodeMemory::give(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block, std::align_val_t(kLine));
        return;
    }
    const size_t i = size_index(size);
    // The link is written into the freed block itself, so giving memory back never allocates.
    auto* f = static_cast<Free*>(block);
    f->next = free_[i];
    free_[i] = f;
}

namespace {
#ifdef QV_NODES_ON_THE_HEAP
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
// Never destroyed: nodes held by statics may be freed after every static is gone.
NodeMemory& nodes() {
    static NodeMemory* const memory = new NodeMemory;
    return *memory;
}
}  // namespace

void* NodeMemory::take_node(size_t size, size_t align) {
    if (!kPooled || align > kLine) return ::operator new(size, std::align_val_t(std::max(align, kLine)));
    return nodes().take(size);
}

void NodeMemory::give_node(void* block, size_t size, size_t align) noexcept {
    // Must stay the same test as in `take_node`, or a block would go back to the wrong allocator.
    if (!kPooled || align > kLine) {
        ::operator delete(block, std::align_val_t(std::max(align, kLine)));
        return;
    }
    nodes().give(block, size);
}

}  // namespace eng
