/*
 * Paints every picture in code, then fills the given tree with two branches: a world with its own
 * camera, darkness and lights, and a HUD layer beside it that the darkness does not reach. The two
 * texture functions run while the tree is being built, whereas the Primitives and Texts nodes
 * issue their commands later, when their _draw is called. Animations and particles are advanced by
 * fixed amounts during the build, and the particles take a fixed seed, so the scene does not
 * depend on real time. Positions are worked out by hand for a view about 480 x 270 pixels large.
 */
#include "DemoScene.h"

#include <cmath>

#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/Font.h"
#include "engine/render/Line2D.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"

namespace demo {

using namespace eng;

namespace {

// A 16 x 16 floor tile: two stone shades with a darker seam.
TextureRef floor_tile(int variant) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Only the right and bottom edges carry a seam, so tiles laid side by side show a line
            // one pixel wide, not two. The half seam in row 7 ends at x = 7 for variant 0 and at x
            // = 10 for variant 3.
            bool seam = x == 15 || y == 15 || (y == 7 && x < 8 + variant);
            // Along a row one pixel in five takes the lighter shade; the variant shifts the
            // pattern, so (0, 0) is light for variant 0 but not for variant 3.
            float v = seam ? 0.22f : ((x * 7 + y * 3 + variant) % 5 == 0 ? 0.42f : 0.36f);
            img.set_pixel(x, y, Color(v, v * 0.95f, v * 1.1f));
        }
    return texture_from_image(std::move(img));
}

// A 16 x 16 little figure whose arm position follows `pose` (frames of a walk).
TextureRef figure(int pose, Color body) {
    Image img(16, 16);
    for (int y = 2; y < 7; ++y)
        for (int x = 5; x < 11; ++x) img.set_pixel(x, y, Color(0.95f, 0.8f, 0.65f));
    img.set_pixel(6, 4, colors::black);
    img.set_pixel(9, 4, colors::black);
    for (int y = 7; y < 13; ++y)
        for (int x = 4; x < 12; ++x) img.set_pixel(x, y, body);
    // Poses 0 to 3 put the arm in rows 8, 9, 10 and 8, within the body's rows 7 to 12, so it stays
    // attached.
    int arm = 8 + pose % 3;
    for (int x = 12; x < 15; ++x) img.set_pixel(x, arm, body);
    // Even poses stand with the legs at x = 5 and 10, odd ones at 6 and 9. Together with the arm
    // this makes poses 0 to 3 four different pictures, though 0 and 3 share an arm row.
    for (int y = 13; y < 16; ++y) {
        img.set_pixel(5 + (pose % 2), y, Color(0.2f, 0.2f, 0.25f));
        img.set_pixel(10 - (pose % 2), y, Color(0.2f, 0.2f, 0.25f));
    }
    return texture_from_image(std::move(img));
}

// Coordinates are local to the node, so the whole row of shapes moves with its position.
struct Primitives : Node2D {
    void _draw() override {
        draw_line({0, 0}, {40, 0}, Color(1, 0.9f, 0.3f), 1);
        draw_line({0, 6}, {40, 14}, Color(0.3f, 0.9f, 1), 2);
        draw_rect(Rect2(48, -4, 20, 14), Color(0.8f, 0.2f, 0.3f));
        draw_rect(Rect2(74, -4, 20, 14), Color(0.9f, 0.9f, 0.9f), false, 1);
        draw_circle({112, 3}, 7, Color(0.35f, 0.72f, 1, 0.5f));
        // Same centre and radius as the half-transparent circle before it; this opaque one has to
        // come second to lie on top.
        draw_circle({112, 3}, 7, Color(0.35f, 0.72f, 1), false, 1);
        draw_arc({140, 3}, 8, -1.57f, 1.57f, 12, Color(1, 0.5f, 0.2f), 2);
        // One colour for each corner, in the same order as the points.
        draw_polygon({{160, -4}, {180, -4}, {186, 10}, {154, 10}},
                     {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)});
        draw_colored_polygon({{196, 10}, {204, -5}, {212, 10}}, Color(0.7f, 0.4f, 1));
        draw_polyline({{220, 10}, {228, -4}, {236, 10}, {244, -4}}, Color(0.6f, 1, 0.6f), 1);
    }
};

