/*
 * Drives a tree of nodes through physics steps, frame steps and input events. refresh_walk keeps a
 * flat, parent-first list of the tree and rebuilds it only when the root is marked stale;
 * physics_step and frame_step hand its processing positions to run_walk, while push_input goes
 * through it backwards. All three finish in end_of_step, which runs deferred calls, frees queued
 * nodes and then changes scene, so node callbacks can ask for such changes without pulling the
 * tree apart under a running walk. Timers, deferred calls and queued deletions name their objects
 * by id, because a callback may free them first.
 */
#include "engine/core/SceneTree.h"

#include <algorithm>

#include "engine/core/FindFrom.h"
#include "engine/core/KeptRoom.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"

namespace eng {

namespace {
SceneTree* g_current = nullptr;
constexpr int kMaxDeferredRounds = 64;
}  // namespace

SceneTree* SceneTree::current() { return g_current; }

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    // Trees can nest: the newest one is current, and the destructor hands the place back. This is
    // done before the root enters, so code run by entering nodes already finds this tree through
    // current().
    previous_current_ = g_current;
    g_current = this;
    root_->process_mode_ = ProcessMode::Pausable;
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Pending work is dropped without being run, before the nodes its closures may refer to are
    // gone. The groups outlast the root, since nodes may still reach them as they leave the tree.
    tweens_.clear();
    timers_.clear();
    deferred_.clear();
    root_->propagate_exit();
    root_.reset();
    groups_.clear();
    if (g_current == this) g_current = previous_current_;
}

void SceneTree::set_current_scene(std::unique_ptr<Node> scene) {
    // current_scene_ does not own the scene; its parent does. The old scene is therefore taken
    // back from the parent and freed here, before the new one is added, so the two never share the
    // tree.
    if (Node* old = current_scene_.get()) {
        auto owned = old->get_parent() ? old->get_parent()->remove_child(old) : nullptr;
        owned.reset();
    }
    current_scene_.reset();
    // A null scene is allowed and leaves the tree with no current scene.
    if (!scene) return;
    Node* raw = scene.get();
    // Set before add_child, so that code run as the scene enters the tree already sees it as the
    // current one.
    current_scene_ = Ref<Node>(raw);
    root_->add_child(std::move(scene));
}

// Only notes the path; the switch itself waits for end_of_step. A second call before then replaces
// the first, and an unknown path is refused without disturbing a change already pending.
bool SceneTree::change_scene(const std::string& path) {
    if (!registry().has(path)) {
        log_error("Cannot change scene: '%s' is not a known scene", path.c_str());
        return false;
    }
    pending_scene_ = path;
    return true;
}

// has_owner tells a call that never had an owner, which runs in any case, from one whose owner has
// died, which is skipped.
void SceneTree::call_deferred(std::function<void()> fn, const Object* owner) {
    deferred_.push_back({std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr});
}

void SceneTree::flush_deferred() {
    // Calls queued by a running call go into the next round. The cap of 64 rounds keeps a call
    // that queues itself again from holding up the step forever; what remains waits for a later
    // flush.
    for (int round = 0; round < kMaxDeferredRounds && !deferred_.empty(); ++round) {
        std::vector<Deferred> batch = take_kept_room(spare_deferred_);
        // With the queue swapped into batch, a running call can push to deferred_ without moving
        // the elements being looped over.
        batch.swap(deferred_);
        for (auto& d : batch)
            if (!d.has_owner || object_alive(d.owner)) d.fn();
        keep_room(spare_deferred_, batch);
    }
    if (!deferred_.empty()) log_warning("Deferred calls kept queuing more: %zu left for the next step", deferred_.size());
}

// n must not be null. As only the id is kept, a node that is queued twice or freed earlier in
// another way is simply not found later.
void SceneTree::queue_delete(Node* n) { to_free_.push_back(n->get_instance_id()); }

