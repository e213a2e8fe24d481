#pragma once
// The scene node: ownership, names and paths, groups, metadata, lifecycle callbacks,
// process modes, deferred freeing, and the weak handle NodeRef.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/NodeMemory.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/TickRecord.h"
#include "engine/core/Variant.h"
#include "engine/math/Transform2D.h"

namespace eng {

class SceneTree;
struct InputEvent;

enum class ProcessMode : uint8_t { Inherit, Pausable, WhenPaused, Always, Disabled };

struct TimerOptions {
    bool while_paused = false;       // keeps counting while the tree is paused
    bool ignore_time_scale = false;  // counts real time, not scaled time
};

class Node : public Object {
    // What the tree's walks read of every node (who processes, whether it can, where it stood):
    // first, beside the object's own header, so that they share the node's first cache line;
    // its children, read when the walk is collected again, fill the second.
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    bool process_on_ = true;
    bool physics_on_ = true;
    bool input_on_ = true;
    bool queued_free_ = false;
    bool ready_done_ = false;
    bool is_2d_ = false;
    bool is_control_ = false;
    // Where the node stood in the tree's last walk: how far after its parent, and how many
    // places its subtree took. A node is stale when it or anything under it changed since (its
    // ancestors are stale then too), new when it entered the tree since: the next walk takes
    // the others' places whole from the last one.
    uint32_t walk_offset_ = 0;
    uint32_t walk_size_ = 0;
    bool walk_stale_ = true;
    bool walk_new_ = true;
    // Its kind has no frame / physics tick of its own, as the empty hooks said on their first
    // call: the walks leave it out from then on.
    bool frame_idle_ = false;
    bool physics_idle_ = false;
    // The parts its own tick reads first (their offsets in the node; 0: none), which the walk
    // asks for a little ahead of the tick.
    static constexpr size_t kTickParts = 2;
    uint16_t tick_parts_[kTickParts] = {};
    // Its process mode with Inherit settled from its ancestors, as of the tree's process-mode
    // version `mode_seen_` (0: not settled since it entered the tree).
    mutable uint32_t mode_seen_ = 0;
    mutable ProcessMode mode_settled_ = ProcessMode::Pausable;
    ChildList children_;

public:
    Node();
    explicit Node(std::string name);
    ~Node() override;

    // Nodes come from their own memory (see NodeMemory).
    static void* operator new(size_t size) { return NodeMemory::take_node(size); }
    static void* operator new(size_t size, std::align_val_t a) { return NodeMemory::take_node(size, size_t(a)); }
    static void operator delete(void* p, size_t size) noexcept { NodeMemory::give_node(p, size); }
    static void operator delete(void* p, size_t size, std::align_val_t a) noexcept {
        NodeMemory::give_node(p, size, size_t(a));
    }

    // --- names and tree structure ---
    const std::string& get_name() const { return name_; }
    void set_name(std::string name);
    Node* get_parent() const { return parent_; }
    std::span<const std::unique_ptr<Node>> children() const { return children_.view(); }
    size_t get_child_count() const { return children_.size(); }
    Node* get_child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int get_index() const;

    // Takes ownership; a name that clashes with a sibling gets a numeric suffix.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* add_child_new(A&&... args) {
        auto n = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = n.get();
        add_child(std::move(n));
        return raw;
    }
    // Detaches a child (leaving the tree if inside it) and hands ownership back.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);
    // Moves this node under `new_parent`; 2D nodes can keep their world transform.
    void reparent(Node* new_parent, bool keep_global_transform = true);

    // "Child", "Child/Grandchild", "..", "../Sibling"; null when missing.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;
    bool is_ancestor_of(const Node* other) const;
    std::string get_path() const;

    // --- tree membership ---
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* get_tree() const { return tree_; }
    bool is_ready() const { return ready_done_; }

    // --- groups ---
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // --- metadata ---
    void set_meta(const std::string& key, Variant value);
    bool has_meta(const std::string& key) const;
    Variant get_meta(const std::string& key, Variant def = {}) const;
    void remove_meta(const std::string& key);
    // The keys of every metadata entry, in key order.
    std::vector<std::string> get_meta_list() const;

    // --- origin ---
    // The scene path this node was instanced from when it is the root of a registry instance
    // (SceneRegistry::instance stamps it); "" for nodes made any other way.
    const std::string& get_scene_file_path() const { return scene_file_path_; }
    void set_scene_file_path(std::string path) { scene_file_path_ = std::move(path); }

