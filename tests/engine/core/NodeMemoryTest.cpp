#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/NodeMemory.h"
#include "engine/render/Node2D.h"

using namespace eng;

namespace {
bool on_a_line(const void* p) { return reinterpret_cast<uintptr_t>(p) % NodeMemory::kLine == 0; }
}  // namespace

// A freed block goes to the next taker of its size, last freed first, and never to a taker of
// another size; blocks of one size lie side by side and never overlap.
TEST(NodeMemory, FreedBlocksGoToTheNextTakerOfTheirSize) {
    NodeMemory m;
    void* a = m.take(600);
    void* b = m.take(640);  // the same ten lines
    void* c = m.take(200);
    for (void* p : {a, b, c}) EXPECT_TRUE(on_a_line(p));
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 640);
    std::memset(a, 1, 600);
    std::memset(b, 2, 640);
    std::memset(c, 3, 200);

    m.give(a, 600);
    m.give(b, 640);
    EXPECT_NE(m.take(100), a);  // another size: a fresh block
    EXPECT_EQ(m.take(580), b);  // the last freed first
    EXPECT_EQ(m.take(577), a);
    m.give(c, 200);
    EXPECT_EQ(m.take(256), c);
}

// More blocks than one chunk holds, and blocks past the largest size, are all distinct and on
// line boundaries; the largest come from the general heap and go back to it.
TEST(NodeMemory, ManyBlocksAndLargeOnesStayApart) {
    NodeMemory m;
    std::set<char*> starts;
    const size_t size = 832, count = 3 * NodeMemory::kChunk / 832;
    std::vector<char*> blocks;
    for (size_t i = 0; i < count; ++i) {
        auto* p = static_cast<char*>(m.take(size));
        ASSERT_TRUE(on_a_line(p));
        std::memset(p, int(i), size);
        blocks.push_back(p);
    }
    std::set<char*> sorted(blocks.begin(), blocks.end());
    ASSERT_EQ(sorted.size(), count);
    for (auto it = std::next(sorted.begin()); it != sorted.end(); ++it)
        EXPECT_GE(*it - *std::prev(it), ptrdiff_t(size)) << "blocks overlap";
    void* big = m.take(NodeMemory::kLargest + 1);
    EXPECT_TRUE(on_a_line(big));
    std::memset(big, 7, NodeMemory::kLargest + 1);
    m.give(big, NodeMemory::kLargest + 1);
    for (char* p : blocks) m.give(p, size);
}

// Nodes of every kind are made and freed through it, over-aligned kinds on their line.
TEST(NodeMemory, NodesComeAlignedAndGoBack) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Node>> nodes;
        for (int i = 0; i < 50; ++i) {
            nodes.push_back(std::make_unique<Node>());
            nodes.push_back(std::make_unique<Node2D>());
        }
        for (auto& n : nodes) EXPECT_TRUE(on_a_line(n.get()));
    }
}
