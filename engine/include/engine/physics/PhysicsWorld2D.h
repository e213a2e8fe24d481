#pragma once
// The physics world of one scene tree: a spatial hash over bodies and areas, the tile colliders,
// ray / point / shape queries, the slide of character bodies, and the overlap pass that runs
// after every node's physics callback of a tick and sends the areas' notifications.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/CellTable.h"
#include "engine/core/InlineVec.h"
#include "engine/core/TickRecord.h"
#include "engine/core/Object.h"
#include "engine/math/Rect2.h"
#include "engine/physics/Shape2D.h"

namespace eng {

class Area2D;
class SceneTree;
class Node2D;
class CollisionObject2D;
class CharacterBody2D;
class CollisionShape2D;
class TileCollider;
struct KinematicCollision;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RayQuery {
    RayQuery() = default;
    RayQuery(Vec2 f, Vec2 t, uint32_t mask = 0xFFFFFFFFu) : from(f), to(t), collision_mask(mask) {}

    Vec2 from, to;
    uint32_t collision_mask = kAllLayers;
    std::vector<ObjectId> exclude;
    bool collide_with_bodies = true;
    bool collide_with_areas = false;
    // A ray that starts inside a shape hits it at `from` with a zero normal.
    bool hit_from_inside = false;
};

struct RayHit {
    Node2D* collider = nullptr;  // valid until the tree changes
    ObjectId collider_id;
    Vec2 position;
    Vec2 normal;
    int shape = 0;  // shape index within the object; for a tile map, 0
    Vec2i cell;     // for a tile map: the cell hit
};

struct OverlapQuery {
    uint32_t collision_mask = kAllLayers;
    std::vector<ObjectId> exclude;
    bool collide_with_bodies = true;
    bool collide_with_areas = false;
    int max_results = 32;
};

struct OverlapHit {
    Node2D* collider = nullptr;
    ObjectId collider_id;
};

class PhysicsWorld2D {
public:
    static constexpr float kHashCell = 32.0f;

    explicit PhysicsWorld2D(SceneTree* tree);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of `tree`, made on first use (it lives as long as the tree); null for no tree.
    static PhysicsWorld2D* of(SceneTree* tree);
    static std::shared_ptr<PhysicsWorld2D> shared_of(SceneTree* tree);

    std::optional<RayHit> intersect_ray(const RayQuery& q);
    std::vector<OverlapHit> intersect_point(Vec2 point, const OverlapQuery& q);
    std::vector<OverlapHit> intersect_shape(const Shape2D& shape, const Transform2D& xform, const OverlapQuery& q);

    // Re-reads every object's transform and shapes (done by itself once per tick).
    void sync();
    // The overlap pass: run by the tree after the physics callbacks of each tick.
    void step_overlaps();

    // --- used by the collision objects and tile maps ---
    void add_object(CollisionObject2D* obj);
    void remove_object(CollisionObject2D* obj);
    void update_object(CollisionObject2D* obj);
    // The object's layers, flags or shapes changed: its proxy takes them before anything next
    // reads the world (a query, the overlap pass), so a run of changes costs one refresh and
    // the changes of an object that leaves first cost none.
    void object_state_changed(CollisionObject2D* obj);
    // The object moved itself (a slide): only its own node's place changed since the world last
    // looked, so it may take the short way the tick's sync takes.
    void object_moved(CollisionObject2D* obj);
    void add_tile_collider(TileCollider* tc);
    void remove_tile_collider(TileCollider* tc);
    // The collider's cells changed: its bounds are read again before the next use.
    void tile_collider_changed(TileCollider* tc);
    // One move of a slide: the fraction of `motion` that is free, and what stops the rest.
    struct Cast {
        float fraction = 1.0f;
        bool hit = false;
        Vec2 normal;
        ObjectId collider;
    };
    // `pass`: proxies of bodies the move started inside (see bodies_inside), which neither stop
    // the motion nor push the body out.
    Cast cast_motion(CharacterBody2D* body, Vec2 motion, float margin, std::span<const int> pass = {});
    // Pushes a body out of what it overlaps; returns the correction.
    Vec2 recover(CharacterBody2D* body, float margin, std::span<const int> pass = {});
    // The bodies on `layers` (within the body's mask) that the body lies inside, deeper than a
    // hair: the proxies a slide lets it walk out of.
    void bodies_inside(CharacterBody2D* body, uint32_t layers, std::vector<int>& out);

