#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"

using namespace eng;

namespace {

// Records its lifecycle callbacks into a shared journal.
struct Probe : Node {
    Probe(std::string n, std::vector<std::string>* j) : Node(std::move(n)), journal(j) {}
    std::vector<std::string>* journal;
    void _enter_tree() override { journal->push_back("enter " + get_name()); }
    void _ready() override { journal->push_back("ready " + get_name()); }
    void _exit_tree() override { journal->push_back("exit " + get_name()); }
    void _process(double) override { journal->push_back("frame " + get_name()); }
    void _physics_process(double) override { journal->push_back("tick " + get_name()); }
};

std::unique_ptr<Probe> probe(const std::string& n, std::vector<std::string>& j) { return std::make_unique<Probe>(n, &j); }

}  // namespace

TEST(Node, LifecycleOrderEnterParentFirstReadyChildrenFirst) {
    std::vector<std::string> j;  // outlives the tree, whose nodes write to it on exit
    SceneTree tree;
    auto a = probe("A", j);
    auto* b = static_cast<Probe*>(a->add_child(probe("B", j)));
    b->add_child(probe("B1", j));
    a->add_child(probe("C", j));
    tree.root()->add_child(std::move(a));
    EXPECT_EQ(j, (std::vector<std::string>{"enter A", "enter B", "enter B1", "enter C", "ready B1", "ready B",
                                           "ready C", "ready A"}));
    j.clear();
    tree.physics_step(1.0 / 60);
    tree.frame_step(1.0 / 60);
    EXPECT_EQ(j, (std::vector<std::string>{"tick A", "tick B", "tick B1", "tick C", "frame A", "frame B",
                                           "frame B1", "frame C"}));
    j.clear();
    tree.root()->get_node("A")->queue_free();
    EXPECT_TRUE(j.empty());  // nothing happens before the end of the step
    tree.frame_step(1.0 / 60);
    EXPECT_EQ(j, (std::vector<std::string>{"frame A", "frame B", "frame B1", "frame C", "exit C", "exit B1",
                                           "exit B", "exit A"}));
}

TEST(Node, ReadyRunsOnceEvenWhenMoved) {
    std::vector<std::string> j;  // outlives the tree, whose nodes write to it on exit
    SceneTree tree;
    auto* a = tree.root()->add_child(probe("A", j));
    auto* x = tree.root()->add_child(std::make_unique<Node>("X"));
    j.clear();
    a->reparent(x);
    EXPECT_EQ(j, (std::vector<std::string>{"exit A", "enter A"}));
    EXPECT_EQ(tree.root()->get_node("X/A"), a);
}

TEST(Node, PathsNamesAndLookup) {
    SceneTree tree;
    auto* game = tree.root()->add_child(std::make_unique<Node>("Game"));
    auto* ui = game->add_child(std::make_unique<Node>("UI"));
    auto* icon = ui->add_child(std::make_unique<Node>("AbilityIcon"));
    auto* dup = game->add_child(std::make_unique<Node>("UI"));
    EXPECT_EQ(dup->get_name(), "UI2");
    EXPECT_EQ(game->get_node("UI/AbilityIcon"), icon);
    EXPECT_EQ(icon->get_node("../../UI2"), dup);
    EXPECT_EQ(game->get_node("UI/Missing"), nullptr);
    EXPECT_EQ(game->find_child("AbilityIcon"), icon);
    EXPECT_EQ(game->find_child("AbilityIcon", false), nullptr);
    EXPECT_EQ(icon->get_path(), "/root/Game/UI/AbilityIcon");
    EXPECT_EQ(tree.root()->get_node("/root/Game/UI"), ui);
}

TEST(Node, GroupsFollowTreeOrderAndTreeMembership) {
    SceneTree tree;
    auto* a = tree.root()->add_child(std::make_unique<Node>("A"));
    auto* b = tree.root()->add_child(std::make_unique<Node>("B"));
    auto* a1 = a->add_child(std::make_unique<Node>("A1"));
    b->add_to_group("enemies");
    a1->add_to_group("enemies");
    a->add_to_group("enemies");
    auto v = tree.get_nodes_in_group("enemies");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], a);
    EXPECT_EQ(v[1], a1);
    EXPECT_EQ(v[2], b);
    EXPECT_EQ(tree.get_first_node_in_group("enemies"), a);
    tree.root()->move_child(b, 0);
    EXPECT_EQ(tree.get_first_node_in_group("enemies"), b);
    auto orphan = tree.root()->remove_child(a);
    EXPECT_EQ(tree.group_size("enemies"), 1u);  // A and A1 left with the subtree
    EXPECT_TRUE(orphan->is_in_group("enemies"));
    tree.root()->add_child(std::move(orphan));
    EXPECT_EQ(tree.group_size("enemies"), 3u);
}

