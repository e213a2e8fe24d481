#pragma once
// Where nodes live.
//
// Every 2D node keeps its tick record on a cache line of its own, so node kinds are 64-byte
// aligned, and the general heap serves such blocks slowly and spreads them about. Shots and
// effects come and go every tick: here a freed node's place goes to the next node of its size
// while it is still cached, and nodes of one size lie side by side. Blocks are sized in lines;
// anything over kLargest comes from the general heap. Under the address sanitizer every node
// comes from the general heap, so that a freed node read again and a node never freed are still
// reported.
#include <cstddef>
#include <vector>

namespace eng {

class NodeMemory {
public:
    static constexpr size_t kLine = 64;
    static constexpr size_t kLargest = 4096;
    static constexpr size_t kChunk = 64 * 1024;  // taken from the heap at a time, for one size

    NodeMemory() = default;
    ~NodeMemory();
    NodeMemory(const NodeMemory&) = delete;
    NodeMemory& operator=(const NodeMemory&) = delete;

    // A block of at least `size` bytes on a line boundary; give it back with the same size.
    void* take(size_t size);
    void give(void* block, size_t size) noexcept;

    // What the nodes' own new and delete call (on the one thread that makes and frees nodes); a
    // kind aligned wider than a line comes from the general heap.
    static void* take_node(size_t size, size_t align = kLine);
    static void give_node(void* block, size_t size, size_t align = kLine) noexcept;

private:
    static constexpr size_t kSizes = kLargest / kLine;
    struct Free {
        Free* next;
    };
    static size_t size_index(size_t size) { return size == 0 ? 0 : (size - 1) / kLine; }

    Free* free_[kSizes] = {};
    char* next_[kSizes] = {};  // the unused rest of each size's newest chunk
    char* end_[kSizes] = {};
    std::vector<void*> chunks_;
};

}  // namespace eng