    size_t object_count() const { return proxies_.size() - free_.size() - leaving_.size(); }

private:
    // A node's pose as a copy saw it.
    using Pose = TickPose;
    struct Parts {
        const Node2D* node = nullptr;
        Pose pose;
    };
    struct WorldShape {
        uint32_t first = 0, count = 0;
        float radius = 0.0f;
        Rect2 aabb;
        int index = 0;
    };
    // The shapes and points of an object with more than a proxy keeps inside itself.
    struct Spill {
        std::vector<WorldShape> shapes;
        std::vector<Vec2> pts;
    };
    // Three cache lines, starting on one: what the queries, the overlap pass and a move read of
    // an object (its switches, layers, box, cells and order) fill the first; the points and the
    // first shape of a typical object the second, so that a moved circle or box touches two
    // lines; a second shape and what is read on a hit come last.
    struct alignas(64) Proxy {
        Proxy() = default;
        Proxy(Proxy&&) = default;
        Proxy& operator=(Proxy&&) = default;
        static constexpr size_t kInlineShapes = 2, kInlinePoints = 4;
        bool live = false;
        bool body = false;
        bool area = false;
        bool disabled = false;
        bool monitorable = false;
        bool monitoring = false;
        bool had_overlaps = false;  // an area whose lists were not empty after the last pass
        bool in_hash = false;
        uint32_t layer = 0, mask = 0;
        Rect2 aabb;
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
        uint32_t hashed_layer = 0;
        // While the lists fit inside, their lengths; past that the lists are in `spill`.
        uint8_t shape_count = 0, point_count = 0;
        bool spilled = false;
        bool stale = false;  // told of a change it has not taken yet (listed in `stale_`)
        uint64_t seq = 0;
        Vec2 pt[kInlinePoints];
        WorldShape ws[kInlineShapes];
        CollisionObject2D* obj = nullptr;
        ObjectId id;
        std::unique_ptr<Spill> spill;