TEST(Node, ChildNamesStayUniqueHoweverManyChildren) {
    // Below and above the count from which a node keeps an index of its children's names.
    for (int count : {5, 100}) {
        SceneTree tree;
        Node* parent = tree.root()->add_child(std::make_unique<Node>("Parent"));
        std::vector<Node*> kids;
        for (int i = 0; i < count; ++i) kids.push_back(parent->add_child(std::make_unique<Node>("Shot")));
        EXPECT_EQ(kids[0]->get_name(), "Shot") << count;
        EXPECT_EQ(kids[3]->get_name(), "Shot4") << count;
        EXPECT_EQ(kids.back()->get_name(), "Shot" + std::to_string(count)) << count;
        // A name given up, by leaving or by renaming, is free again; a node renamed to what it
        // already holds keeps it.
        parent->remove_child(kids[2]);  // "Shot3"
        kids[1]->set_name("Spare");     // was "Shot2"
        kids[3]->set_name("Shot4");
        EXPECT_EQ(kids[3]->get_name(), "Shot4") << count;
        EXPECT_EQ(parent->add_child(std::make_unique<Node>("Shot"))->get_name(), "Shot2") << count;
        EXPECT_EQ(parent->add_child(std::make_unique<Node>("Shot"))->get_name(), "Shot3") << count;
        EXPECT_EQ(parent->add_child(std::make_unique<Node>("Spare"))->get_name(), "Spare2") << count;
        kids[0]->set_name("Spare");
        EXPECT_EQ(kids[0]->get_name(), "Spare3") << count;
        EXPECT_EQ(parent->get_node("Spare3"), kids[0]) << count;
        EXPECT_EQ(parent->add_child(std::make_unique<Node>("Shot"))->get_name(), "Shot") << count;
    }
}

TEST(Node, ANewNameTakesTheLowestFreeNumberThroughAnyComingAndGoing) {
    // Children come, go and are renamed at random among many siblings (names ending in digits
    // included): each name given is the one a plain search of the siblings would give. With
    // about 40 and about 300 siblings, so the name index fills, grows and empties its runs.
    for (const size_t siblings : {size_t(40), size_t(300)}) {
        SCOPED_TRACE(siblings);
        Node parent("Parent");
        std::mt19937 rng(99);
        const std::string bases[] = {"Shot", "Shot1", "Shot12", "Wave", "Wave0", "Node"};
        auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        auto expected = [&](const std::string& base, const Node* except) {
            auto taken = [&](const std::string& name) {
                for (auto& c : parent.children())
                    if (c.get() != except && c->get_name() == name) return true;
                return false;
            };
            if (!taken(base)) return base;
            for (int i = 2;; ++i)
                if (!taken(base + std::to_string(i))) return base + std::to_string(i);
        };
        for (int step = 0; step < 3000; ++step) {
            const std::string& base = bases[pick(std::size(bases))];
            const size_t count = parent.get_child_count();
            const size_t op = count < siblings ? 0 : pick(3);
            if (op == 0) {
                const std::string want = expected(base, nullptr);
                ASSERT_EQ(parent.add_child(std::make_unique<Node>(base))->get_name(), want) << step;
            } else if (op == 1) {
                parent.remove_child(parent.get_child(pick(count)));
            } else {
                Node* c = parent.get_child(pick(count));
                const std::string want = expected(base, c);
                c->set_name(base);
                ASSERT_EQ(c->get_name(), want) << step;
            }
        }
    }
}

TEST(Node, TreeOrderOfAnyTwoNodes) {
    SceneTree tree;
    Node* a = tree.root()->add_child(std::make_unique<Node>("A"));
    Node* a1 = a->add_child(std::make_unique<Node>("A1"));
    Node* a1x = a1->add_child(std::make_unique<Node>("A1x"));
    Node* a2 = a->add_child(std::make_unique<Node>("A2"));
    Node* b = tree.root()->add_child(std::make_unique<Node>("B"));
    Node loose("Loose");
    struct Case {
        const Node* first;
        const Node* second;
        bool before;
    };
    const Case cases[] = {
        {a, a1x, true},   {a1x, a, false},   // ancestor and descendant
        {a1, a2, true},   {a2, a1, false},   // siblings
        {a1x, a2, true},  {a2, a1x, false},  // cousins
        {a1x, b, true},   {b, a, false},
        {a, a, false},    {a, &loose, false}, {&loose, a, false},  // itself, another tree
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.first->is_before_in_tree(c.second), c.before) << c.first->get_name() << " " << c.second->get_name();
}

