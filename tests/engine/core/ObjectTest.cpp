#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"

using namespace eng;

// A freed object's id keeps naming nothing, even once a newer object took its place in the
// id table; ids grow in the order objects are made and never come back.
TEST(Object, IdsOfFreedObjectsStayDeadWhenTheirPlaceIsTaken) {
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < 5; ++i) nodes.push_back(std::make_unique<Node>());
    std::vector<ObjectId> old_ids;
    for (auto& n : nodes) old_ids.push_back(n->get_instance_id());
    for (size_t i = 1; i < old_ids.size(); ++i) EXPECT_LT(old_ids[i - 1].value, old_ids[i].value);

    Ref<Node> gone(nodes[1].get()), kept(nodes[2].get());
    nodes[1].reset();
    nodes[3].reset();
    EXPECT_FALSE(object_alive(old_ids[1]));
    EXPECT_EQ(object_from_id(old_ids[3]), nullptr);
    EXPECT_EQ(gone.get(), nullptr);

    // The newcomers take the freed places; the old ids still name nothing.
    auto a = std::make_unique<Node>(), b = std::make_unique<Node>();
    for (const Node* n : {a.get(), b.get()}) {
        EXPECT_GT(n->get_instance_id().value, old_ids.back().value);
        EXPECT_EQ(object_from_id(n->get_instance_id()), n);
        for (ObjectId old : old_ids) EXPECT_NE(n->get_instance_id(), old);
    }
    EXPECT_FALSE(object_alive(old_ids[1]));
    EXPECT_FALSE(object_alive(old_ids[3]));
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_EQ(kept.get(), nodes[2].get());
    EXPECT_EQ(object_from_id(old_ids[4]), nodes[4].get());

    // No id, and ids never handed out (beyond every place in the table), name nothing.
    EXPECT_FALSE(object_alive(ObjectId{}));
    EXPECT_EQ(object_from_id(ObjectId{~uint64_t(0)}), nullptr);
    EXPECT_EQ(object_from_id(ObjectId{old_ids.back().value + 1}), nullptr);
}