        std::span<const WorldShape> shapes() const {
            return spilled ? std::span<const WorldShape>(spill->shapes) : std::span<const WorldShape>(ws, shape_count);
        }
        std::span<const Vec2> points() const {
            return spilled ? std::span<const Vec2>(spill->pts) : std::span<const Vec2>(pt, point_count);
        }
        std::span<const Vec2> points_of(const WorldShape& s) const { return points().subspan(s.first, s.count); }
        bool no_shapes() const { return !spilled && shape_count == 0; }
        void clear_shapes() {
            shape_count = point_count = 0;
            spilled = false;
        }
        // Appends a shape made of `points` (its first and count are set here).
        void add_shape(WorldShape s, std::span<const Vec2> points) {
            const size_t n = points.size();
            if (spilled || shape_count == kInlineShapes || point_count + n > kInlinePoints) {
                add_spilled(s, points);
                return;
            }
            s.first = point_count;
            s.count = uint32_t(n);
            ws[shape_count++] = s;
            for (size_t i = 0; i < n; ++i) pt[point_count + i] = points[i];
            point_count = uint8_t(point_count + n);
        }
        void add_spilled(WorldShape s, std::span<const Vec2> points);
    };
    // What a proxy's shapes were built from, kept apart from the proxies that the queries read.
    struct Source {
        // To skip rebuilding an object that has not moved.
        Transform2D xform;
        InlineVec<Transform2D, 2> shape_xforms;
        // The object and its chain of 2D ancestors (fixed while the object is in the world: a new
        // parent means leaving the tree), and the parts of each transform and of each shape's
        // transform as of the last refresh; equal parts mean equal transforms.
        InlineVec<const Node2D*, 4> chain;
        InlineVec<Parts, 4> chain_parts;
        InlineVec<Parts, 2> shape_parts;
        bool parts_valid = false;
    };
    // A compact copy of what an object's transforms are made of (the parts of its node, its 2D
    // ancestors and its shapes, when there are at most kWatched of them), kept beside the proxies
    // so that the sync streams through it and reads each watched node once: one cache line per
    // object, holding the first two parts; a third and a fourth (an object two levels down a
    // room, with its shape) are kept in watch_more_, one line more. What else a proxy depends on
    // (layers, shapes, flags, process modes) tells the world when it changes.
    static constexpr size_t kWatched = 4;
    static constexpr size_t kWatchInline = 2;
    struct alignas(64) Watch {
        const Node2D* node[kWatchInline] = {};
        Pose pose[kWatchInline];
        bool live = false;
        bool simple = false;  // the parts below are all the transforms depend on
        bool behind = false;  // moved the short way since the source's copies were taken
        uint8_t count = 0;
        uint8_t chain = 0;  // the first `chain` parts are the object's and its ancestors'; then shapes
    };
    struct alignas(64) WatchMore {
        Parts part[kWatched - kWatchInline];
    };
    // A shape's plain values in 20 bytes: the kind and the few numbers it uses.
    struct PackedCore {
        ShapeKind kind = ShapeKind::Circle;
        float v[4] = {};
        static PackedCore of(const ShapeCore& c);
        float core_points(const Transform2D& xf, std::vector<Vec2>& out) const;
    };
    // Per proxy with a simple watch: copies of its shapes' values (when none is a polygon) and
    // switches, so that a moved object's shapes are built again without reading them; one line.
    struct alignas(64) ShapeCores {
        bool valid = false;
        bool disabled[kWatched - 1] = {};
        PackedCore core[kWatched - 1];
    };
    struct TilePolygon {
        uint32_t first, count;  // in TileEntry::points
        uint32_t layer_bits;
    };
    struct TileEntry {
        TileCollider* tc = nullptr;
        ObjectId id;
        uint64_t seq = 0;
        Transform2D xform, inverse;  // as of the last sync
        Rect2 bounds;                // world box of the used cells, as of the last sync
        bool dirty = false;          // cells changed since
        // The walls as the queries read them, in world coordinates, read from the collider on
        // first use after a change of its cells or of its transform: per cell of `cells` (row by
        // row), the polygons [cell_first[i], cell_first[i + 1]).
        bool walls_valid = false;
        Rect2i cells;
        Vec2 cell_size;
        uint32_t layer_bits = 0;  // of every physics layer of its tiles
        std::vector<uint32_t> cell_first;
        std::vector<TilePolygon> polygons;
        std::vector<Vec2> points;
    };
    // The spatial hash's record of a cell: its slot in cells_, with the union of the layers of
    // the bodies and of the areas in it beside it, so that a query whose mask meets none of a
    // cell's layers is turned away without reading the cell.
    struct CellLayers {
        int slot = -1;
        uint32_t layers[2] = {0, 0};  // bodies, areas
    };
    using CellTable = eng::CellTable<CellLayers>;
    // One entry of a spatial hash cell.
    struct HashItem {
        int index;
        uint32_t layer;  // the object's layer when it was put in the cell
    };
    struct HashCell {
        std::vector<HashItem> items[2];  // bodies, areas; their layers are in the table's entry
    };

    struct Event {
        ObjectId area, other;
        bool other_is_area;
        bool entered;
        // The two as they were when the pass found them (the other only for one that came in),
        // good while no object has gone since.
        Area2D* area_node;
        Node2D* other_node;
    };
    // An object an area overlaps, by its place in the world's order.
    struct Overlap {
        uint64_t seq;
        ObjectId id;
        Node2D* node;  // null for a tile collider
    };