TEST(Node, GroupsKeepTreeOrderAsMembersComeAndGo) {
    SceneTree tree;
    Node* a = tree.root()->add_child(std::make_unique<Node>("A"));
    Node* b = tree.root()->add_child(std::make_unique<Node>("B"));
    Node* b1 = b->add_child(std::make_unique<Node>("B1"));
    b1->add_to_group("g");
    a->add_to_group("g");
    EXPECT_EQ(tree.get_nodes_in_group("g"), (std::vector<Node*>{a, b1}));
    const uint64_t v0 = tree.group_version("g");
    // Nodes that are no members come and go: the members and their order stand.
    tree.root()->add_child(std::make_unique<Node>("C"));
    tree.root()->remove_child(tree.root()->get_node("C"));
    EXPECT_EQ(tree.group_version("g"), v0);
    // A newcomer ahead of the others in the tree, one behind, one that leaves.
    Node* a1 = a->add_child(std::make_unique<Node>("A1"));
    Node* c = tree.root()->add_child(std::make_unique<Node>("C"));
    c->add_to_group("g");
    a1->add_to_group("g");
    EXPECT_NE(tree.group_version("g"), v0);
    EXPECT_EQ(tree.get_nodes_in_group("g"), (std::vector<Node*>{a, a1, b1, c}));
    const uint64_t v1 = tree.group_version("g");
    a1->remove_from_group("g");
    EXPECT_NE(tree.group_version("g"), v1);
    EXPECT_EQ(tree.get_nodes_in_group("g"), (std::vector<Node*>{a, b1, c}));
    // Moving a node among its siblings reorders the members under it.
    const uint64_t v2 = tree.group_version("g");
    tree.root()->move_child(c, 0);
    EXPECT_NE(tree.group_version("g"), v2);
    EXPECT_EQ(tree.get_nodes_in_group("g"), (std::vector<Node*>{c, a, b1}));
    EXPECT_EQ(tree.group_version("nobody"), 0u);
    EXPECT_TRUE(tree.nodes_in_group("nobody").empty());
}

TEST(Node, MetadataReadsWithDefaults) {
    Node n("N");
    n.set_meta("room_floor_reserved", true);
    n.set_meta("amount", int64_t{12});
    n.set_meta("elite_modifier", "swift");
    EXPECT_TRUE(n.get_meta("room_floor_reserved").to_bool());
    EXPECT_EQ(n.get_meta("amount").to_int(), 12);
    EXPECT_DOUBLE_EQ(n.get_meta("amount").to_real(), 12.0);
    EXPECT_EQ(n.get_meta("elite_modifier").to_string(), "swift");
    EXPECT_EQ(n.get_meta("missing", 3).to_int(), 3);
    EXPECT_EQ(n.get_meta("elite_modifier").to_int(-1), -1);  // wrong type gives the default
    n.remove_meta("amount");
    EXPECT_FALSE(n.has_meta("amount"));
    EXPECT_EQ(n.get_meta_list(), (std::vector<std::string>{"elite_modifier", "room_floor_reserved"}));
}

TEST(NodeRef, ResolvesToNullOnceFreed) {
    SceneTree tree;
    auto* n = tree.root()->add_child(std::make_unique<Node>("Enemy"));
    NodeRef<Node> ref(n);
    EXPECT_EQ(ref.get(), n);
    n->queue_free();
    EXPECT_EQ(ref.get(), n);  // still there until the step ends
    tree.frame_step(0.016);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
}

TEST(Signal, ConnectionsToFreedOwnersVanishAndOnceFiresOnce) {
    SceneTree tree;
    Signal<int> hp_changed;
    auto* listener = tree.root()->add_child(std::make_unique<Node>("Bar"));
    int seen = 0, once = 0;
    hp_changed.connect([&](int v) { seen += v; }, listener);
    hp_changed.connect_once([&](int) { ++once; });
    hp_changed.emit(5);
    hp_changed.emit(5);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(once, 1);
    listener->queue_free();
    tree.frame_step(0.016);
    hp_changed.emit(5);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(hp_changed.connection_count(), 0u);
}

TEST(Signal, HandlersMayDisconnectAndFreeDuringEmit) {
    SceneTree tree;
    auto* emitter = tree.root()->add_child(std::make_unique<Node>("Emitter"));
    Signal<> ping;
    int calls = 0;
    ConnectionId second = 0;
    ping.connect([&] {
        ++calls;
        ping.disconnect(second);
        emitter->queue_free();
    });
    second = ping.connect([&] { ++calls; });
    ping.emit();
    EXPECT_EQ(calls, 1);
    // tree_exited fires while the subtree is freed at the end of the step.
    bool exited = false;
    emitter->tree_exited.connect([&] { exited = true; });
    tree.frame_step(0.016);
    EXPECT_TRUE(exited);
    EXPECT_EQ(tree.root()->get_child_count(), 0u);
}

