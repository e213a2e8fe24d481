#pragma once
// Turns the scene tree into a frame's draw list and hands it to a renderer.
//
// Draw order: canvas layers by number (the world, under the current camera, is layer 0; layers
// with equal numbers keep tree order), then z index within a layer, then tree order (a parent
// before its children). A plain Node between canvas items starts a fresh transform, tint and z.
// Buffers are reused: drawing a frame allocates nothing once the buffers have grown.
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

class Canvas {
public:
    // Colour of the logical picture behind everything (the letterbox bars stay black).
    Color background{0.06f, 0.05f, 0.08f, 1.0f};

    // Builds the draw list of `tree` for a target of `output` device pixels.
    void build(const SceneTree& tree, Vec2i output, DrawList& out);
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
};

}  // namespace eng