void SceneTree::end_of_step() {
    flush_deferred();
    // Freeing nodes and flushing calls can queue further nodes, so this goes on until none are
    // left. If a parent and its child are both queued, parent first, the child goes with the
    // parent and its own id then finds nothing.
    while (!to_free_.empty()) {
        std::vector<ObjectId> batch = take_kept_room(spare_free_);
        batch.swap(to_free_);
        for (ObjectId id : batch) {
            auto* n = static_cast<Node*>(object_from_id(id));
            if (!n) continue;
            // The root has no owner but root_, so it is freed only by the destructor.
            if (n == root_.get()) continue;
            if (Node* p = n->get_parent()) {
                auto owned = p->remove_child(n);
                owned.reset();
            }
        }
        keep_room(spare_free_, batch);
        flush_deferred();
    }
    if (!pending_scene_.empty()) {
        std::string path;
        // The path is taken out before the scene is made: a change_scene call from the new scene's
        // own code then stays pending for the next step instead of being wiped.
        path.swap(pending_scene_);
        auto scene = registry().instance(path);
        if (scene)
            set_current_scene(std::move(scene));
        else
            log_error("Scene change to '%s' failed: the current scene stays", path.c_str());
        flush_deferred();
    }
}

// Appends n and its subtree to the walk, parent first. old_at is the position of n in the last
// walk and counts only if had_place is true. A child keeps its position relative to its parent, so
// the offsets inside a subtree stay right when the whole subtree shifts.
void SceneTree::rebuild_walk(Node* n, size_t old_at, bool had_place) {
    const size_t at = walk_nodes_.size();
    // The three vectors run in parallel: one index means the same node in each of them.
    walk_.push_back(n->get_instance_id());
    walk_nodes_.push_back(n);
    walk_flags_.push_back(uint8_t((n->physics_on_ && !n->physics_idle_ ? kWalkPhysics : 0) |
                                  (n->process_on_ && !n->frame_idle_ ? kWalkFrame : 0)));
    // The children lie scattered over the heap: ask for a few ahead of the one being looked at.
    constexpr size_t kAhead = 4;
    const auto& kids = n->children_;
    const size_t count = kids.size();
    for (size_t i = 0; i < count && i < kAhead; ++i) __builtin_prefetch(&kids[i]->walk_offset_, 1);
    // Unchanged children stand as they stood in the last walk, their subtrees side by side
    // there while no sibling came or went between them: each run of them is copied at once.
    size_t run_from = 0, run_to = 0;  // the run of the last walk not copied yet
    auto copy_run = [&] {
        if (run_from == run_to) return;
        walk_.insert(walk_.end(), old_walk_.begin() + long(run_from), old_walk_.begin() + long(run_to));
        walk_nodes_.insert(walk_nodes_.end(), old_walk_nodes_.begin() + long(run_from),
                           old_walk_nodes_.begin() + long(run_to));
        walk_flags_.insert(walk_flags_.end(), old_walk_flags_.begin() + long(run_from),
                           old_walk_flags_.begin() + long(run_to));
        run_from = run_to;
    };
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&kids[i + kAhead]->walk_offset_, 1);
        Node* c = kids[i].get();
        if (had_place && !c->walk_stale_) {
            // Example with old_at and at both 0: child A at offset 1 with size 3 and child B at
            // offset 4 with size 2 form one run, 1 up to 6. If A has been removed, B starts a run
            // at 4 and its new offset becomes 1 + (4 - 4) - 0 = 1.
            const size_t from = old_at + c->walk_offset_;
            if (from != run_to) {
                copy_run();
                run_from = from;
            }
            c->walk_offset_ = uint32_t(walk_nodes_.size() + (from - run_from) - at);
            run_to = from + c->walk_size_;
        } else {
            // The open run has to be written out first, or this child would land ahead of siblings
            // that come before it.
            copy_run();
            const size_t c_at = walk_nodes_.size();
            // A new child has no position in the last walk, and passing false on makes everything
            // below it get walked afresh too.
            const bool child_had_place = had_place && !c->walk_new_;
            rebuild_walk(c, child_had_place ? old_at + c->walk_offset_ : 0, child_had_place);
            // Overwritten only now, since the call above still needed the old offset.
            c->walk_offset_ = uint32_t(c_at - at);
        }
    }
    copy_run();
    n->walk_size_ = uint32_t(walk_nodes_.size() - at);
    n->walk_stale_ = false;
    n->walk_new_ = false;
}

