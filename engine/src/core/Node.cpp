#include "engine/core/Node.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

#include "engine/core/FindFrom.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace eng {

// The children by the hash of their names, in a flat table (linear probing, at most half full),
// so that a name no child holds is told apart by the hashes alone, without reading a child.
struct Node::ChildNames {
    // For a name some child was numbered after: `next`, the first number not yet handed out
    // (every number from 2 below it was taken once), and the numbers below it freed since, least
    // first. A new child of that name takes the least freed number still free, else the first
    // free one from `next` on: the least free number, found without trying the taken ones
    // between (a shot among a hundred of its name, freed in no order, would pass most of them).
    struct Numbers {
        int next = 2;
        std::vector<int> freed;  // a min-heap; a number taken again since is dropped when met
        void free(int number) {
            freed.push_back(number);
            std::push_heap(freed.begin(), freed.end(), std::greater<>{});
        }
        int take_freed() {
            std::pop_heap(freed.begin(), freed.end(), std::greater<>{});
            const int number = freed.back();
            freed.pop_back();
            return number;
        }
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Numbers, NameHash, std::equal_to<>> numbers;

    void insert(const Node* child) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place({hash(child->name_), child});
        ++count_;
    }
    // How many children hold `name`.
    size_t count(std::string_view name) const {
        if (slots_.empty()) return 0;
        const uint64_t h = hash(name);
        size_t n = 0;
        for (size_t i = h & mask_; slots_[i].child; i = (i + 1) & mask_)
            if (slots_[i].hash == h && slots_[i].child->name_ == name) ++n;
        return n;
    }
    // Takes out the entry of `child` (under the name it still holds); the entries after it in
    // its run move back so that no search stops short of them.
    void erase(const Node* child) {
        if (slots_.empty()) return;
        size_t i = hash(child->name_) & mask_;
        while (slots_[i].child && slots_[i].child != child) i = (i + 1) & mask_;
        if (!slots_[i].child) return;
        for (size_t j = (i + 1) & mask_; slots_[j].child; j = (j + 1) & mask_) {
            const size_t home = slots_[j].hash & mask_;
            // The entry at j may fill the hole at i unless its home lies after i, up to j.
            const bool home_between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (home_between) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --count_;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        const Node* child = nullptr;
    };
    static uint64_t hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& e : old)
            if (e.child) place(e);
    }
    // In the first free slot from its home on.
    void place(const Slot& e) {
        size_t i = e.hash & mask_;
        while (slots_[i].child) i = (i + 1) & mask_;
        slots_[i] = e;
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

Node::Node() : name_("Node") {}
Node::Node(std::string name) : name_(std::move(name)) {}

void Node::read_in_tick(const void* field) {
    const auto offset = reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(this);
    if (offset <= 0 || offset > UINT16_MAX) return;
    for (uint16_t& part : tick_parts_)
        if (part == 0) {
            part = uint16_t(offset);
            return;
        }
}

Node::~Node() {
    if (tree_) {
        for (auto& g : groups_) tree_->group_remove(g, this);
        if (tick_slot_ >= 0) tree_->remove_tick_recorder(this);
    }
    // Children go first, last to first, while this node still exists for their handlers.
    child_names_.reset();
    while (!children_.empty()) children_.pop_back();
}

void Node::set_name(std::string name) {
    if (name.empty()) name = "Node";
    if (parent_) {
        std::string unique = parent_->unique_child_name(name, this);
        parent_->unindex_child_name(this);
        name_ = std::move(unique);
        parent_->index_child_name(this);
    } else {
        name_ = std::move(name);
    }
    renamed.emit();
}

bool Node::child_name_taken(const std::string& name, const Node* except) const {
    if (child_names_) {
        const size_t holders = child_names_->count(name);
        return holders > (except && except->parent_ == this && except->name_ == name ? 1u : 0u);
    }
    for (auto& c : children_)
        if (c.get() != except && c->name_ == name) return true;
    return false;
}

std::string Node::unique_child_name(const std::string& wanted, const Node* except) const {
    return child_name_taken(wanted, except) ? numbered_child_name(wanted, except) : wanted;
}

std::string Node::numbered_child_name(const std::string& wanted, const Node* except) const {
    auto numbered = [&wanted](int i) { return wanted + std::to_string(i); };
    ChildNames::Numbers* numbers = child_names_ ? &child_names_->numbers[wanted] : nullptr;
    // A child being renamed may hold one of the numbers below the first free one itself: it
    // searches them all.
    int from = 2;
    if (numbers && !except) {
        while (!numbers->freed.empty()) {
            std::string candidate = numbered(numbers->take_freed());
            if (!child_name_taken(candidate, nullptr)) return candidate;
        }
        from = numbers->next;
    }
    for (int i = from;; ++i) {
        std::string candidate = numbered(i);
        if (child_name_taken(candidate, except)) continue;
        // Every number up to it is taken once the caller gives it to the child.
        if (numbers) numbers->next = std::max(numbers->next, i + 1);
        return candidate;
    }
}

void Node::index_child_name(const Node* child) {
    if (!child_names_) {
        if (children_.size() < kNameIndexFrom) return;
        child_names_ = std::make_unique<ChildNames>();
        for (auto& c : children_) child_names_->insert(c.get());
        return;  // `child` is among the children already
    }
    child_names_->insert(child);
}

void Node::unindex_child_name(const Node* child) {
    if (!child_names_) return;
    child_names_->erase(child);
    // Its number is free again for whichever name it was numbered after ("Shot12" after
    // "Shot" or "Shot1").
    auto& numbers = child_names_->numbers;
    if (numbers.empty()) return;
    const std::string& name = child->name_;
    size_t digits_from = name.size();
    while (digits_from > 0 && name.size() - digits_from < 9 && name[digits_from - 1] >= '0' &&
           name[digits_from - 1] <= '9')
        --digits_from;
    for (size_t at = digits_from; at < name.size(); ++at) {
        if (name[at] == '0') continue;  // numbers are written without leading zeros
        int number = 0;
        std::from_chars(name.data() + at, name.data() + name.size(), number);
        if (number < 2) continue;
        const auto it = numbers.find(std::string_view(name).substr(0, at));
        if (it != numbers.end() && number < it->second.next) it->second.free(number);
    }
}

int Node::get_index() const {
    if (!parent_) return -1;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (raw->name_.empty()) raw->name_ = "Node";
    if (child_name_taken(raw->name_, nullptr)) raw->name_ = numbered_child_name(raw->name_, nullptr);
    raw->parent_ = this;
    children_.push_back(std::move(child));
    index_child_name(raw);
    if (tree_) {
        tree_->mark_order_dirty(this);
        raw->propagate_enter(tree_);
        // A node that left the tree during its own enter callbacks is not readied.
        if (raw->tree_) raw->propagate_ready();
    }
    _on_children_changed();
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return nullptr;
    if (child->tree_) child->propagate_exit();
    // Exit callbacks may have moved things around: look the child up again, from where the last
    // one removed stood.
    const auto begin = children_.begin(), end = children_.end();
    const auto found = find_from(begin, begin + std::min(children_.removal_hint(), children_.size()), end,
                                 [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (found == end) return nullptr;
    const size_t at = size_t(found - begin);
    unindex_child_name(children_[at].get());
    std::unique_ptr<Node> out = children_.take(at);
    children_.set_removal_hint(at);
    out->parent_ = nullptr;
    if (tree_) tree_->mark_order_dirty(this);
    _on_children_changed();
    return out;
}

void Node::move_child(Node* child, int to_index) {
    int from = child ? child->get_index() : -1;
    if (from < 0 || child->parent_ != this) return;
    int n = static_cast<int>(children_.size());
    if (to_index < 0) to_index += n;
    to_index = std::clamp(to_index, 0, n - 1);
    children_.insert(size_t(to_index), children_.take(size_t(from)));
    if (tree_) {
        tree_->mark_order_dirty(this);
        tree_->siblings_reordered();
    }
    _on_children_changed();
}

void Node::reparent(Node* new_parent, bool keep_global_transform) {
    if (!new_parent || !parent_ || new_parent == parent_ || is_ancestor_of(new_parent) || new_parent == this)
        return;
    std::optional<Transform2D> g = keep_global_transform ? reparent_global_transform() : std::nullopt;
    auto self = parent_->remove_child(this);
    if (!self) return;
    new_parent->add_child(std::move(self));
    if (g) restore_global_transform(*g);
}

Node* Node::get_node(std::string_view path) const {
    const Node* cur = this;
    if (!path.empty() && path.front() == '/') {
        if (!tree_) return nullptr;
        cur = tree_->root();
        path.remove_prefix(1);
        if (path.rfind("root", 0) == 0) path.remove_prefix(std::min<size_t>(path.size(), 5));
    }
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (auto& c : children_)
            if (Node* f = c->find_child(name, true)) return f;
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

std::string Node::get_path() const {
    if (!parent_) return "/" + name_;
    return parent_->get_path() + "/" + name_;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    groups_.push_back(group);
    if (tree_) tree_->group_add(group, this);
}

void Node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->group_remove(group, this);
}

bool Node::is_in_group(const std::string& group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::set_meta(const std::string& key, Variant value) { meta_[key] = std::move(value); }
bool Node::has_meta(const std::string& key) const { return meta_.count(key) != 0; }
Variant Node::get_meta(const std::string& key, Variant def) const {
    auto it = meta_.find(key);
    return it == meta_.end() ? def : it->second;
}
void Node::remove_meta(const std::string& key) { meta_.erase(key); }
std::vector<std::string> Node::get_meta_list() const {
    std::vector<std::string> keys;
    keys.reserve(meta_.size());
    for (const auto& entry : meta_) keys.push_back(entry.first);
    return keys;
}

void Node::set_process_mode(ProcessMode m) {
    if (process_mode_ == m) return;
    process_mode_ = m;
    if (tree_) tree_->process_mode_changed();
}

void Node::_process(double) { found_idle(false); }

void Node::_physics_process(double) { found_idle(true); }

void Node::found_idle(bool physics) {
    (physics ? physics_idle_ : frame_idle_) = true;
    if (tree_) tree_->drop_idle(this, physics);
}

void Node::set_process(bool on) {
    if (process_on_ == on) return;
    process_on_ = on;
    if (tree_) tree_->processing_changed(this);
}

void Node::set_physics_process(bool on) {
    if (physics_on_ == on) return;
    physics_on_ = on;
    if (tree_) tree_->processing_changed(this);
}

ProcessMode Node::settled_mode() const {
    if (tree_) {
        const uint32_t now = uint32_t(tree_->process_mode_version());
        if (mode_seen_ != now) {
            mode_settled_ = settle_mode();
            mode_seen_ = now;
        }
        return mode_settled_;
    }
    return settle_mode();
}

ProcessMode Node::settle_mode() const {
    if (process_mode_ == ProcessMode::Disabled) return ProcessMode::Disabled;
    const ProcessMode above = parent_ ? parent_->settled_mode() : ProcessMode::Pausable;
    if (above == ProcessMode::Disabled || process_mode_ == ProcessMode::Inherit) return above;
    return process_mode_;
}

bool Node::is_disabled_in_tree() const { return settled_mode() == ProcessMode::Disabled; }

bool Node::can_process() const {
    const bool paused = tree_ && tree_->is_paused();
    switch (settled_mode()) {
        case ProcessMode::Always: return true;
        case ProcessMode::WhenPaused: return paused;
        case ProcessMode::Pausable: return !paused;
        default: return false;
    }
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t)
        t->queue_delete(this);
    else
        log_warning("queue_free on '%s' with no running tree: left to its owner", name_.c_str());
}

uint64_t Node::after(double seconds, std::function<void()> fn, TimerOptions opts) {
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    return t ? t->create_timer(this, seconds, std::move(fn), opts) : 0;
}

void Node::call_deferred(std::function<void()> fn) {
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t) t->call_deferred(std::move(fn), this);
}

bool Node::is_before_in_tree(const Node* other) const {
    if (!other || other == this) return false;
    auto depth = [](const Node* n) {
        size_t d = 0;
        for (; n->parent_; n = n->parent_) ++d;
        return d;
    };
    const Node* a = this;
    const Node* b = other;
    const size_t depth_a = depth(a), depth_b = depth(b);
    for (size_t d = depth_a; d > depth_b; --d) a = a->parent_;
    for (size_t d = depth_b; d > depth_a; --d) b = b->parent_;
    if (a == b) return depth_a < depth_b;  // one is the other's ancestor: it comes first
    // Up to the children of the deepest common ancestor, then their order among siblings.
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    if (!a->parent_) return false;  // different trees: no order
    for (auto& c : a->parent_->children_) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    mode_seen_ = 0;
    walk_stale_ = walk_new_ = true;
    if (tick_record_) {
        tick_record_->forget_ticks();
        tree->add_tick_recorder(this);
    }
    for (auto& g : groups_) tree->group_add(g, this);
    _enter_tree();
    entered_tree();
    tree_entered.emit();
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->tree_ != tree && tree_ == tree) c->propagate_enter(tree);
    }
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->tree_ && !c->ready_done_) c->propagate_ready();
    }
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) continue;
        Node* c = children_[i].get();
        if (c->tree_) c->propagate_exit();
    }
    if (!tree_) return;
    // A walk of the tree under way cannot trust its list of who processes any more.
    tree_->processing_changed();
    _exit_tree();
    exiting_tree();
    tree_exiting.emit();
    for (auto& g : groups_) tree_->group_remove(g, this);
    if (tick_slot_ >= 0) tree_->remove_tick_recorder(this);
    tree_ = nullptr;
    tree_exited.emit();
}

}  // namespace eng
