// Sections: registry and lifetime · proxies and the spatial hash · tile colliders ·
// queries · slide support · the overlap pass.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>

#include "Convex.h"
#include "engine/core/KeptRoom.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/TileCollider.h"

namespace eng {

// ---------------------------------------------------------------- registry and lifetime

namespace {
std::unordered_map<SceneTree*, std::weak_ptr<PhysicsWorld2D>>& registry() {
    static std::unordered_map<SceneTree*, std::weak_ptr<PhysicsWorld2D>> r;
    return r;
}

// int(std::floor(v)) without the library call (out of range, both give the same as before).
inline int floor_int(float v) {
    int i = int(v);
    return float(i) > v && i != std::numeric_limits<int>::min() ? i - 1 : i;
}
int cell_of(float v) { return floor_int(v / PhysicsWorld2D::kHashCell); }

// Meets every query box: a collider whose cells changed is looked at, and refreshed, by the next;
// an object of several shapes is not turned away by its packed box.
const Rect2 kAnywhere{{-1e30f, -1e30f}, {2e30f, 2e30f}};

bool excluded(const std::vector<ObjectId>& ex, ObjectId id) {
    return std::find(ex.begin(), ex.end(), id) != ex.end();
}

bool same_transform(const Transform2D& a, const Transform2D& b) {
    return a.x == b.x && a.y == b.y && a.origin == b.origin;
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D(SceneTree* tree) : tree_(tree) {
    // The per-object records are laid out by cache lines; see their declarations.
    static_assert(sizeof(Proxy) == 192 && offsetof(Proxy, pt) == 64 && offsetof(Proxy, ws) + sizeof(WorldShape) == 128);
    static_assert(sizeof(Watch) == 64 && sizeof(WatchMore) == 64 && sizeof(ShapeCores) == 64);
}
PhysicsWorld2D::~PhysicsWorld2D() {
    for (auto& p : proxies_)
        if (p.live && object_alive(p.id)) p.obj->proxy_ = -1;
    if (tree_ && tree_->physics_world_ == this) tree_->physics_world_ = nullptr;
}

std::shared_ptr<PhysicsWorld2D> PhysicsWorld2D::shared_of(SceneTree* tree) {
    if (!tree) return nullptr;
    auto& reg = registry();
    if (auto it = reg.find(tree); it != reg.end())
        if (auto w = it->second.lock()) return w;
    std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
    auto w = std::make_shared<PhysicsWorld2D>(tree);
    reg[tree] = w;
    tree->physics_world_ = w.get();
    // The hook owns the world, so it lives exactly as long as the tree's hooks.
    tree->add_physics_hook([w](double) { w->step_overlaps(); });
    return w;
}

// The queries' way in: the tree keeps its world at hand, so no look-up and no shared count.
PhysicsWorld2D* PhysicsWorld2D::of(SceneTree* tree) {
    if (!tree) return nullptr;
    if (PhysicsWorld2D* w = tree->physics_world_) return w;
    return shared_of(tree).get();
}

// ---------------------------------------------------------------- proxies and the spatial hash

void PhysicsWorld2D::add_object(CollisionObject2D* obj) {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = int(proxies_.size());
        proxies_.emplace_back();
        sources_.emplace_back();
        watch_.emplace_back();
        watch_more_.emplace_back();
        cores_.emplace_back();
        boxes_.emplace_back();
        stamps_.push_back(0);
    }
    watch_[size_t(index)] = Watch{};
    watch_[size_t(index)].live = true;
    Proxy& p = proxies_[size_t(index)];
    Source& src = sources_[size_t(index)];
    p.obj = obj;
    src.chain.clear();
    for (const Node2D* n = obj; n; n = n->parent_2d()) src.chain.push_back(n);
    src.parts_valid = false;
    p.id = obj->get_instance_id();
    p.seq = next_seq_++;
    p.live = true;
    p.body = obj->is_body();
    p.area = !p.body;
    p.in_hash = false;
    p.had_overlaps = false;
    p.stale = false;
    obj->proxy_ = index;
    // The newest seq is the largest, so the list stays in order of seq.
    if (p.area) areas_.push_back(index);
    refresh(index);
}

int PhysicsWorld2D::proxy_of(const CollisionObject2D* obj) const {
    const int index = obj->proxy_;
    return index >= 0 && size_t(index) < proxies_.size() && proxies_[size_t(index)].obj == obj ? index : -1;
}

void PhysicsWorld2D::remove_object(CollisionObject2D* obj) {
    const int index = proxy_of(obj);
    if (index < 0) return;
    hash_remove(index);
    Proxy& p = proxies_[size_t(index)];
    p.live = false;
    p.stale = false;
    p.obj = nullptr;
    p.id = {};
    p.clear_shapes();
    p.spill.reset();
    sources_[size_t(index)].chain.clear();
    sources_[size_t(index)].parts_valid = false;
    watch_[size_t(index)] = Watch{};
    obj->proxy_ = -1;
    if (p.area) {
        // Taken off the list of areas by the next overlap pass, and reused only then.
        leaving_.push_back(index);
        if (auto* area = dynamic_cast<Area2D*>(obj)) {
            area->bodies_.clear();
            area->areas_.clear();
        }
    } else {
        free_.push_back(index);
    }
}

void PhysicsWorld2D::drop_leaving_areas() {
    if (leaving_.empty()) return;
    std::erase_if(areas_, [this](int i) { return !proxies_[size_t(i)].live; });
    free_.insert(free_.end(), leaving_.begin(), leaving_.end());
    leaving_.clear();
}

void PhysicsWorld2D::update_object(CollisionObject2D* obj) {
    const int index = proxy_of(obj);
    if (index < 0) return;
    proxies_[size_t(index)].stale = false;
    refresh(index);
}

void PhysicsWorld2D::object_state_changed(CollisionObject2D* obj) {
    const int index = proxy_of(obj);
    if (index < 0) return;
    Proxy& p = proxies_[size_t(index)];
    if (p.stale) return;
    p.stale = true;
    stale_.push_back(index);
}

void PhysicsWorld2D::refresh_stale() {
    // A refresh tells no object anything, so none is added meanwhile.
    for (int index : stale_) {
        Proxy& p = proxies_[size_t(index)];
        if (!p.stale) continue;  // gone, or brought up to date by hand
        p.stale = false;
        refresh(index);
    }
    stale_.clear();
}

// A simple watch's first part is the object's own node, so the watch, which the short way reads
// anyway, tells whether the proxy is the object's.
void PhysicsWorld2D::object_moved(CollisionObject2D* obj) {
    const int index = obj->proxy_;
    if (index < 0 || size_t(index) >= proxies_.size()) return;
    const Watch& w = watch_[size_t(index)];
    if (!(w.live && w.simple && w.node[0] == obj) && proxies_[size_t(index)].obj != obj) return;
    moved(index);
}

// As the sync does for an object that moved: the short way while no process mode changed since
// the last sync (the proxy's switch still holds) and its shapes stand as they were.
void PhysicsWorld2D::moved(int index) {
    const bool modes_same = (tree_ ? tree_->process_mode_version() : 0) == mode_version_;
    if (modes_same && watch_[size_t(index)].simple && refresh_moved(index)) return;
    refresh(index);
}

namespace {
bool same_pose(const Node2D* n, const TickPose& pose) {
    return pose.position == n->position && pose.rotation == n->rotation && pose.scale == n->scale;
}

void take_pose(TickPose& pose, const Node2D* n) {
    pose.position = n->position;
    pose.rotation = n->rotation;
    pose.scale = n->scale;
}

// A node and its pose as a copy saw them.
bool same_parts(const Node2D* n, const auto& parts) { return parts.node == n && same_pose(n, parts.pose); }

template <class P>
void take_parts(P& parts, const Node2D* n) {
    parts.node = n;
    take_pose(parts.pose, n);
}
}  // namespace

// The object's global transform, worked out exactly as Node2D does but along the cached chain.
Transform2D PhysicsWorld2D::chain_transform(const Source& src) const {
    Transform2D t = src.chain.front()->get_transform();
    for (size_t i = 1; i < src.chain.size(); ++i) t = src.chain[i]->get_transform() * t;
    return t;
}

PhysicsWorld2D::PackedCore PhysicsWorld2D::PackedCore::of(const ShapeCore& c) {
    PackedCore p;
    p.kind = c.kind;
    switch (c.kind) {
        case ShapeKind::Circle: p.v[0] = c.radius; break;
        case ShapeKind::Rectangle: p.v[0] = c.size.x, p.v[1] = c.size.y; break;
        case ShapeKind::Capsule: p.v[0] = c.radius, p.v[1] = c.height; break;
        case ShapeKind::Segment: p.v[0] = c.a.x, p.v[1] = c.a.y, p.v[2] = c.b.x, p.v[3] = c.b.y; break;
        case ShapeKind::ConvexPolygon: break;
    }
    return p;
}

// The values the shape's own kind reads are the shape's; the others it does not look at.
float PhysicsWorld2D::PackedCore::core_points(const Transform2D& xf, std::vector<Vec2>& out) const {
    ShapeCore c;
    c.kind = kind;
    switch (kind) {
        case ShapeKind::Circle: c.radius = v[0]; break;
        case ShapeKind::Rectangle: c.size = {v[0], v[1]}; break;
        case ShapeKind::Capsule: c.radius = v[0], c.height = v[1]; break;
        case ShapeKind::Segment: c.a = {v[0], v[1]}, c.b = {v[2], v[3]}; break;
        case ShapeKind::ConvexPolygon: break;
    }
    return c.core_points(xf, out);
}

bool PhysicsWorld2D::unchanged(size_t index, const Watch& w) const {
    const size_t n = std::min<size_t>(w.count, kWatchInline);
    for (size_t i = 0; i < n; ++i)
        if (!same_pose(w.node[i], w.pose[i])) return false;
    for (size_t i = kWatchInline; i < w.count; ++i) {
        const Parts& more = watch_more_[index].part[i - kWatchInline];
        if (!same_pose(more.node, more.pose)) return false;
    }
    return true;
}

void PhysicsWorld2D::take_watch(int index) {
    const Source& src = sources_[size_t(index)];
    Watch& w = watch_[size_t(index)];
    w.behind = false;
    const size_t n = src.chain_parts.size() + src.shape_parts.size();
    w.simple = src.parts_valid && n <= kWatched;
    if (!w.simple) {
        w.count = 0;
        return;
    }
    w.count = uint8_t(n);
    w.chain = uint8_t(src.chain_parts.size());
    for (size_t i = 0; i < n; ++i) {
        const Parts& part = i < w.chain ? src.chain_parts[i] : src.shape_parts[i - w.chain];
        if (i < kWatchInline) {
            w.node[i] = part.node;
            w.pose[i] = part.pose;
        } else {
            watch_more_[size_t(index)].part[i - kWatchInline] = part;
        }
    }
    // A shape tells its object when its shape or its switch changes, and the object the world,
    // which takes the watch again: until then these copies are the shapes' own.
    ShapeCores& cores = cores_[size_t(index)];
    cores.valid = true;
    for (size_t i = w.chain; i < w.count && cores.valid; ++i) {
        const auto* cs = static_cast<const CollisionShape2D*>(watched_node(size_t(index), w, i));
        cores.valid = cs->get_shape().kind != ShapeKind::ConvexPolygon;
        cores.core[i - w.chain] = PackedCore::of(cs->get_shape().core());
        cores.disabled[i - w.chain] = cs->is_disabled();
    }
}

// Moved by its own node or an ancestor only: the object's layers, flags and shapes are as the
// watch was taken, so its shapes are built again from the watch and the kept copies alone.
bool PhysicsWorld2D::refresh_moved(int index) {
    Watch& w = watch_[size_t(index)];
    Proxy& p = proxies_[size_t(index)];
    const size_t chain = w.chain;
    WatchMore& more = watch_more_[size_t(index)];
    auto node = [&](size_t k) { return watched_node(size_t(index), w, k); };
    auto pose = [&](size_t k) -> Pose& { return k < kWatchInline ? w.pose[k] : more.part[k - kWatchInline].pose; };
    for (size_t i = chain; i < w.count; ++i)
        if (!same_pose(node(i), pose(i))) return false;
    for (size_t i = 0; i < chain; ++i) take_pose(pose(i), node(i));
    // The same product chain_transform forms, from the same values.
    Transform2D g = node(0)->get_transform();
    for (size_t i = 1; i < chain; ++i) g = node(i)->get_transform() * g;
    // The source's copies of the parts and the transform are behind the watch now.
    w.behind = true;
    const ShapeCores& cores = cores_[size_t(index)];
    if (cores.valid) {
        p.clear_shapes();
        for (size_t i = chain; i < w.count; ++i) {
            if (!cores.disabled[i - chain])
                add_shape(p, int(i - chain), cores.core[i - chain], g * node(i)->get_transform());
        }
        finish_shapes(index);
        return true;
    }
    // The watch holds the shape nodes in the object's order, so the object's list is not read.
    CollisionShape2D* shapes[kWatched];
    for (size_t i = chain; i < w.count; ++i)
        shapes[i - chain] = static_cast<CollisionShape2D*>(const_cast<Node2D*>(node(i)));
    build_shapes(index, g, std::span<CollisionShape2D* const>(shapes, w.count - chain));
    return true;
}

void PhysicsWorld2D::refresh(int index, bool force) {
    refresh_proxy(index, force);
    take_watch(index);
}

void PhysicsWorld2D::refresh_proxy(int index, bool force) {
    Proxy& p = proxies_[size_t(index)];
    Source& src = sources_[size_t(index)];
    CollisionObject2D* obj = p.obj;
    bool disabled = obj->is_disabled_in_tree();
    p.monitorable = p.area && static_cast<Area2D*>(obj)->is_monitorable();
    p.monitoring = p.area && static_cast<Area2D*>(obj)->is_monitoring();
    // Moved the short way since the source was last taken: its copies say nothing.
    if (watch_[size_t(index)].behind) {
        src.parts_valid = false;
        force = true;
    }
    const bool same_state = disabled == p.disabled && p.layer == obj->layer_ && p.mask == obj->mask_ &&
                            src.shape_xforms.size() == obj->shapes_.size();
    // Nothing the transforms are made of changed: neither did the transforms.
    if (!force && same_state && src.parts_valid) {
        bool changed = false;
        for (size_t i = 0; i < src.chain.size() && !changed; ++i)
            changed = !same_parts(src.chain[i], src.chain_parts[i]);
        for (size_t i = 0; i < obj->shapes_.size() && !changed; ++i)
            changed = !same_parts(obj->shapes_[i], src.shape_parts[i]);
        if (!changed) return;
    }
    src.chain_parts.resize(src.chain.size());
    for (size_t i = 0; i < src.chain.size(); ++i) take_parts(src.chain_parts[i], src.chain[i]);
    src.shape_parts.resize(obj->shapes_.size());
    for (size_t i = 0; i < obj->shapes_.size(); ++i) take_parts(src.shape_parts[i], obj->shapes_[i]);
    src.parts_valid = true;
    Transform2D g = chain_transform(src);
    if (!force && same_state && same_transform(g, src.xform)) {
        bool moved = false;
        for (size_t i = 0; i < obj->shapes_.size() && !moved; ++i)
            moved = !same_transform(obj->shapes_[i]->get_transform(), src.shape_xforms[i]);
        if (!moved) return;
    }
    src.xform = g;
    src.shape_xforms.clear();
    for (CollisionShape2D* cs : obj->shapes_) src.shape_xforms.push_back(cs->get_transform());
    p.layer = obj->layer_;
    p.mask = obj->mask_;
    p.disabled = disabled;
    build_shapes(index, g, obj->shapes_);
}

void PhysicsWorld2D::Proxy::add_spilled(WorldShape s, std::span<const Vec2> points) {
    if (!spilled) {
        if (!spill) spill = std::make_unique<Spill>();
        spill->shapes.assign(ws, ws + shape_count);
        spill->pts.assign(pt, pt + point_count);
        spilled = true;
    }
    s.first = uint32_t(spill->pts.size());
    s.count = uint32_t(points.size());
    spill->shapes.push_back(s);
    spill->pts.insert(spill->pts.end(), points.begin(), points.end());
}

template <class Core>
void PhysicsWorld2D::add_shape(Proxy& p, int shape_index, const Core& core, const Transform2D& xf) {
    WorldShape ws;
    scratch_.clear();
    ws.radius = core.core_points(xf, scratch_);
    ws.index = shape_index;
    if (!scratch_.empty()) {
        ws.aabb = convex::bounds({scratch_, ws.radius});
        p.aabb = p.no_shapes() ? ws.aabb : p.aabb.merge(ws.aabb);
        p.add_shape(ws, scratch_);
    }
}

void PhysicsWorld2D::build_shapes(int index, const Transform2D& g, std::span<CollisionShape2D* const> shapes) {
    Proxy& p = proxies_[size_t(index)];
    p.clear_shapes();
    int shape_index = 0;
    for (CollisionShape2D* cs : shapes) {
        if (!cs->is_disabled()) add_shape(p, shape_index, cs->get_shape(), g * cs->get_transform());
        ++shape_index;
    }
    finish_shapes(index);
}

void PhysicsWorld2D::finish_shapes(int index) {
    Proxy& p = proxies_[size_t(index)];
    bool want = !p.no_shapes() && !p.disabled;
    boxes_[size_t(index)] = !p.spilled && p.shape_count == 1 ? p.aabb : kAnywhere;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    if (want) {
        x0 = cell_of(p.aabb.position.x);
        y0 = cell_of(p.aabb.position.y);
        x1 = cell_of(p.aabb.end().x);
        y1 = cell_of(p.aabb.end().y);
    }
    if (p.in_hash && want && x0 == p.cx0 && y0 == p.cy0 && x1 == p.cx1 && y1 == p.cy1 && p.hashed_layer == p.layer)
        return;
    hash_remove(index);
    if (!want) return;
    p.cx0 = x0, p.cy0 = y0, p.cx1 = x1, p.cy1 = y1;
    hash_insert(index);
}

void PhysicsWorld2D::hash_insert(int index) {
    Proxy& p = proxies_[size_t(index)];
    const int kind = p.area ? 1 : 0;
    for (int y = p.cy0; y <= p.cy1; ++y)
        for (int x = p.cx0; x <= p.cx1; ++x) {
            bool made;
            CellTable::Entry& e = cell_table_.find_or_add(x, y, made);
            if (made) cells_.emplace_back();
            cells_[size_t(e.slot)].items[kind].push_back({index, p.layer});
            e.layers[kind] |= p.layer;
        }
    p.in_hash = true;
    p.hashed_layer = p.layer;
}

// In each cell the object's entry is looked for among the few there (reading them is cheaper
// than keeping, in every object, where it stands in each of its cells, which an entry moved into
// its place would have to mend in another object's record), and the cell's last entry takes its
// place (the cell's order is the candidates' order, so it stays as a search would leave it). The
// cell's union of layers is read again only when neither the entry that moved nor the new last
// one has the removed layer.
void PhysicsWorld2D::hash_remove(int index) {
    Proxy& p = proxies_[size_t(index)];
    if (!p.in_hash) return;
    const int kind = p.area ? 1 : 0;
    const uint32_t layer = p.hashed_layer;
    for (int y = p.cy0; y <= p.cy1; ++y)
        for (int x = p.cx0; x <= p.cx1; ++x) {
            CellTable::Entry* e = cell_table_.find(x, y);
            auto& v = cells_[size_t(e->slot)].items[kind];
            // From the back: an object that went back and forth over a cell's edge came last.
            const auto back =
                std::find_if(v.rbegin(), v.rend(), [index](const HashItem& i) { return i.index == index; });
            if (back == v.rend()) continue;  // not there: nothing to take out
            const auto at = std::prev(back.base());
            const HashItem last = v.back();
            *at = last;
            v.pop_back();
            if (!v.empty() && ((last.layer & layer) == layer || (v.back().layer & layer) == layer)) continue;
            uint32_t layers = 0;
            for (const HashItem& item : v) layers |= item.layer;
            e->layers[kind] = layers;
        }
    p.in_hash = false;
}

template <class Fn>
void PhysicsWorld2D::for_each_candidate(const Rect2& r, uint32_t mask, bool bodies, bool areas, Fn&& fn) {
    ++stamp_;
    int x0 = cell_of(r.position.x), y0 = cell_of(r.position.y);
    int x1 = cell_of(r.end().x), y1 = cell_of(r.end().y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const CellTable::Entry* e = cell_table_.find(x, y);
            if (!e) continue;
            for (int kind = 0; kind < 2; ++kind) {
                if (!(kind == 0 ? bodies : areas) || !(e->layers[kind] & mask)) continue;
                const HashCell& cell = cells_[size_t(e->slot)];
                // An object whose layer misses the mask is turned away by every caller: skip it here.
                for (const HashItem& item : cell.items[kind]) {
                    if (!(item.layer & mask)) continue;
                    uint32_t& stamp = stamps_[size_t(item.index)];
                    if (stamp == stamp_) continue;
                    stamp = stamp_;
                    fn(item.index);
                }
            }
        }
}

void PhysicsWorld2D::ensure_synced() {
    if (!stale_.empty()) refresh_stale();
    if (!tree_) return;
    const StepInfo& s = tree_->step_info();
    if (s.physics_ticks != synced_tick_ || s.frames != synced_frame_) sync_objects(true);
}

void PhysicsWorld2D::refresh_tile(TileEntry& te) {
    Transform2D g = te.tc->collider_node()->get_global_transform();
    if (te.dirty || !same_transform(g, te.xform)) te.walls_valid = false;
    te.xform = g;
    te.inverse = te.xform.affine_inverse();
    Rect2i used = te.tc->collider_used_rect();
    Vec2 cs = te.tc->collider_cell_size();
    te.bounds = te.xform.xform_rect(Rect2(used.position.to_vec2() * cs, used.size.to_vec2() * cs)).grow(1.0f);
    te.dirty = false;
    tile_bounds_[size_t(&te - tiles_.data())] = te.bounds;
}

template <class Fn>
void PhysicsWorld2D::for_each_tile_near(const Rect2& r, Fn&& fn) {
    for (size_t t = 0; t < tiles_.size(); ++t)
        if (tile_bounds_[t].intersects(r)) fn(tiles_[t]);
}

void PhysicsWorld2D::refresh_tiles() {
    for (TileEntry& te : tiles_) refresh_tile(te);
}

void PhysicsWorld2D::tile_collider_changed(TileCollider* tc) {
    for (size_t t = 0; t < tiles_.size(); ++t)
        if (tiles_[t].tc == tc) {
            tiles_[t].dirty = true;
            tile_bounds_[t] = kAnywhere;
        }
}

void PhysicsWorld2D::sync() { sync_objects(false); }

// The first query of a tick comes just after the tree has recorded every 2D node as the tick
// starts, in the order the nodes joined it, which is the order of the proxies: checked from the
// newest back, the nodes recorded last are read while they are still cached. The objects found
// changed are then brought up to date oldest first, as the forward pass does, so the cells'
// lists come out the same. Each object's check reads only its own watch and nodes.
void PhysicsWorld2D::sync_objects(bool newest_first) {
    if (!stale_.empty()) refresh_stale();
    // With no process mode changed anywhere, an object whose watched parts are as they were
    // needs nothing more: its layers, shapes and flags report their own changes.
    const uint64_t modes = tree_ ? tree_->process_mode_version() : 0;
    const bool modes_same = modes == mode_version_;
    constexpr size_t kAhead = 4;  // the watched nodes are scattered over the heap: ask early
    auto ask = [&](size_t i) {
        const Watch& w = watch_[i];
        for (size_t k = 0; k < w.count; ++k) __builtin_prefetch(&watched_node(i, w, k)->position);
    };
    auto stale = [&](size_t i) {
        const Watch& w = watch_[i];
        return w.live && !(modes_same && w.simple && unchanged(i, w));
    };
    // Moved by its own node or an ancestor only: its shapes are built again, nothing more.
    auto bring_up_to_date = [&](int i) {
        if (!(modes_same && watch_[size_t(i)].simple && refresh_moved(i))) refresh(i, false);
    };
    if (newest_first) {
        changed_.clear();
        for (size_t i = watch_.size(); i-- > 0;) {
            if (i >= kAhead) ask(i - kAhead);
            if (stale(i)) changed_.push_back(int(i));
        }
        for (size_t k = changed_.size(); k-- > 0;) bring_up_to_date(changed_[k]);
    } else {
        for (size_t i = 0; i < watch_.size(); ++i) {
            if (i + kAhead < watch_.size()) ask(i + kAhead);
            if (stale(i)) bring_up_to_date(int(i));
        }
    }
    mode_version_ = modes;
    refresh_tiles();
    if (tree_) {
        synced_tick_ = tree_->step_info().physics_ticks;
        synced_frame_ = tree_->step_info().frames;
    }
}

// ---------------------------------------------------------------- tile colliders

void PhysicsWorld2D::add_tile_collider(TileCollider* tc) {
    remove_tile_collider(tc);
    TileEntry te;
    te.tc = tc;
    te.id = tc->collider_node()->get_instance_id();
    te.seq = next_seq_++;
    tiles_.push_back(std::move(te));
    tile_bounds_.push_back(kAnywhere);
    refresh_tile(tiles_.back());
}

void PhysicsWorld2D::remove_tile_collider(TileCollider* tc) {
    for (size_t t = tiles_.size(); t-- > 0;)
        if (tiles_[t].tc == tc) {
            tiles_.erase(tiles_.begin() + long(t));
            tile_bounds_.erase(tile_bounds_.begin() + long(t));
        }
}

// Reads every wall polygon of the used cells once, in world coordinates and in the order the
// collider gives them (cell by cell, row by row), so that the queries only walk arrays.
void PhysicsWorld2D::read_walls(TileEntry& te) {
    struct Reader : TileCollider::PolygonVisitor {
        TileEntry& te;
        explicit Reader(TileEntry& e) : te(e) {}
        bool visit(std::span<const Vec2> local, Vec2i, uint32_t layer_bits) override {
            const Transform2D& g = te.xform;
            uint32_t first = uint32_t(te.points.size());
            for (Vec2 p : local) te.points.push_back(g.xform(p));
            if (g.determinant() < 0.0f) std::reverse(te.points.begin() + first, te.points.end());
            te.polygons.push_back({first, uint32_t(local.size()), layer_bits});
            return true;
        }
    } reader(te);
    TileCollider* tc = te.tc;
    te.cells = tc->collider_used_rect();
    te.cell_size = tc->collider_cell_size();
    te.layer_bits = tc->collider_layer_bits();
    te.cell_first.clear();
    te.polygons.clear();
    te.points.clear();
    if (te.cells.has_area()) {
        te.cell_first.reserve(size_t(te.cells.size.x) * size_t(te.cells.size.y) + 1);
        for (int y = te.cells.position.y; y < te.cells.end().y; ++y)
            for (int x = te.cells.position.x; x < te.cells.end().x; ++x) {
                te.cell_first.push_back(uint32_t(te.polygons.size()));
                tc->collider_visit_cell({x, y}, kAllLayers, reader);
            }
    }
    te.cell_first.push_back(uint32_t(te.polygons.size()));
    te.walls_valid = true;
}

template <class Fn>
void PhysicsWorld2D::for_each_tile_polygon(TileEntry& te, const Rect2& world_rect, uint32_t mask, Fn&& fn) {
    TileCollider* tc = te.tc;
    if (te.dirty) refresh_tile(te);
    if (!te.bounds.intersects(world_rect)) return;
    if (!tc->collider_enabled() || tc->collider_node()->is_disabled_in_tree()) return;
    if (!te.walls_valid) read_walls(te);
    if (!(te.layer_bits & mask)) return;
    const Rect2i used = te.cells;
    if (!used.has_area()) return;
    Rect2 local = te.inverse.xform_rect(world_rect);
    const Vec2 cs = te.cell_size;
    if (cs.x <= 0.0f || cs.y <= 0.0f) return;
    if (!Rect2(used.position.to_vec2() * cs, used.size.to_vec2() * cs).grow(0.5f).intersects(local)) return;
    int x0 = std::max(used.position.x, floor_int(local.position.x / cs.x));
    int y0 = std::max(used.position.y, floor_int(local.position.y / cs.y));
    int x1 = std::min(used.end().x - 1, floor_int(local.end().x / cs.x));
    int y1 = std::min(used.end().y - 1, floor_int(local.end().y / cs.y));
    const uint32_t* first = te.cell_first.data();
    const TilePolygon* polys = te.polygons.data();
    const Vec2* pts = te.points.data();
    for (int y = y0; y <= y1; ++y) {
        const ptrdiff_t row = ptrdiff_t(y - used.position.y) * used.size.x - used.position.x;
        for (int x = x0; x <= x1; ++x) {
            const ptrdiff_t cell = row + x;
            for (uint32_t i = first[cell], end = first[cell + 1]; i < end; ++i) {
                const TilePolygon& poly = polys[i];
                if (!(poly.layer_bits & mask)) continue;
                if (!fn(std::span<const Vec2>(pts + poly.first, poly.count), Vec2i{x, y})) return;
            }
        }
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld2D::object_filter(const Proxy& p, uint32_t mask, const std::vector<ObjectId>& exclude, bool bodies,
                                   bool areas) const {
    if (!p.live || p.disabled || !(p.layer & mask)) return false;
    if (p.body && !bodies) return false;
    if (p.area && !areas) return false;
    return exclude.empty() || !excluded(exclude, p.id);
}

std::optional<RayHit> PhysicsWorld2D::intersect_ray(const RayQuery& q) {
    ensure_synced();
    Rect2 box = Rect2{q.from, {}}.expand_to(q.to);
    const Rect2 grown = box.grow(0.01f);  // what a shape's box, grown as much, must meet
    Vec2 motion = q.to - q.from;
    float best = 2.0f;
    uint64_t best_seq = ~0ull;
    RayHit hit;
    auto consider = [&](std::span<const Vec2> pts, float radius, uint64_t seq, auto&& fill) {
        convex::Rounded s{pts, radius};
        float t;
        Vec2 n;
        convex::Penetration pen = convex::point_penetration(q.from, s);
        if (pen.overlapping) {
            if (!q.hit_from_inside) return;
            t = 0.0f;
        } else {
            convex::RayEntry e = convex::ray_entry(q.from, motion, s);
            if (!e.hit) return;
            t = e.t;
            n = e.normal;
        }
        if (t < best || (t == best && seq < best_seq)) {
            best = t;
            best_seq = seq;
            hit.position = q.from + motion * t;
            hit.normal = n;
            fill();
        }
    };
    for_each_candidate(box, q.collision_mask, q.collide_with_bodies, q.collide_with_areas, [&](int index) {
        if (!may_meet(index, grown, 0.01f)) return;
        const Proxy& p = proxies_[size_t(index)];
        if (!object_filter(p, q.collision_mask, q.exclude, q.collide_with_bodies, q.collide_with_areas)) return;
        for (const WorldShape& ws : p.shapes()) {
            if (!ws.aabb.grow(0.01f).intersects(grown)) continue;
            consider(p.points_of(ws), ws.radius, p.seq, [&] {
                hit.collider = p.obj;
                hit.collider_id = p.id;
                hit.shape = ws.index;
                hit.cell = {};
            });
        }
    });
    if (q.collide_with_bodies) {
        for_each_tile_near(grown, [&](TileEntry& te) {
            if (excluded(q.exclude, te.id)) return;
            for_each_tile_polygon(te, grown, q.collision_mask, [&](std::span<const Vec2> pts, Vec2i cell) {
                consider(pts, 0.0f, te.seq, [&] {
                    hit.collider = te.tc->collider_node();
                    hit.collider_id = te.id;
                    hit.shape = 0;
                    hit.cell = cell;
                });
                return true;
            });
        });
    }
    if (best > 1.0f) return std::nullopt;
    return hit;
}

std::vector<OverlapHit> PhysicsWorld2D::overlap(std::span<const Vec2> pts, float radius, const OverlapQuery& q) {
    ensure_synced();
    std::vector<std::pair<uint64_t, OverlapHit>> found;
    std::vector<Vec2> query(pts.begin(), pts.end());
    Rect2 box = convex::bounds({query, radius});
    const Rect2 grown = box.grow(0.01f);  // what a shape's box, grown as much, must meet
    auto touches = [&](std::span<const Vec2> other, float other_r) {
        convex::minkowski_difference(query, other, scratch2_);
        return convex::point_penetration({}, {scratch2_, radius + other_r}).overlapping;
    };
    for_each_candidate(box, q.collision_mask, q.collide_with_bodies, q.collide_with_areas, [&](int index) {
        if (!may_meet(index, grown, 0.01f)) return;
        const Proxy& p = proxies_[size_t(index)];
        if (!object_filter(p, q)) return;
        for (const WorldShape& ws : p.shapes()) {
            if (!ws.aabb.grow(0.01f).intersects(grown)) continue;
            if (touches(p.points_of(ws), ws.radius)) {
                found.push_back({p.seq, {p.obj, p.id}});
                break;
            }
        }
    });
    if (q.collide_with_bodies) {
        for_each_tile_near(box, [&](TileEntry& te) {
            if (excluded(q.exclude, te.id)) return;
            bool hit = false;
            for_each_tile_polygon(te, box, q.collision_mask, [&](std::span<const Vec2> poly, Vec2i) {
                hit = touches(poly, 0.0f);
                return !hit;
            });
            if (hit) found.push_back({te.seq, {te.tc->collider_node(), te.id}});
        });
    }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<OverlapHit> out;
    for (auto& f : found) {
        if (int(out.size()) >= q.max_results) break;
        out.push_back(f.second);
    }
    return out;
}

std::vector<OverlapHit> PhysicsWorld2D::intersect_point(Vec2 point, const OverlapQuery& q) {
    Vec2 p[1] = {point};
    return overlap(p, 0.0f, q);
}

std::vector<OverlapHit> PhysicsWorld2D::intersect_shape(const Shape2D& shape, const Transform2D& xform,
                                                        const OverlapQuery& q) {
    std::vector<Vec2> pts;
    float r = shape.core_points(xform, pts);
    return overlap(pts, r, q);
}

// ---------------------------------------------------------------- slide support

namespace {
bool passed(std::span<const int> pass, int index) {
    return std::find(pass.begin(), pass.end(), index) != pass.end();
}
// Deeper than this, a body lies inside another rather than touching it.
constexpr float kInsideDepth = 0.01f;
}  // namespace

PhysicsWorld2D::Cast PhysicsWorld2D::cast_motion(CharacterBody2D* body, Vec2 motion, float margin,
                                                 std::span<const int> pass) {
    Cast out;
    ensure_synced();
    if (body->proxy_ < 0) return out;
    float len = motion.length();
    if (len <= 0.0f) return out;
    const int self = body->proxy_;
    Rect2 from = proxies_[size_t(self)].aabb;
    Rect2 sweep = from.merge(Rect2{from.position + motion, from.size}).grow(margin + 0.5f);
    float best = 1.0f;
    uint64_t best_seq = ~0ull;
    auto test = [&](std::span<const Vec2> other, float other_r, ObjectId id, uint64_t seq) {
        const Proxy& me = proxies_[size_t(self)];
        for (const WorldShape& ws : me.shapes()) {
            convex::minkowski_difference(me.points_of(ws), other, scratch_);
            convex::Rounded m{scratch_, ws.radius + other_r + margin};
            float t;
            Vec2 n;
            convex::Penetration pen = convex::point_penetration({}, m);
            if (pen.overlapping) {
                // Already touching: only motion into it is stopped.
                if (motion.dot(pen.normal) >= -1e-4f * len) continue;
                t = 0.0f;
                n = pen.normal;
            } else {
                convex::RayEntry e = convex::ray_entry({}, motion, m);
                if (!e.hit || motion.dot(e.normal) >= -1e-4f * len) continue;
                t = e.t;
                n = e.normal;
            }
            if (!out.hit || t < best || (t == best && seq < best_seq)) {
                best = t;
                best_seq = seq;
                out.hit = true;
                out.normal = n;
                out.collider = id;
            }
        }
    };
    const uint32_t mask = proxies_[size_t(self)].mask;
    for_each_candidate(sweep, mask, true, false, [&](int index) {
        if (index == self || passed(pass, index) || !may_meet(index, sweep, margin + 0.01f)) return;
        const Proxy& p = proxies_[size_t(index)];
        if (!p.live || !p.body || p.disabled || !(p.layer & mask)) return;
        for (const WorldShape& ws : p.shapes())
            if (ws.aabb.grow(margin + 0.01f).intersects(sweep))
                test(p.points_of(ws), ws.radius, p.id, p.seq);
    });
    for_each_tile_near(sweep, [&](TileEntry& te) {
        for_each_tile_polygon(te, sweep, mask, [&](std::span<const Vec2> poly, Vec2i) {
            test(poly, 0.0f, te.id, te.seq);
            return true;
        });
    });
    if (out.hit) out.fraction = best;
    return out;
}

Vec2 PhysicsWorld2D::recover(CharacterBody2D* body, float margin, std::span<const int> pass) {
    Vec2 total;
    if (body->proxy_ < 0) return total;
    ensure_synced();
    const int self = body->proxy_;
    for (int iter = 0; iter < 4; ++iter) {
        float deepest = 1e-3f;
        Vec2 push;
        const Proxy& me = proxies_[size_t(self)];
        const uint32_t mask = me.mask;
        auto test = [&](std::span<const Vec2> other, float other_r) {
            for (const WorldShape& ws : me.shapes()) {
                convex::minkowski_difference(me.points_of(ws), other, scratch_);
                convex::Penetration pen = convex::point_penetration({}, {scratch_, ws.radius + other_r});
                if (pen.overlapping && pen.depth > deepest) {
                    deepest = pen.depth;
                    push = pen.normal * (pen.depth + margin * 0.5f);
                }
            }
        };
        for_each_candidate(me.aabb, mask, true, false, [&](int index) {
            if (index == self || passed(pass, index) || !may_meet(index, me.aabb)) return;
            const Proxy& p = proxies_[size_t(index)];
            if (!p.live || !p.body || p.disabled || !(p.layer & mask)) return;
            for (const WorldShape& ws : p.shapes())
                if (ws.aabb.intersects(me.aabb)) test(p.points_of(ws), ws.radius);
        });
        for_each_tile_near(me.aabb, [&](TileEntry& te) {
            for_each_tile_polygon(te, me.aabb, mask, [&](std::span<const Vec2> poly, Vec2i) {
                test(poly, 0.0f);
                return true;
            });
        });
        if (push.is_zero_approx()) break;
        body->set_global_position(body->get_global_position() + push);
        total += push;
        moved(self);
    }
    return total;
}

void PhysicsWorld2D::bodies_inside(CharacterBody2D* body, uint32_t layers, std::vector<int>& out) {
    out.clear();
    if (body->proxy_ < 0) return;
    ensure_synced();
    const int self = body->proxy_;
    const Proxy& me = proxies_[size_t(self)];
    const uint32_t mask = layers & me.mask;
    if (!mask) return;
    for_each_candidate(me.aabb, mask, true, false, [&](int index) {
        if (index == self || !may_meet(index, me.aabb)) return;
        const Proxy& p = proxies_[size_t(index)];
        if (!p.live || !p.body || p.disabled || !(p.layer & mask)) return;
        for (const WorldShape& ws : p.shapes()) {
            if (!ws.aabb.intersects(me.aabb)) continue;
            for (const WorldShape& mine : me.shapes()) {
                convex::minkowski_difference(me.points_of(mine), p.points_of(ws), scratch_);
                convex::Penetration pen = convex::point_penetration({}, {scratch_, mine.radius + ws.radius});
                if (pen.overlapping && pen.depth > kInsideDepth) {
                    out.push_back(index);
                    return;
                }
            }
        }
    });
}

// ---------------------------------------------------------------- the overlap pass

void PhysicsWorld2D::step_overlaps() {
    sync();
    drop_leaving_areas();
    std::vector<Event> events = take_kept_room(spare_events_);
    // No handler runs before the notifications at the end, so the list holds still until then.
    const std::vector<int>& areas = areas_;

    auto& nb = overlap_bodies_;
    auto& na = overlap_areas_;
    constexpr size_t kAhead = 4;  // the areas' proxies lie all over the list: ask early
    for (size_t k = 0; k < areas.size(); ++k) {
        if (k + kAhead < areas.size()) {
            const Proxy& next = proxies_[size_t(areas[k + kAhead])];
            __builtin_prefetch(&next);
            __builtin_prefetch(next.pt);
        }
        const int ai = areas[k];
        Proxy& me = proxies_[size_t(ai)];
        nb.clear();
        na.clear();
        if (me.monitoring && !me.disabled && !me.no_shapes()) {
            auto shapes_touch = [&](std::span<const Vec2> other, float other_r, const Rect2& other_box) {
                for (const WorldShape& ws : me.shapes()) {
                    if (!ws.aabb.intersects(other_box)) continue;
                    convex::minkowski_difference(me.points_of(ws), other, scratch_);
                    if (convex::point_penetration({}, {scratch_, ws.radius + other_r}).overlapping) return true;
                }
                return false;
            };
            for_each_candidate(me.aabb, me.mask, true, true, [&](int index) {
                if (index == ai || !may_meet(index, me.aabb)) return;
                const Proxy& p = proxies_[size_t(index)];
                if (!p.live || p.disabled || !(p.layer & me.mask)) return;
                if (p.area && !p.monitorable) return;
                if (!p.aabb.intersects(me.aabb)) return;
                for (const WorldShape& ws : p.shapes())
                    if (shapes_touch(p.points_of(ws), ws.radius, ws.aabb)) {
                        (p.body ? nb : na).push_back({p.seq, p.id, p.obj});
                        break;
                    }
            });
            for_each_tile_near(me.aabb, [&](TileEntry& te) {
                bool hit = false;
                for_each_tile_polygon(te, me.aabb, me.mask, [&](std::span<const Vec2> poly, Vec2i) {
                    hit = shapes_touch(poly, 0.0f, convex::bounds({poly, 0.0f}));
                    return !hit;
                });
                if (hit) nb.push_back({te.seq, te.id, nullptr});
            });
            auto by_seq = [](const Overlap& a, const Overlap& b) { return a.seq < b.seq; };
            std::sort(nb.begin(), nb.end(), by_seq);
            std::sort(na.begin(), na.end(), by_seq);
        }
        // Nothing before and nothing now: the area's own lists stay empty, unread, and so does
        // the proxy's line that names the area.
        if (nb.empty() && na.empty() && !me.had_overlaps) continue;
        auto* area = static_cast<Area2D*>(me.obj);
        auto diff = [&](std::vector<ObjectId>& old, const std::vector<Overlap>& now, bool is_area) {
            // Most ticks nothing came or went: the same objects in the same order.
            if (old.size() == now.size() &&
                std::equal(old.begin(), old.end(), now.begin(), [](ObjectId o, const Overlap& e) { return o == e.id; }))
                return;
            for (ObjectId id : old)
                if (std::none_of(now.begin(), now.end(), [&](const Overlap& e) { return e.id == id; }))
                    events.push_back({me.id, id, is_area, false, area, nullptr});
            for (const Overlap& e : now)
                if (std::find(old.begin(), old.end(), e.id) == old.end())
                    events.push_back({me.id, e.id, is_area, true, area, e.node});
            old.clear();
            for (const Overlap& e : now) old.push_back(e.id);
        };
        diff(area->bodies_, nb, false);
        diff(area->areas_, na, true);
        me.had_overlaps = !area->bodies_.empty() || !area->areas_.empty();
    }
    // Notifications last: handlers may free, add or move anything, so once any object has gone
    // everything is looked up again by id before each one.
    const uint64_t gone = objects_gone();
    for (const Event& ev : events) {
        const bool all_here = objects_gone() == gone;
        auto* area = all_here ? ev.area_node : static_cast<Area2D*>(object_from_id(ev.area));
        if (!area || !area->is_inside_tree()) continue;
        auto* other = all_here && ev.other_node ? ev.other_node : dynamic_cast<Node2D*>(object_from_id(ev.other));
        if (!other) continue;
        if (ev.entered && !other->is_inside_tree()) continue;
        if (ev.other_is_area) {
            auto* oa = static_cast<Area2D*>(other);
            (ev.entered ? area->area_entered : area->area_exited).emit(oa);
        } else {
            (ev.entered ? area->body_entered : area->body_exited).emit(other);
        }
    }
    keep_room(spare_events_, events);
}

}  // namespace eng