void SceneTree::refresh_walk() {
    Node* root = root_.get();
    if (root->walk_stale_) {
        // The last walk becomes the source to copy from, and the buffers of the one before it are
        // used again.
        walk_.swap(old_walk_);
        walk_nodes_.swap(old_walk_nodes_);
        walk_flags_.swap(old_walk_flags_);
        walk_.clear();
        walk_nodes_.clear();
        walk_flags_.clear();
        rebuild_walk(root, 0, !root->walk_new_);
        // Positions have shifted, so both lists must be made again even if no node switched its
        // processing; this value stands for a version that was not listed.
        listed_processing_version_ = ~0ull;
    }
    if (listed_processing_version_ == processing_version_) return;
    physics_walk_.clear();
    frame_walk_.clear();
    const uint8_t* flags = walk_flags_.data();
    for (size_t i = 0, count = walk_flags_.size(); i < count; ++i) {
        if (flags[i] & kWalkPhysics) physics_walk_.push_back(uint32_t(i));
        if (flags[i] & kWalkFrame) frame_walk_.push_back(uint32_t(i));
    }
    listed_processing_version_ = processing_version_;
}

// Calls the listed nodes in walk order. The flag and can_process are asked again just before each
// call, because an earlier callback may have changed the answer since the list was made.
template <class Call>
void SceneTree::run_walk(const std::vector<uint32_t>& listed, bool Node::*flag, Call&& call) {
    // While no node has left the tree and none has switched its processing (both bump the
    // processing version), every collected node is still alive (a node is only freed once taken
    // out of the tree) and only the listed ones process: nodes added meanwhile are not in the
    // walk, as they would not be in a walk of the whole tree collected before them. After a
    // node left or switched, the rest of the walk is visited whole, each node looked up again
    // by id.
    const uint64_t processing = processing_version_;
    size_t next = 0;  // the walk position to go on from after a change
    constexpr size_t kAhead = 4;  // nodes are scattered over the heap: ask for them early
    for (size_t k = 0; k < listed.size(); ++k) {
        if (processing_version_ != processing) break;
        if (k + kAhead < listed.size()) __builtin_prefetch(walk_nodes_[listed[k + kAhead]]);
        if (k + kAhead / 2 < listed.size()) {  // its first line is here by now: the parts it names
            const Node* soon = walk_nodes_[listed[k + kAhead / 2]];
            for (uint16_t part : soon->tick_parts_)
                if (part) __builtin_prefetch(reinterpret_cast<const char*>(soon) + part);
        }
        const uint32_t at = listed[k];
        Node* n = walk_nodes_[at];
        next = size_t(at) + 1;
        walking_at_ = at;
        if (n->tree_ && n->*flag && n->can_process()) call(n);
    }
    if (processing_version_ != processing) {
        // Example: with positions 2, 5 and 9 listed, a change made by the node at 5 leaves next at
        // 6. Everything from 6 on is then looked at, so a node at 7 that was just switched on gets
        // its call as well.
        for (size_t i = next; i < walk_.size(); ++i) {
            auto* n = static_cast<Node*>(object_from_id(walk_[i]));
            walking_at_ = i;
            if (n && n->tree_ && n->*flag && n->can_process()) call(n);
        }
    }
    // Out of range for any walk, so drop_idle clears no flag while no walk is running.
    walking_at_ = ~size_t(0);
}