    void ensure_synced();
    // The sync, checking the objects from the newest back or from the oldest on.
    void sync_objects(bool newest_first);
    void refresh(int index, bool force = true);
    void moved(int index);
    void refresh_proxy(int index, bool force);
    // The sync's short way for an object whose watched shape parts are unchanged: false when
    // they changed and the full refresh is needed.
    bool refresh_moved(int index);
    // Builds the object's world shapes, and its hash cells, for the global transform `g` from
    // its layers and flags as the proxy holds them.
    void build_shapes(int index, const Transform2D& g, std::span<CollisionShape2D* const> shapes);
    template <class Core>
    void add_shape(Proxy& p, int shape_index, const Core& core, const Transform2D& xf);
    void finish_shapes(int index);
    bool unchanged(size_t index, const Watch& w) const;
    const Node2D* watched_node(size_t index, const Watch& w, size_t k) const {
        return k < kWatchInline ? w.node[k] : watch_more_[index].part[k - kWatchInline].node;
    }
    void take_watch(int index);
    void hash_insert(int index);
    void hash_remove(int index);
    // Objects whose cells meet `r` and whose layer may meet `mask`, each once.
    template <class Fn>
    void for_each_candidate(const Rect2& r, uint32_t mask, bool bodies, bool areas, Fn&& fn);
    void refresh_tiles();
    void refresh_tile(TileEntry& te);
    void read_walls(TileEntry& te);
    // The tile colliders whose bounds meet `r` (and any whose cells changed since the last look).
    template <class Fn>
    void for_each_tile_near(const Rect2& r, Fn&& fn);
    template <class Fn>
    void for_each_tile_polygon(TileEntry& te, const Rect2& world_rect, uint32_t mask, Fn&& fn);
    // False only when no shape of the object in the hash at `index`, its box grown by `by`, meets
    // `r`: told from the packed boxes, without reading the object's proxy.
    bool may_meet(int index, const Rect2& r, float by = 0.0f) const {
        return boxes_[size_t(index)].grow(by).intersects(r);
    }
    bool object_filter(const Proxy& p, uint32_t mask, const std::vector<ObjectId>& exclude, bool bodies,
                       bool areas) const;
    bool object_filter(const Proxy& p, const OverlapQuery& q) const {
        return object_filter(p, q.collision_mask, q.exclude, q.collide_with_bodies, q.collide_with_areas);
    }
    Transform2D chain_transform(const Source& src) const;
    std::vector<OverlapHit> overlap(std::span<const Vec2> pts, float radius, const OverlapQuery& q);

    SceneTree* tree_;
    std::vector<Proxy> proxies_;
    std::vector<Source> sources_;   // per proxy
    std::vector<Watch> watch_;      // per proxy
    std::vector<WatchMore> watch_more_;  // per proxy: its watch's parts past the first two
    std::vector<ShapeCores> cores_; // per proxy
    // Per proxy in the hash, packed so that the queries turn most candidates away before
    // reading their proxies: for an object of one shape its box (that shape's), else a box
    // that meets everything.
    std::vector<Rect2> boxes_;
    std::vector<int> areas_;        // the live areas' proxies, in order of seq
    uint64_t mode_version_ = ~0ull;  // the tree's process-mode version of the last sync
    std::vector<uint32_t> stamps_;  // per proxy: the candidate walk that last visited it
    std::vector<int> free_;
    // Areas removed since the last overlap pass: still in areas_ (not live), not yet free.
    std::vector<int> leaving_;
    std::vector<int> stale_;  // proxies told of a change, in the order told (some may have gone)
    void refresh_stale();
    // The object's proxy, or -1 when it has none in this world.
    int proxy_of(const CollisionObject2D* obj) const;
    void drop_leaving_areas();
    CellTable cell_table_;
    std::vector<HashCell> cells_;  // by the table's slot
    std::vector<TileEntry> tiles_;
    std::vector<Rect2> tile_bounds_;  // per tile entry, packed for the queries' first look
    uint64_t next_seq_ = 1;
    uint32_t stamp_ = 0;
    uint64_t synced_tick_ = ~0ull, synced_frame_ = ~0ull;
    std::vector<int> changed_;  // the sync's objects to bring up to date, newest first
    std::vector<Vec2> scratch_, scratch2_;
    // The overlap pass's lists, kept for their room: each area's finds, and the tick's events.
    std::vector<Overlap> overlap_bodies_, overlap_areas_;
    std::vector<Event> spare_events_;
};

}  // namespace eng
