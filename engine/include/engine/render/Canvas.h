#pragma once
// Turns the scene tree into a frame's draw list and hands it to a renderer.
//
// Draw order: canvas layers by number (the world, under the current camera, is layer 0; layers
// with equal numbers keep tree order), then z index within a layer, then tree order (a parent
// before its children). A plain Node between canvas items starts a fresh transform, tint and z.
// Buffers are reused: drawing a frame allocates nothing once the buffers have grown.
//
// Cached groups (CachedGroup2D) are recorded through the renderer given to build() or render()
// and drawn as their picture; without one they draw their subtree directly.
#include <memory>
#include <vector>

#include "engine/math/Transform2D.h"
#include "engine/os/View.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace eng {

class SceneTree;
class Node;
class CanvasItem;
class PointLight2D;
class CachedGroup2D;

class Canvas {
public:
    // Colour of the logical picture behind everything (the letterbox bars stay black).
    Color background{0.06f, 0.05f, 0.08f, 1.0f};

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Builds the draw list of `tree` for a target of `output` device pixels. Cached groups that
    // need a new picture are recorded through `recorder` now; with none they draw directly.
    void build(const SceneTree& tree, Vec2i output, DrawList& out, Renderer* recorder = nullptr);
    // Builds into the canvas's own list and renders it.
    void render(const SceneTree& tree, Renderer& renderer);
    const DrawList& last_list() const { return list_; }
    const ViewMapping& view() const { return view_; }

    // World -> logical view pixels: the current camera's view, or none; `fraction` of a tick
    // past the last one for drawing (see StepInfo::draw_fraction).
    static Transform2D world_view(const SceneTree* tree, float fraction = 1.0f);
    // Logical view pixels <-> world, through the current camera.
    static Vec2 screen_to_world(const SceneTree* tree, Vec2 logical);
    static Vec2 world_to_screen(const SceneTree* tree, Vec2 world);

private:
    struct Ctx {
        int slot;
        Transform2D xf;
        Color mod;
        int z;
        int clip;
    };
    struct Item {
        CanvasItem* item;
        Transform2D xf;
        Color mod;
        int z;
        uint32_t order;
        int slot;
        int clip;
    };
    struct Slot {
        int layer;
        uint32_t order;
        Transform2D view;  // slot canvas -> device
        bool dark = false;
        Color darkness;
    };
    struct Light {
        PointLight2D* light;
        Transform2D xf;
        int slot;
    };

    void visit(Node* n, Ctx ctx);
    // Sorts the collected items and lights into `out`.
    void finish(DrawList& out);
    // Whether the group is shown from its picture (recorded now when it needs to be); false when
    // it is to be drawn directly.
    bool show_cached(CachedGroup2D& group, const Transform2D& parent_device);
    // Fills `out` with the group's subtree, drawn at `scale` device pixels per unit of the group.
    void record_group(CachedGroup2D& group, Vec2 scale, Vec2i pixels, float fraction, DrawList& out);
    void emit_item(const Item& it, DrawList& out);
    int push_clip(const Ctx& ctx, const Rect2& local, DrawList& out);
    void emit_lights(int slot, DrawList& out);
    void push_op(DrawList& out, const DrawOp& op);

    ViewMapping view_;
    DrawList list_;
    std::vector<Item> items_;
    std::vector<Slot> slots_;
    std::vector<int> slot_rank_;
    std::vector<int> slot_by_rank_;
    std::vector<Light> lights_;
    uint32_t order_ = 0;
    float fraction_ = 1.0f;
    DrawList* out_ = nullptr;
    // Cached groups: the renderer that records them during this build, one that refused, and a
    // canvas of our own (with its list) that turns a group's subtree into what it records.
    Renderer* recorder_ = nullptr;
    const Renderer* refused_ = nullptr;
    bool recording_ = false;  // this canvas draws a group's subtree for its picture
    std::unique_ptr<Canvas> group_canvas_;
    DrawList group_list_;
};

}  // namespace eng