void SceneTree::process_mode_changed() {
    // Nodes compare against the low 32 bits, where 0 is kept for a mode not settled yet. When
    // those bits wrap to 0 the version moves on to 1, and each node is set back to 0 so that no
    // old value can match by chance.
    if (uint32_t(++process_mode_version_) != 0) return;
    // The nodes' 32 bits of it came round to where they started: every settled mode is forgotten.
    ++process_mode_version_;
    std::vector<Node*> todo{root_.get()};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        n->mode_seen_ = 0;
        for (auto& c : n->children_) todo.push_back(c.get());
    }
}

// Takes the node being called off the later lists by clearing its flag in place.
// processing_version_ is left alone, so the running walk keeps to its short list; only the next
// refresh_walk makes the lists anew.
void SceneTree::drop_idle(Node* n, bool physics) {
    if (walking_at_ < walk_.size() && walk_[walking_at_] == n->get_instance_id())
        walk_flags_[walking_at_] &= uint8_t(~(physics ? kWalkPhysics : kWalkFrame));
    listed_processing_version_ = ~0ull;
}

void SceneTree::add_tick_recorder(Node* n) {
    // A slot of -1 means not listed, so adding a node twice does nothing.
    if (n->tick_slot_ >= 0) return;
    n->tick_slot_ = int32_t(tick_recorders_.size());
    tick_recorders_.push_back(n);
    tick_records_.push_back(n->tick_record_);
}

void SceneTree::remove_tick_recorder(Node* n) {
    const int32_t slot = n->tick_slot_;
    if (slot < 0 || size_t(slot) >= tick_recorders_.size() || tick_recorders_[size_t(slot)] != n) return;
    // The last entry fills the gap, which keeps removal cheap but not the order: taking a out of
    // {a, b, c} leaves {c, b}. Both vectors must change alike.
    Node* last = tick_recorders_.back();
    tick_recorders_[size_t(slot)] = last;
    tick_records_[size_t(slot)] = tick_records_.back();
    last->tick_slot_ = slot;
    tick_recorders_.pop_back();
    tick_records_.pop_back();
    // Must come after the last entry got its slot, because n may itself be that last entry.
    n->tick_slot_ = -1;
}

void SceneTree::record_ticks(bool start) {
    // The records lie scattered over the heap, one line each: ask for them well ahead.
    constexpr size_t kAhead = 8;
    TickRecord* const* records = tick_records_.data();
    const size_t count = tick_records_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(records[i + kAhead], 1);
        records[i]->record_tick(start);
    }
}

void SceneTree::physics_step(double delta) {
    step_.in_physics = true;
    double scaled = delta * time_scale_;
    // The two record_ticks calls enclose all that may change a node during the tick, including the
    // hooks and the deferred calls.
    record_ticks(true);
    refresh_walk();
    run_walk(physics_walk_, &Node::physics_on_, [scaled](Node* n) { n->_physics_process(scaled); });
    for (auto& h : physics_hooks_) h(scaled);
    end_of_step();
    record_ticks(false);
    // Counted up only at the end: during a tick the counter holds the number of finished ticks,
    // which Input relies on when it stamps presses.
    ++step_.physics_ticks;
    step_.in_physics = false;
}

void SceneTree::frame_step(double delta) {
    // Stored before any node runs, because Timer::_process reads it when it ignores the time
    // scale.
    step_.real_frame_delta = delta;
    step_.in_frame = true;
    double scaled = delta * time_scale_;
    refresh_walk();
    run_walk(frame_walk_, &Node::process_on_, [scaled](Node* n) { n->_process(scaled); });
    advance_timers(scaled, delta);
    advance_tweens(scaled, delta);
    for (auto& h : frame_hooks_) h(scaled);
    end_of_step();
    ++step_.frames;
    step_.in_frame = false;
}