struct Texts : Node2D {
    void _draw() override {
        float y = 0;
        for (int size : {6, 8, 10, 12, 16, 24}) {
            draw_string({0, y}, "Quorvane " + std::to_string(size), size, Color(0.95f, 0.95f, 0.9f));
            // Advancing by the measured line height keeps the sizes from overlapping whatever font
            // is installed.
            y += Font::line_height(size) + 1;
        }
        draw_string({150, 0}, "Bold 10", 10, Color(1, 0.84f, 0.48f), true);
        draw_string({150, 14}, "Gold 8  -  Relics 2", 8, Color(0.95f, 0.84f, 0.48f));
        // The dark copy goes first, one pixel right and down of the white one; in the other order
        // it would cover the text.
        draw_string({151, 29}, "Shadowed", 12, Color(0, 0, 0, 0.9f));
        draw_string({150, 28}, "Shadowed", 12, colors::white);
    }
};

}  // namespace

void build_demo_scene(SceneTree& tree) {
    Node* root = tree.root();
    auto* world = root->add_child_new<Node2D>("World");

    // Floor: 30 x 17 tiles around the camera.
    TextureRef tiles[2] = {floor_tile(0), floor_tile(3)};
    auto* floor = world->add_child_new<Node2D>("Floor");
    // Set on the holder alone, to keep the tiles beneath the figures and shapes that are added to
    // the world later.
    floor->z_index = -10;
    for (int ty = 0; ty < 17; ++ty)
        for (int tx = 0; tx < 30; ++tx) {
            auto* s = floor->add_child_new<Sprite2D>();
            // The comparison serves as the index: true picks tiles[1]. In row 0 that is tx = 0, 7,
            // 14, 21 and 28, and each row down moves the pattern two tiles to the right.
            s->set_texture(tiles[(tx * 3 + ty) % 7 == 0]);
            // Uncentred, so a position is the tile's top left corner and the grid starts exactly
            // at (0, 0).
            s->set_centered(false);
            s->position = {float(tx * 16), float(ty * 16)};
        }

    auto* cam = world->add_child_new<Camera2D>("Camera");
    // The middle of the 480 x 272 pixel floor. A view 270 high then shows y from 1 to 271, with no
    // gap at the edges.
    cam->position = {240, 136};

    // Sprites: plain, tinted, self-tinted parent with a child, brightened, flashing.
    Color body(0.3f, 0.5f, 0.85f);
    struct Spot {
        Vec2 at;
        Color modulate, self;
        bool flash;
    };
    // Fields are filled by position: place, modulate, self modulate, flash. The last entry is a
    // half-transparent figure, and the 1.8 entry goes above 1 on purpose to brighten.
    const Spot spots[] = {
        {{40, 40}, {1, 1, 1, 1}, {1, 1, 1, 1}, false},
        {{64, 40}, {1, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, false},
        {{88, 40}, {1, 1, 1, 1}, {0.4f, 1, 0.4f, 1}, false},
        {{112, 40}, {1.8f, 1.8f, 1.8f, 1}, {1, 1, 1, 1}, false},
        {{136, 40}, {1, 1, 1, 1}, {1, 1, 1, 1}, true},
        {{160, 40}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, false},
    };
    for (const Spot& sp : spots) {
        auto* s = world->add_child_new<Sprite2D>();
        s->set_texture(figure(0, body));
        s->position = sp.at;
        s->modulate = sp.modulate;
        s->self_modulate = sp.self;
        s->set_shader_parameter("active", sp.flash);
        // A small marker child shows whether the tint reaches the subtree.
        auto* dot = s->add_child_new<Polygon2D>();
        // In the sprite's own space, two pixels below the centred 16 pixel figure, which ends at y
        // = 8.
        dot->set_polygon({{-2, 10}, {2, 10}, {2, 12}, {-2, 12}});
        dot->set_color(Color(1, 1, 0.2f));
    }

    // A mirrored subtree: the same figure and a pointer, flipped by a negative scale.
    auto* mirror = world->add_child_new<Node2D>("Mirror");
    mirror->position = {200, 40};
    // Local x = 8 to 16 of the pointer lands at world x = 192 down to 184, left of the figure.
    mirror->scale = {-1, 1};
    auto* mfig = mirror->add_child_new<Sprite2D>();
    mfig->set_texture(figure(0, Color(0.85f, 0.4f, 0.3f)));
    auto* pointer = mirror->add_child_new<Line2D>();
    pointer->set_points({{8, -4}, {16, -4}, {13, -7}});
    pointer->set_width(1);
    pointer->set_default_color(Color(1, 0.8f, 0.3f));

    // A frame animation, stopped at a known frame.
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("walk");
    frames->set_animation_speed("walk", 8);
    for (int i = 0; i < 4; ++i) frames->add_frame("walk", figure(i, Color(0.4f, 0.75f, 0.4f)));
    for (int k = 0; k < 3; ++k) {
        auto* anim = world->add_child_new<AnimatedSprite2D>();
        anim->set_sprite_frames(frames);
        anim->position = {236.0f + 20.0f * float(k), 40};
        anim->play("walk");
        // At 8 frames a second a frame lasts 0.125 s. Advancing 0, 0.126 and 0.252 s lands just
        // past each boundary, so the three copies show frames 0, 1 and 2 without hanging on
        // rounding.
        anim->advance(0.126 * k);
    }

    // Primitives and a loot ring.
    auto* prims = world->add_child_new<Primitives>();
    prims->position = {24, 80};
    auto* ring = world->add_child_new<Line2D>();
    std::vector<Vec2> pts;
    // 25 points, 15 degrees apart; the last repeats the first to close the ring.
    for (int i = 0; i <= 24; ++i) pts.push_back(Vec2::from_angle(6.2831853f * float(i) / 24.0f) * 13.0f);
    ring->set_points(pts);
    ring->set_width(1.5f);
    ring->set_default_color(Color(0.68f, 0.92f, 0.74f, 0.72f));
    ring->position = {300, 84};

    // Particles, stepped to a fixed moment.
    auto* sparks = world->add_child_new<CPUParticles2D>();
    sparks->position = {360, 84};
    sparks->amount = 24;
    sparks->lifetime = 0.8;
    sparks->spread = 180;
    sparks->initial_velocity_min = 20;
    sparks->initial_velocity_max = 40;
    sparks->gravity = {0, 30};
    sparks->scale_amount = 2;
    sparks->color_ramp = {{0.0f, Color(1, 0.9f, 0.4f)}, {1.0f, Color(1, 0.3f, 0.1f, 0)}};
    sparks->random_seed = 7;
    // Half a second in all, short of the 0.8 s lifetime, so no particle has aged out yet. The
    // settings above must be in place before the first step.
    for (int i = 0; i < 30; ++i) sparks->step(1.0 / 60.0);

    // The dark corner: a darkness over the world with two lights.
    auto* dark = world->add_child_new<CanvasModulate>();
    dark->color = Color(0.55f, 0.55f, 0.7f);
    auto* torch = world->add_child_new<PointLight2D>();
    torch->position = {120, 190};
    torch->color = Color(1, 0.75f, 0.45f);
    torch->energy = 1.2f;
    torch->range = 56;
    auto* cold = world->add_child_new<PointLight2D>();
    cold->position = {380, 200};
    cold->color = Color(0.5f, 0.7f, 1);
    cold->range = 40;
    // Stands exactly on the torch, where its light is centred.
    auto* lit = world->add_child_new<Sprite2D>();
    lit->set_texture(figure(1, body));
    lit->position = {120, 190};

    // Screen-space text on a layer above the world (not darkened).
    auto* hud = root->add_child_new<CanvasLayer>("Hud");
    hud->layer = 10;
    auto* texts = hud->add_child_new<Texts>();
    texts->position = {250, 130};
    auto* bar = hud->add_child_new<Polygon2D>();
    bar->set_polygon({{13, 258}, {77, 258}, {77, 261}, {13, 261}});
    bar->set_color(Color(0.48f, 0.88f, 1.0f));
}

}  // namespace demo
