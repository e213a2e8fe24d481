#pragma once
// The scene tree: root and current scene, scene changes through the scene registry,
// pause, time scale, the physics and frame steps, deferred calls, timers and tweens.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneRegistry.h"

namespace eng {

class Tween;
class PhysicsWorld2D;
struct InputEvent;

// Counters that the input layer and others read to know which step they are in.
struct StepInfo {
    uint64_t physics_ticks = 0;  // completed physics ticks
    uint64_t frames = 0;         // completed frames
    bool in_physics = false;     // inside a physics tick right now
    bool in_frame = false;       // inside a frame step right now
    double real_frame_delta = 0.0;  // unscaled delta of the current or last frame
    // Where the frame being drawn lies between the last tick and the next, as a share of a tick
    // (0 up to 1): 2D nodes and the camera are drawn that far from their state before the last
    // tick to their state after it. 1, the tick's own state, unless the main loop says otherwise
    // (headless runs and captures keep 1).
    double draw_fraction = 1.0;
};

class SceneTree {
public:
    static constexpr double kPhysicsTickSeconds = 1.0 / 60.0;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The tree that is currently running (the last one constructed and not yet destroyed).
    static SceneTree* current();

    Node* root() const { return root_.get(); }
    Node* current_scene() const { return current_scene_.get(); }
    // Installs a scene built elsewhere as the current scene, freeing the old one at once.
    void set_current_scene(std::unique_ptr<Node> scene);
    // Replaces the current scene at the end of the step; false (and the scene stays) when the
    // path is not registered or its factory fails.
    bool change_scene(const std::string& path);
    SceneRegistry& registry() { return SceneRegistry::global(); }

    void set_paused(bool p) { paused_ = p; }
    bool is_paused() const { return paused_; }
    void set_time_scale(double s) { time_scale_ = s < 0.0 ? 0.0 : s; }
    double time_scale() const { return time_scale_; }
    const StepInfo& step_info() const { return step_; }
    // The main loop's share of a tick for the frame it is about to draw (see StepInfo).
    void set_draw_fraction(double f) { step_.draw_fraction = f; }

    // --- steps ---
    void physics_step(double delta);
    void frame_step(double delta);
    // Sends one input event through the passes: _input (reverse tree order), the interface
    // pass, then _unhandled_input. Returns whether someone handled it.
    bool push_input(InputEvent& event);

    // Hooks run inside each step by engine modules (physics world, interface, drawing).
    using StepHook = std::function<void(double)>;
    void add_physics_hook(StepHook h) { physics_hooks_.push_back(std::move(h)); }
    void add_frame_hook(StepHook h) { frame_hooks_.push_back(std::move(h)); }
    using InputHook = std::function<void(InputEvent&)>;
    void set_gui_input_hook(InputHook h) { gui_input_hook_ = std::move(h); }
    // The tree's physics world once made (PhysicsWorld2D::of makes it; its hook owns it).
    PhysicsWorld2D* physics_world() const { return physics_world_; }

    // --- deferred calls and freeing ---
    // Runs at the end of the current step, in queue order; skipped if `owner` is gone.
    void call_deferred(std::function<void()> fn, const Object* owner = nullptr);
    void flush_deferred();

    // --- timers ---
    uint64_t create_timer(const Node* owner, double seconds, std::function<void()> fn, TimerOptions opts = {});
    void cancel_timer(uint64_t id);
    bool timer_active(uint64_t id) const;
    double timer_time_left(uint64_t id) const;

    // --- tweens ---
    Tween* create_tween(Node* owner);
    size_t active_tween_count() const { return tweens_.size(); }

    // --- groups (tree order) ---
    std::vector<Node*> get_nodes_in_group(const std::string& group);
    // The same members without a copy: valid until the group or the tree changes.
    const std::vector<Node*>& nodes_in_group(const std::string& group);
    // Changes whenever the group's members or their order may have changed. Values come from
    // one count shared by all trees, so a value seen in one tree never names another's group.
    uint64_t group_version(const std::string& group) const;
    Node* get_first_node_in_group(const std::string& group);
    template <class T>
    T* first_in_group_as(const std::string& group) {
        return dynamic_cast<T*>(get_first_node_in_group(group));
    }
    size_t group_size(const std::string& group) const;

    // Bumped whenever a node in the tree changes its process mode: what is disabled in the tree
    // can only change with it (or with the tree's shape).
    uint64_t process_mode_version() const { return process_mode_version_; }