bool SceneTree::push_input(InputEvent& ev) {
    refresh_walk();
    // Backwards, children come before their parents and later siblings before earlier ones. The
    // copy holds ids, so handlers may change the tree or free nodes during the passes.
    std::vector<ObjectId> order(walk_.rbegin(), walk_.rend());
    auto pass = [&](bool unhandled) {
        for (ObjectId id : order) {
            if (ev.handled) return;
            auto* n = static_cast<Node*>(object_from_id(id));
            if (!n || !n->tree_ || n->queued_free_ || !n->input_on_ || !n->can_process()) continue;
            if (unhandled)
                n->_unhandled_input(ev);
            else
                n->_input(ev);
        }
    };
    // Three stages, each entered only while the event is unhandled: _input, the GUI hook, then
    // _unhandled_input.
    pass(false);
    if (!ev.handled && gui_input_hook_) gui_input_hook_(ev);
    if (!ev.handled) pass(true);
    end_of_step();
    return ev.handled;
}

uint64_t SceneTree::create_timer(const Node* owner, double seconds, std::function<void()> fn, TimerOptions opts) {
    // Ids start at 1, so 0 never names a timer.
    uint64_t id = ++next_timer_id_;
    timers_.push_back({id, owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr, seconds, opts, std::move(fn)});
    return id;
}

void SceneTree::cancel_timer(uint64_t id) {
    std::erase_if(timers_, [id](const TimerEntry& t) { return t.id == id; });
}

bool SceneTree::timer_active(uint64_t id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const TimerEntry& t) { return t.id == id; });
}

double SceneTree::timer_time_left(uint64_t id) const {
    for (auto& t : timers_)
        if (t.id == id) return std::max(0.0, t.left);
    return 0.0;
}

void SceneTree::advance_timers(double scaled, double real) {
    // Due timers are moved out first and called after the loop, so their functions can create or
    // cancel timers without upsetting the iteration. A timer created there starts counting in the
    // next frame.
    std::vector<TimerEntry> fired;
    for (size_t i = 0; i < timers_.size();) {
        TimerEntry& t = timers_[i];
        if (t.has_owner && !object_alive(t.owner)) {
            timers_.erase(timers_.begin() + i);
            continue;
        }
        if (paused_ && !t.opts.while_paused) {
            ++i;
            continue;
        }
        t.left -= t.opts.ignore_time_scale ? real : scaled;
        if (t.left <= 0.0) {
            fired.push_back(std::move(t));
            timers_.erase(timers_.begin() + i);
            continue;
        }
        ++i;
    }
    // The owner is checked again, since a function called just before may have freed it.
    for (auto& t : fired)
        if (!t.has_owner || object_alive(t.owner)) t.fn();
}

// The tree owns the tween. The pointer is good until the tween is killed or finished and a later
// advance_tweens sweeps it out.
Tween* SceneTree::create_tween(Node* owner) {
    auto tw = std::make_unique<Tween>();
    tw->owner_ = Ref<Node>(owner);
    Tween* raw = tw.get();
    tweens_.push_back(std::move(tw));
    return raw;
}

void SceneTree::advance_tweens(double scaled, double real) {
    // Tweens created by a callback wait for the next frame. They may make the vector grow, but the
    // Tween objects stay where they are on the heap.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        Tween* tw = tweens_[i].get();
        if (tw->killed_ || tw->finished_) continue;
        Node* owner = tw->owner_.get();
        // An owner that was set and is now gone ends the tween; a tween that never had one runs
        // whenever the tree is not paused.
        if (tw->owner_.is_set() && !owner) {
            tw->kill();
            continue;
        }
        bool runs = tw->process_always_ || (owner ? owner->can_process() : !paused_);
        if (!runs) continue;
        tw->step(scaled, real);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_ || t->finished_; });
}

namespace {
// One counter serves all groups of all trees, so a version is never given out twice, and 0 is left
// to mean that there is no such group.
uint64_t next_group_version() {
    static uint64_t count = 0;
    return ++count;
}
}  // namespace