TEST(Signal, EmitterDestroyedByItsHandlerIsSafe) {
    auto sig = std::make_unique<Signal<>>();
    int calls = 0;
    sig->connect([&] {
        ++calls;
        sig.reset();
    });
    sig->connect([&] { ++calls; });
    sig->emit();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, EmitterDestroyedInAnEmitWithinAnEmitIsSafe) {
    // The inner emit finds the signal gone and leaves; the outer one, last out, lets it go.
    auto sig = std::make_unique<Signal<int>>();
    Signal<int>* raw = sig.get();
    std::vector<int> calls;
    raw->connect([&](int depth) {
        calls.push_back(depth);
        if (depth == 0)
            raw->emit(1);
        else
            sig.reset();
    });
    raw->connect([&](int depth) { calls.push_back(10 + depth); });
    raw->emit(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
}

TEST(Node, ManyMembersComingAndGoingKeepGroupsAndChildrenInOrder) {
    // Shots fired and freed in order under one busy parent, with a few freed out of order and
    // newcomers joining meanwhile: the group's members, its size and first member, and the
    // parent's children always read as a walk of the tree would find them.
    SceneTree tree;
    Node* scene = tree.root()->add_child(std::make_unique<Node>("Scene"));
    Node* early = scene->add_child(std::make_unique<Node>("Early"));
    std::vector<Node*> live;
    auto fire = [&] {
        Node* s = scene->add_child(std::make_unique<Node>("Shot"));
        s->add_to_group("shots");
        live.push_back(s);
    };
    auto drop = [&](size_t i) {
        scene->remove_child(live[i]);  // the returned node is freed here
        live.erase(live.begin() + long(i));
    };
    auto check = [&](int step) {
        std::vector<Node*> walk;
        for (const auto& c : scene->children())
            if (c->is_in_group("shots")) walk.push_back(c.get());
        ASSERT_EQ(walk, live) << step;
        EXPECT_EQ(tree.group_size("shots"), live.size()) << step;
        EXPECT_EQ(tree.get_first_node_in_group("shots"), live.empty() ? nullptr : live.front()) << step;
        EXPECT_EQ(tree.get_nodes_in_group("shots"), live) << step;
    };
    early->add_to_group("shots");
    live.push_back(early);
    for (int i = 0; i < 150; ++i) fire();
    check(0);
    for (int step = 1; step <= 200; ++step) {
        for (int k = 0; k < 3; ++k) fire();
        for (int k = 0; k < 3 && live.size() > 1; ++k) drop(1);  // the oldest shots go
        if (step % 9 == 0) drop(live.size() / 2);                  // and one from the middle
        if (step % 13 == 0) {
            const uint64_t v = tree.group_version("shots");
            live.back()->remove_from_group("shots");
            live.pop_back();
            EXPECT_NE(tree.group_version("shots"), v);
        }
        if (step % 20 == 0) check(step);
    }
    while (live.size() > 1) drop(1);
    check(-1);
    early->remove_from_group("shots");
    live.clear();
    check(-2);
}

TEST(Node, ChildrenTakenOutAnywhereLeaveTheRestInOrder) {
    // Children leave from the front (as shots do), from the back half, the last one, and the
    // parent empties and fills again: each child keeps its index, the names stay its own, and
    // moving a child afterwards moves that one.
    Node parent("Parent");
    std::vector<Node*> live;
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) live.push_back(parent.add_child(std::make_unique<Node>("C")));
    };
    auto take = [&](size_t i) {
        EXPECT_EQ(parent.remove_child(live[i]).get(), live[i]);
        live.erase(live.begin() + long(i));
    };
    auto check = [&](const char* when) {
        ASSERT_EQ(parent.get_child_count(), live.size()) << when;
        for (size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(parent.get_child(i), live[i]) << when << " " << i;
            EXPECT_EQ(parent.children()[i].get(), live[i]) << when << " " << i;
            EXPECT_EQ(live[i]->get_index(), int(i)) << when;
            EXPECT_EQ(parent.get_node(live[i]->get_name()), live[i]) << when;
        }
        EXPECT_EQ(parent.get_child(live.size()), nullptr) << when;
    };
    add(40);
    for (int i = 0; i < 30; ++i) take(i % 3);  // the front, far past the room it leaves
    check("front");
    add(5);
    take(live.size() - 2);
    take(live.size() - 1);
    check("back");
    parent.move_child(live[1], 0);
    std::swap(live[0], live[1]);
    parent.move_child(live[0], -1);
    std::rotate(live.begin(), live.begin() + 1, live.end());
    check("moved");
    while (!live.empty()) take(0);
    check("empty");
    add(3);
    take(1);
    check("again");
}