    // Quit request, read by the main loop.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    friend class Node;
    friend class PhysicsWorld2D;
    // Nodes that keep their state at each tick's start and end (2D nodes: drawing between ticks).
    void add_tick_recorder(Node* n);
    void remove_tick_recorder(Node* n);
    void record_ticks(bool start);
    void group_add(const std::string& g, Node* n);
    void group_remove(const std::string& g, Node* n);
    void queue_delete(Node* n);
    // Nodes were added under `changed`, taken from it or moved among its children.
    void mark_order_dirty(Node* changed) { mark_walk_stale(changed); }
    // `n` and its ancestors are stale: the next walk looks at them again.
    static void mark_walk_stale(Node* n) {
        for (; n && !n->walk_stale_; n = n->parent_) n->walk_stale_ = true;
    }
    // Children were moved among their siblings: the groups' members may have changed order
    // (adding or removing nodes never changes the order of the others).
    void siblings_reordered();
    // Puts stale `n` and its subtree into the walk: the subtrees of its children that did not
    // change come whole from the last walk, where `n` stood at `old_at` (when `had_place`).
    void rebuild_walk(Node* n, size_t old_at, bool had_place);
    // Brings walk_ / walk_nodes_ up to date with the tree (a no-op while nothing was added,
    // removed, moved or switched since the last walk), and the lists of who processes with them.
    void refresh_walk();
    // A node in the tree switched its frame or physics processing on or off (`n`), or one
    // is leaving the tree (null).
    void processing_changed(Node* n = nullptr) {
        ++processing_version_;
        mark_walk_stale(n);
    }
    void process_mode_changed();
    // `n`, being walked, needs no tick of that kind: its place in the walk says so, and the
    // lists of who processes are collected again before the next walk. (Its processing stays
    // as it was: nothing it does changes, and the walk in progress goes on as it is.)
    void drop_idle(Node* n, bool physics);
    // Runs `call` on every node of the walk whose `flag` is on and that can process now, in
    // tree order, visiting only the nodes listed in `listed` while nothing changes.
    template <class Call>
    void run_walk(const std::vector<uint32_t>& listed, bool Node::*flag, Call&& call);
    void end_of_step();
    void advance_timers(double scaled, double real);
    void advance_tweens(double scaled, double real);

    struct TimerEntry {
        uint64_t id;
        ObjectId owner;
        bool has_owner;
        double left;
        TimerOptions opts;
        std::function<void()> fn;
    };
    struct Deferred {
        std::function<void()> fn;
        ObjectId owner;
        bool has_owner;
    };

    std::unique_ptr<Node> root_;
    Ref<Node> current_scene_;
    bool paused_ = false;
    double time_scale_ = 1.0;
    StepInfo step_;
    PhysicsWorld2D* physics_world_ = nullptr;  // before the hooks: the world clears it as it goes
    std::vector<StepHook> physics_hooks_;
    // The nodes that record ticks and, in the same places, their records: the tick passes
    // read only the records.
    std::vector<Node*> tick_recorders_;
    std::vector<TickRecord*> tick_records_;
    std::vector<StepHook> frame_hooks_;
    InputHook gui_input_hook_;
    std::vector<Deferred> deferred_;
    std::vector<ObjectId> to_free_;
    // The emptied lists of the last batches, kept for their room: the next batch is taken into
    // one, and the queue goes on in the room of the last.
    std::vector<Deferred> spare_deferred_;
    std::vector<ObjectId> spare_free_;
    std::vector<TimerEntry> timers_;
    uint64_t next_timer_id_ = 0;
    std::vector<std::unique_ptr<Tween>> tweens_;
    // A group's members. A member that leaves leaves a hole (null) where it stood, so that the
    // others are not moved up one by one as shots come and go; the holes are squeezed out when
    // they make up half the list, and before the members are read.
    struct Group {
        std::vector<Node*> nodes;
        size_t sorted = 0;  // the first `sorted` places are in tree order; the rest came since
        size_t holes = 0;
        size_t first = 0;   // every place before it is a hole
        size_t last = 0;    // just after the place the last member to leave had
        uint64_t version = 0;
    };
    static void squeeze(Group& group);
    std::unordered_map<std::string, Group> groups_;
    std::string pending_scene_;
    bool quit_requested_ = false;
    // The tree in order, reused per step while its structure stands, with each node's
    // processing switches as last seen; the walk before it, to take unchanged parts from.
    std::vector<ObjectId> walk_, old_walk_;
    std::vector<Node*> walk_nodes_, old_walk_nodes_;
    static constexpr uint8_t kWalkPhysics = 1, kWalkFrame = 2;
    std::vector<uint8_t> walk_flags_, old_walk_flags_;
    // Positions in walk_ of the nodes with physics / frame processing on when last collected.
    std::vector<uint32_t> physics_walk_, frame_walk_;
    size_t walking_at_ = ~size_t(0);  // the walk position being called, during a walk
    uint64_t processing_version_ = 0, listed_processing_version_ = ~0ull;
    // Never 0 in its low 32 bits, which the nodes keep of it (see Node::mode_seen_).
    uint64_t process_mode_version_ = 1;
    SceneTree* previous_current_ = nullptr;
};

}  // namespace eng