void SceneTree::group_add(const std::string& g, Node* n) {
    // A node asks once per group it holds as it enters the tree, and once as it joins a group
    // while in the tree: it is never listed already.
    Group& group = groups_[g];
    // Newcomers go behind the sorted part, and nodes_in_group puts them in place when somebody
    // asks.
    group.nodes.push_back(n);
    group.version = next_group_version();
}

void SceneTree::group_remove(const std::string& g, Node* n) {
    auto it = groups_.find(g);
    if (it == groups_.end()) return;
    Group& group = it->second;
    // A longer-lived shot may stay near the front while the rest leave behind it.
    const auto begin = group.nodes.begin(), end = group.nodes.end();
    // The search gets the place just behind the last removal as a hint, clamped because the list
    // may have changed size since. Removals in list order are then found quickly.
    const auto at = find_from(begin + long(group.first),
                              begin + long(std::clamp(group.last, group.first, group.nodes.size())), end,
                              [n](const Node* m) { return m == n; });
    if (at == end) return;
    *at = nullptr;
    // The slot becomes a hole instead of being closed up, so removing many nodes does not shift
    // the rest each time. Readers must go through squeeze or allow for holes.
    group.last = size_t(at - begin) + 1;
    ++group.holes;
    while (group.first < group.nodes.size() && !group.nodes[group.first]) ++group.first;
    constexpr size_t kFewHoles = 16;
    // Squeezing waits for enough holes to pay for the pass: 20 holes in 40 slots are squeezed, 20
    // in 50 are not.
    if (group.holes > kFewHoles && group.holes * 2 >= group.nodes.size()) squeeze(group);
    group.version = next_group_version();
}

void SceneTree::squeeze(Group& group) {
    if (group.holes == 0) return;
    const auto sorted_end = group.nodes.begin() + long(group.sorted);
    // Holes in the sorted part are counted before they are erased. For {a, null, b, null, c} with
    // sorted at 3, one hole lies in front, so sorted becomes 2 and the list {a, b, c}.
    group.sorted -= size_t(std::count(group.nodes.begin(), sorted_end, nullptr));
    std::erase(group.nodes, nullptr);
    group.holes = 0;
    group.first = 0;
    group.last = 0;
}

// Any group may hold the moved nodes, so all of them lose their sorted part and are ordered again
// on the next request.
void SceneTree::siblings_reordered() {
    for (auto& [name, group] : groups_) {
        group.sorted = 0;
        group.version = next_group_version();
    }
}

// Gives the group in tree order without holes. The reference is to the live list: adding, removing
// or reordering nodes can change it, so callers that do so while looping need the copy from
// get_nodes_in_group. An unknown name yields an empty list and creates no group.
const std::vector<Node*>& SceneTree::nodes_in_group(const std::string& name) {
    static const std::vector<Node*> kNone;
    auto it = groups_.find(name);
    if (it == groups_.end()) return kNone;
    Group& group = it->second;
    squeeze(group);
    if (group.sorted < group.nodes.size()) {
        // The newcomers are put in order among themselves, then merged with the others.
        auto before = [](const Node* a, const Node* b) { return a->is_before_in_tree(b); };
        // Example: {a, c, e, d, b} with sorted at 3 has its tail sorted to {b, d} and is then
        // merged into {a, b, c, d, e}.
        const auto mid = group.nodes.begin() + long(group.sorted);
        std::sort(mid, group.nodes.end(), before);
        std::inplace_merge(group.nodes.begin(), mid, group.nodes.end(), before);
        group.sorted = group.nodes.size();
    }
    return group.nodes;
}

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& group) { return nodes_in_group(group); }

uint64_t SceneTree::group_version(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? 0 : it->second.version;
}

Node* SceneTree::get_first_node_in_group(const std::string& group) {
    const std::vector<Node*>& nodes = nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

size_t SceneTree::group_size(const std::string& group) const {
    auto it = groups_.find(group);
    // Holes are still in the list here, as a const method cannot squeeze them out.
    return it == groups_.end() ? 0 : it->second.nodes.size() - it->second.holes;
}

}  // namespace eng