    // --- processing ---
    void set_process_mode(ProcessMode m);
    ProcessMode get_process_mode() const { return process_mode_; }
    // Whether the node would run its callbacks now (pause and process modes considered).
    bool can_process() const;
    // True when this node or an ancestor is Disabled: it neither processes, draws nor is detected.
    bool is_disabled_in_tree() const;
    void set_process(bool on);
    void set_physics_process(bool on);
    void set_process_input(bool on) { input_on_ = on; }
    bool is_processing() const { return process_on_; }
    bool is_physics_processing() const { return physics_on_; }
    bool is_processing_input() const { return input_on_; }

    // --- freeing ---
    // Frees the node (and its subtree) at the end of the current step. Safe from anywhere.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    // --- timers and deferred calls owned by this node (they die with it) ---
    uint64_t after(double seconds, std::function<void()> fn, TimerOptions opts = {});
    void call_deferred(std::function<void()> fn);

    // --- lifecycle callbacks, overridden by node kinds ---
    virtual void _enter_tree() {}
    virtual void _ready() {}
    // A kind without a tick of its own leaves these as they are (an override never calls them):
    // called once, they tell the tree to stop calling them.
    virtual void _process(double delta);
    virtual void _physics_process(double delta);
    virtual void _exit_tree() {}
    virtual void _input(InputEvent& event) {}
    virtual void _unhandled_input(InputEvent& event) {}

    // Global transform hooks used by reparent; 2D nodes answer them.
    virtual std::optional<Transform2D> reparent_global_transform() const { return std::nullopt; }
    virtual void restore_global_transform(const Transform2D&) {}

    Signal<> tree_entered;
    Signal<> ready_signal;
    Signal<> tree_exiting;
    Signal<> tree_exited;
    Signal<> renamed;

    // Order in the tree: true when this node comes before `other` in a depth-first walk.
    bool is_before_in_tree(const Node* other) const;

    // Whether this node is a 2D node (a Node2D or a kind of it): its transform joins its 2D
    // parent's.
    bool is_2d() const { return is_2d_; }
    // Whether this node is a Control (or a kind of it): what the layout asks of parents and
    // children, answered without a cast that searches the node's kinds.
    bool is_control() const { return is_control_; }

protected:
    // Called by the tree after this node's subtree changed (added, removed, moved).
    virtual void _on_children_changed() {}
    // For the engine's own node kinds: what they do as they enter a tree, after `_enter_tree`
    // and before the handlers of `tree_entered`, and as they leave it, after `_exit_tree` and
    // before those of `tree_exiting` (as a first handler would, without one on every node).
    virtual void entered_tree() {}
    virtual void exiting_tree() {}

    // For node kinds drawn between ticks (2D nodes), from their constructor, with the node's
    // own record: while the node is in a tree, the tree records it as each physics tick starts
    // and once it has ended, and forgets what it held as the node enters a tree.
    void set_tick_record(TickRecord* record) { tick_record_ = record; }
    // Said by the 2D node's constructors.
    void set_2d() { is_2d_ = true; }
    // Said by Control's constructors.
    void set_control() { is_control_ = true; }
    // From a node kind's constructor: names a field of the node that its tick reads, so that the
    // walk asks for the line holding it a little ahead (scattered over the heap, each node's
    // lines are otherwise read cold in a large tree). The first two named count; a 2D node's
    // pose is one.
    void read_in_tick(const void* field);

private:
    friend class SceneTree;
    // The empty hook of one kind of tick was called: the node needs no such tick.
    void found_idle(bool physics);
    // Its process mode with Inherit settled (Disabled where it or an ancestor is), kept while the
    // node stays in its tree and no process mode changes there; settle_mode works it out.
    ProcessMode settled_mode() const;
    ProcessMode settle_mode() const;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    std::string unique_child_name(const std::string& wanted, const Node* except) const;
    // The least free numbered form of a name some child (other than `except`) holds.
    std::string numbered_child_name(const std::string& wanted, const Node* except) const;
    bool child_name_taken(const std::string& name, const Node* except) const;
    // The children's names, kept once a node has many children so that adding one more does
    // not compare its name with every sibling's.
    static constexpr size_t kNameIndexFrom = 32;
    void index_child_name(const Node* child);
    void unindex_child_name(const Node* child);

    std::string name_;
    struct ChildNames;
    std::unique_ptr<ChildNames> child_names_;
    std::vector<std::string> groups_;
    std::map<std::string, Variant, std::less<>> meta_;
    std::string scene_file_path_;
    TickRecord* tick_record_ = nullptr;
    int32_t tick_slot_ = -1;  // in the tree's list of tick recorders
};

// Weak handle to a node of kind T.
template <class T>
using NodeRef = Ref<T>;

// Finds the nearest ancestor of kind T (not counting `from` itself).
template <class T>
T* find_ancestor(const Node* from) {
    for (Node* p = from ? from->get_parent() : nullptr; p; p = p->get_parent())
        if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
}

}  // namespace eng
