// Sections: texture cache - glyph atlas and text - the light pass in our own loops - executing a
// draw list - captures.
#include "sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/os/View.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlFontsInternal.h"
#include "sdl/SoftLightPass.h"

namespace eng {

namespace {
// Side of the square glyph texture in pixels; draw_text also divides by it to get texture
// coordinates.
constexpr int kAtlasSize = 1024;
// Ten seconds at 60 frames a second.
constexpr uint64_t kTextureKeepFrames = 600;

// Uploads an image as a new SDL texture that the caller must destroy, or gives null when SDL
// cannot make one. The silhouette variant turns every pixel white and keeps its alpha, so the
// vertex colour alone decides the colour of the shape.
SDL_Texture* make_texture(SDL_Renderer* r, const Image& img, bool silhouette) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
    if (!t) return nullptr;
    if (silhouette) {
        // The recolouring works on a copy, because the image itself is also the source of the
        // normal texture.
        std::vector<uint8_t> px(img.data(), img.data() + size_t(img.width()) * size_t(img.height()) * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
        SDL_UpdateTexture(t, nullptr, px.data(), img.width() * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
    }
    // Nearest sampling keeps pixel edges hard when a picture is enlarged.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r = nullptr;
    // True when the SDL renderer was made by offscreen and is destroyed with this object; a
    // window's renderer is borrowed and must outlive it.
    bool owned = false;
    SDL_Surface* surface = nullptr;  // off-screen target
    uint64_t frame = 0;

    // --- texture cache ---
    struct Entry {
        SDL_Texture* tex = nullptr;
        SDL_Texture* flash = nullptr;
        uint32_t version = 0;
        uint64_t used = 0;
    };
    std::unordered_map<uint64_t, Entry> textures;

    // --- glyph atlas ---
    struct Glyph {
        SDL_Rect rect{};
        // False marks a glyph that could not be rendered or does not fit the atlas; the entry is
        // kept, so later draws do not try it again.
        bool ok = false;
    };
    SDL_Texture* atlas = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;
    // The atlas is filled in rows: the next free x, the top of the current row, and the height of
    // its tallest glyph so far.
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;

    SDL_Texture* light_rt = nullptr;
    Vec2i light_size{};
    // The light pass in our own loops, where the frame is drawn in memory we can reach.
    bool own_lights = true;
    SoftLightPass soft;
    SdlRenderer::LightPasses passes;

    std::vector<SDL_Vertex> sv;
    // Working vertices for one text run or one light. Both refill it, so nothing in it lasts past
    // the draw call it was filled for.
    std::vector<SDL_Vertex> scratch;

    // Textures go before the renderer that made them, and the renderer before the surface it draws
    // into.
    ~Impl() {
        for (auto& [id, e] : textures) {
            if (e.tex) SDL_DestroyTexture(e.tex);
            if (e.flash) SDL_DestroyTexture(e.flash);
        }
        if (atlas) SDL_DestroyTexture(atlas);
        if (light_rt) SDL_DestroyTexture(light_rt);
        if (owned && r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }

    SDL_Texture* texture_for(const Texture* t, bool flash) {
        if (!t || t->get_width() <= 0 || t->get_height() <= 0) return nullptr;
        Entry& e = textures[t->id()];
        // A changed version drops both uploads. The normal one is made again at once and the
        // silhouette when next needed.
        if (e.version != t->version()) {
            if (e.tex) SDL_DestroyTexture(e.tex);
            if (e.flash) SDL_DestroyTexture(e.flash);
            e.tex = make_texture(r, t->image(), false);
            e.flash = nullptr;
            e.version = t->version();
        }
        if (flash && !e.flash) e.flash = make_texture(r, t->image(), true);
        e.used = frame;
        return flash ? e.flash : e.tex;
    }

    // Textures not drawn for a while (most likely freed) give back their memory.
    void sweep_textures() {
        if (frame % 120 != 0) return;
        for (auto it = textures.begin(); it != textures.end();) {
            // The check runs every 120 frames, so a texture can stay somewhat longer than the
            // limit: one last drawn in frame 1 is 599 frames old at frame 600 and stays, then goes
            // at frame 720. The sweep follows the drawing, so what the frame has just used has age
            // 0.
            if (frame - it->second.used > kTextureKeepFrames) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                if (it->second.flash) SDL_DestroyTexture(it->second.flash);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    const Glyph& glyph(TTF_Font* face, int px, bool bold, uint32_t cp) {
        // Packs the glyph's identity without overlap: the code point in the low 32 bits, bold in
        // bit 32, the pixel size above it. The same letter at two sizes is two entries.
        uint64_t key = uint64_t(px) << 33 | uint64_t(bold) << 32 | cp;
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        if (!atlas) {
            atlas = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
            if (atlas) {
                SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
                SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
            }
        }
        // Rendered in white, so one cached glyph serves text of any colour through the vertex
        // colour.
        SDL_Surface* s = atlas ? TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
        if (s) {
            // The atlas takes RGBA bytes, and the font library's surface may have another order.
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (c && c->w > 0 && c->h > 0 && c->w <= kAtlasSize && c->h <= kAtlasSize) {
                // A glyph that would cross the right edge starts a new row: at x = 1010 a 20 pixel
                // wide one would end at 1030, past 1024. The new row lies one pixel below the
                // tallest glyph of the old one.
                if (shelf_x + c->w > kAtlasSize) {
                    shelf_x = 0;
                    shelf_y += shelf_h + 1;
                    shelf_h = 0;
                }
                if (shelf_y + c->h > kAtlasSize) {  // full: start again (rare: many sizes at once)
                    glyphs.clear();
                    shelf_x = shelf_y = shelf_h = 0;
                }
                g.rect = {shelf_x, shelf_y, c->w, c->h};
                SDL_UpdateTexture(atlas, &g.rect, c->pixels, c->pitch);
                // One empty pixel between neighbours keeps a glyph's edge from picking up the next
                // one.
                shelf_x += c->w + 1;
                shelf_h = std::max(shelf_h, c->h);
                g.ok = true;
            }
            if (c) SDL_FreeSurface(c);
        }
        // The reference survives later insertions, but not the clearing of the map when the atlas
        // is full, so callers must read it before asking for another glyph.
        return glyphs.emplace(key, g).first->second;
    }

    // Lays text out with the face at its logical size and draws it with the face at the device
    // size. Advances and kerning therefore keep the same proportions at every scale, while the
    // letters stay sharp. The op's position is already in device pixels; only pen and line offsets
    // are scaled.
    void draw_text(const DrawList& list, const DrawOp& op) {
        std::string_view text(list.text.data() + op.first, op.count);
        int size = Font::clamp_size(op.font_size);
        TTF_Font* logical = sdlfont::face(size, op.bold);
        float scale = op.pixel_scale > 0.0f ? op.pixel_scale : 1.0f;
        // Size 12 at scale 3 asks for a 36 pixel face; the lower limit of 1 covers scales that
        // would round to nothing.
        int px = std::max(1, int(std::lround(float(size) * scale)));
        TTF_Font* dev = sdlfont::face(px, op.bold);
        if (!logical || !dev) return;
        float skip = float(TTF_FontLineSkip(logical)) * scale;
        // The larger face's ascent is rarely an exact multiple of the logical one. If the logical
        // ascent scales to 36 and the device face has 34, glyphs move down by 2 so that the
        // baseline stays where the layout puts it.
        int baseline_fix = int(std::lround(float(TTF_FontAscent(logical)) * scale)) - TTF_FontAscent(dev);
        float x0 = std::round(op.pos.x), y0 = std::round(op.pos.y);
        SDL_Color col{Uint8(std::lround(op.color.r * 255)), Uint8(std::lround(op.color.g * 255)),
                      Uint8(std::lround(op.color.b * 255)), Uint8(std::lround(op.color.a * 255))};
        scratch.clear();
        int pen = 0, line = 0;
        uint32_t prev = 0;
        for (size_t i = 0; i < text.size();) {
            uint32_t cp = sdlfont::next_codepoint(text, i);
            if (cp == '\n') {
                ++line;
                pen = 0;
                // Kerning applies between neighbours on one line, so the first glyph after a break
                // has no predecessor.
                prev = 0;
                continue;
            }
            int adv = 0;
            // A glyph without metrics takes no width and does not stop the rest of the text.
            if (TTF_GlyphMetrics32(logical, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
            if (prev) pen += TTF_GetFontKerningSizeGlyphs32(logical, prev, cp);
            prev = cp;
            // A space moves the pen below but needs no atlas room and no quad.
            if (cp != ' ') {
                const Glyph& g = glyph(dev, px, op.bold, cp);
                if (g.ok) {
                    // Rounded to whole pixels, so that nearest sampling copies the glyph's pixels
                    // one to one.
                    float x = x0 + std::round(float(pen) * scale);
                    float y = y0 + std::round(float(line) * skip) + float(baseline_fix);
                    float w = float(g.rect.w), h = float(g.rect.h);
                    float u0 = float(g.rect.x) / kAtlasSize, v0 = float(g.rect.y) / kAtlasSize;
                    float u1 = float(g.rect.x + g.rect.w) / kAtlasSize, v1 = float(g.rect.y + g.rect.h) / kAtlasSize;
                    SDL_Vertex a{{x, y}, col, {u0, v0}}, b{{x + w, y}, col, {u1, v0}};
                    SDL_Vertex c{{x + w, y + h}, col, {u1, v1}}, d{{x, y + h}, col, {u0, v1}};
                    // Two triangles that share the diagonal from a to c; the draw call below uses
                    // no index list.
                    scratch.insert(scratch.end(), {a, b, c, a, c, d});
                }
            }
            pen += adv;
        }
        if (!scratch.empty() && atlas) {
            SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
            // The whole run goes out in one call, since its glyphs share the atlas.
            SDL_RenderGeometry(r, atlas, scratch.data(), int(scratch.size()), nullptr, 0);
        }
    }

    // The clip SDL holds now: an index into the list's clips, -1 for the whole picture, -2 for
    // unknown, which makes the next use_clip set it again.
    int current_clip = -2;
    void set_clip(const DrawList& list, int index = -1) {
        current_clip = index;
        // An index outside the list, -1 included, means the whole picture.
        const Rect2& c = index >= 0 && size_t(index) < list.clips.size() ? list.clips[size_t(index)] : list.picture;
        SDL_Rect clip{int(c.position.x), int(c.position.y), int(c.size.x), int(c.size.y)};
        // An empty clip is passed as a zero rectangle, because passing null would turn clipping
        // off and draw everywhere.
        if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, 0, 0};
        SDL_RenderSetClipRect(r, &clip);
    }
    // False when the op's clip leaves nothing to draw.
    bool use_clip(const DrawList& list, int index) {
        // SDL is called only when the clip changes, as neighbouring ops often share one.
        if (index != current_clip) set_clip(list, index);
        if (index < 0 || size_t(index) >= list.clips.size()) return true;
        return list.clips[size_t(index)].has_area();
    }

    // --- the light pass in our own loops ---
    // The surface the frame is drawn into, when it is memory we may touch: the off-screen surface,
    // or the window's surface under SDL's software renderer. Null for a GPU renderer.
    SDL_Surface* memory_surface() const {
        if (surface) return surface;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
        SDL_Window* win = SDL_RenderGetWindow(r);
        SDL_Surface* s = win ? SDL_GetWindowSurface(win) : nullptr;
        int w = 0, h = 0;
        // The window surface counts only when its size equals the renderer's output; otherwise
        // null sends the lights through SDL.
        if (!s || SDL_GetRendererOutputSize(r, &w, &h) != 0 || s->w != w || s->h != h) return nullptr;
        return s;
    }
    // True when the target is a 32-bit surface with whole bytes per channel; fills its layout.
    bool memory_target(SoftLightPass::Layout& layout) const {
        SDL_Surface* s = memory_surface();
        if (!s || !s->format || s->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(s->format->format)) return false;
        const SDL_PixelFormat& f = *s->format;
        // A loss means a channel has fewer than 8 bits, and a shift that is no multiple of 8 means
        // it does not fill one byte. Either would break loops that work byte by byte.
        if (f.Rloss || f.Gloss || f.Bloss || f.Rshift % 8 || f.Gshift % 8 || f.Bshift % 8) return false;
        // Byte indices in memory (the shifts are of a native 32-bit word).
        auto byte_of = [](int shift) {
            return uint8_t(SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8);
        };
        layout.r = byte_of(f.Rshift);
        layout.g = byte_of(f.Gshift);
        layout.b = byte_of(f.Bshift);
        // The byte indices 0 to 3 add up to 6, so the remaining one follows from the other three:
        // with r = 2, g = 1 and b = 0 it is 3.
        layout.fourth = uint8_t(6 - layout.r - layout.g - layout.b);
        layout.alpha = f.Amask != 0;
        if (layout.alpha && (f.Aloss || f.Ashift % 8 || byte_of(f.Ashift) != layout.fourth)) return false;
        return true;
    }
    // True when every light of the pass that opens at ops[begin] can be drawn by our loops.
    bool soft_can_draw(const DrawList& list, size_t begin) const {
        for (size_t i = begin + 1; i < list.ops.size(); ++i) {
            const DrawOp& op = list.ops[i];
            if (op.kind == DrawOp::Kind::LightsEnd) return true;
            if (op.kind != DrawOp::Kind::Light) return false;
            if (!op.texture || op.flash || op.blend != BlendMode::Add) return false;
            if (op.first + op.count > list.vertices.size()) return false;
            if (!SoftLightPass::can_draw(list.vertices.data() + op.first, op.count)) return false;
        }
        return false;
    }
    // Multiplies what is drawn so far by the light buffer, inside the picture.
    void apply_soft_lights(const DrawList& list) {
        SDL_RenderFlush(r);  // the queued drawing lands in the surface first
        SDL_Surface* s = memory_surface();
        if (!s) return;
        int clip[4] = {int(list.picture.position.x), int(list.picture.position.y), int(list.picture.size.x),
                       int(list.picture.size.y)};
        // Only some surfaces need locking before their pixels are touched. If the lock fails, the
        // frame stays unlit.
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
        soft.apply(static_cast<uint8_t*>(s->pixels), s->pitch, {s->w, s->h}, {clip[0], clip[1]}, clip);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }

    // Draws one whole frame. The target is cleared to black, the picture's rectangle gets the
    // list's background colour, and the ops follow, so whatever lies outside the picture stays as
    // black bars.
    void render(const DrawList& list) {
        ++frame;
        passes = {};
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const Color& bg = list.clear_color;
        // Clamped because a channel outside 0..1 does not fit in a byte; 1.2 becomes 255 and 0.5
        // becomes 128.
        SDL_SetRenderDrawColor(r, Uint8(std::lround(std::clamp(bg.r, 0.f, 1.f) * 255)),
                               Uint8(std::lround(std::clamp(bg.g, 0.f, 1.f) * 255)),
                               Uint8(std::lround(std::clamp(bg.b, 0.f, 1.f) * 255)), 255);
        SDL_FRect pic{list.picture.position.x, list.picture.position.y, list.picture.size.x, list.picture.size.y};
        SDL_RenderFillRectF(r, &pic);
        draw_ops(list, true);
        if (!surface) SDL_RenderPresent(r);
        else SDL_RenderFlush(r);
        sweep_textures();
    }

    // --- recording a cached group ---
    // Into a target texture cleared to transparent: the drawing blends into it as into the frame,
    // so each pixel ends up with its colour times its coverage; read back and divided by that
    // coverage, it is a picture of straight alpha that any renderer draws as it draws a sprite.
    Image record(const DrawList& list) {
        const Vec2i size = list.output_size;
        // An empty image tells the caller that no picture could be recorded; the failures below
        // end the same way.
        if (size.x <= 0 || size.y <= 0 || !SDL_RenderTargetSupported(r)) return {};
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        if (!target) return {};
        Image img;
        if (SDL_SetRenderTarget(r, target) == 0) {
            SDL_RenderSetClipRect(r, nullptr);
            // Without blending, the transparent colour replaces what the new texture holds, and
            // its content is undefined until then.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
            SDL_RenderClear(r);
            draw_ops(list, false);
            SDL_RenderSetClipRect(r, nullptr);
            img = Image(size.x, size.y);
            // Read while the texture is still the target; after the switch back below, SDL would
            // read the frame instead.
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), size.x * 4) != 0) img = Image();
        }
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(target);
        uint8_t* p = img.data();
        for (size_t i = 0, n = size_t(img.width()) * size_t(img.height()) * 4; i < n; i += 4) {
            unsigned a = p[i + 3];
            // At alpha 255 the division changes nothing, and at 0 there is no colour to recover
            // and it would divide by zero.
            if (a == 0 || a == 255) continue;
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // limit catches colours that blending rounded to slightly above their alpha, where the
            // result would pass 255.
            for (int c = 0; c < 3; ++c) p[i + c] = uint8_t(std::min(255u, (p[i + c] * 255u + a / 2) / a));
        }
        return img;
    }

    // Executes the list's operations on the current target; `lights` off skips the light pass.
    void draw_ops(const DrawList& list, bool lights) {
        SDL_FRect pic{list.picture.position.x, list.picture.position.y, list.picture.size.x, list.picture.size.y};
        set_clip(list);

        // Converted once for the whole list, so an op can point at its vertices by its first
        // index.
        sv.resize(list.vertices.size());
        for (size_t i = 0; i < list.vertices.size(); ++i) {
            const DrawVertex& v = list.vertices[i];
            sv[i] = SDL_Vertex{{v.pos.x, v.pos.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}};
        }
        bool in_lights = false, soft_lights = false;
        for (size_t i = 0; i < list.ops.size(); ++i) {
            const DrawOp& op = list.ops[i];
            switch (op.kind) {
                case DrawOp::Kind::Geometry:
                case DrawOp::Kind::Light: {
                    if (op.kind == DrawOp::Kind::Light && !in_lights) break;
                    if (op.kind == DrawOp::Kind::Light && soft_lights) {
                        // Takes the list's own vertices and the engine's image; nothing is
                        // uploaded to SDL for these lights.
                        if (op.texture) soft.add(list.vertices.data() + op.first, op.count, op.texture->image(), list.picture.position);
                        break;
                    }
                    // The clip applies to geometry only; lights go into a buffer of their own.
                    if (op.kind == DrawOp::Kind::Geometry && !use_clip(list, op.clip)) break;
                    SDL_Texture* tex = texture_for(op.texture, op.flash);
                    // An op whose texture could not be uploaded is skipped; drawn without it, it
                    // would be a plain coloured shape.
                    if (op.texture && !tex) break;
                    SDL_BlendMode bm = op.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                    // SDL takes the blend mode from the texture when there is one and from the
                    // renderer otherwise, so both are set. The same texture may be drawn with
                    // another mode by the next op.
                    if (tex) SDL_SetTextureBlendMode(tex, bm);
                    SDL_SetRenderDrawBlendMode(r, bm);
                    const SDL_Vertex* verts = sv.data() + op.first;
                    if (op.kind == DrawOp::Kind::Light) {
                        // The light texture covers only the picture, so its corner is the origin:
                        // with the picture at (40, 20), a vertex at (100, 50) moves to (60, 30).
                        // The copy leaves sv as it was.
                        scratch.assign(verts, verts + op.count);
                        for (auto& v : scratch) {
                            v.position.x -= list.picture.position.x;
                            v.position.y -= list.picture.position.y;
                        }
                        verts = scratch.data();
                    }
                    SDL_RenderGeometry(r, tex, verts, int(op.count), nullptr, 0);
                    break;
                }
                case DrawOp::Kind::Text:
                    if (!in_lights && use_clip(list, op.clip)) draw_text(list, op);
                    break;
                case DrawOp::Kind::LightsBegin: {
                    if (!lights) break;
                    Vec2i need{int(list.picture.size.x), int(list.picture.size.y)};
                    // The op's colour is the light present before any lamp is added. At 0.25 the
                    // buffer starts at 64, and a pixel of 200 without further light ends up near
                    // 50.
                    const Color& d = op.color;
                    Uint8 dr = Uint8(std::lround(std::clamp(d.r, 0.f, 1.f) * 255));
                    Uint8 dg = Uint8(std::lround(std::clamp(d.g, 0.f, 1.f) * 255));
                    Uint8 db = Uint8(std::lround(std::clamp(d.b, 0.f, 1.f) * 255));
                    SoftLightPass::Layout layout;
                    // memory_target fills the layout that soft.begin needs, so it has to come
                    // first.
                    if (own_lights && memory_target(layout) && soft_can_draw(list, i)) {
                        soft.begin(need, dr, dg, db, layout);
                        in_lights = soft_lights = true;
                        ++passes.own;
                        break;
                    }
                    // The light texture is kept between frames and made again only when the
                    // picture's size changes.
                    if (!light_rt || light_size.x != need.x || light_size.y != need.y) {
                        if (light_rt) SDL_DestroyTexture(light_rt);
                        light_rt = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, need.x, need.y);
                        light_size = need;
                    }
                    // On failure in_lights stays false, so the pass's lights and its end are
                    // skipped and the picture appears unlit.
                    if (!light_rt || SDL_SetRenderTarget(r, light_rt) != 0) break;
                    in_lights = true;
                    ++passes.sdl;
                    SDL_RenderSetClipRect(r, nullptr);
                    // The clip was changed behind set_clip's back, so the remembered index no
                    // longer holds.
                    current_clip = -2;
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(r, dr, dg, db, 255);
                    SDL_RenderClear(r);
                    break;
                }
                case DrawOp::Kind::LightsEnd: {
                    if (!in_lights) break;
                    in_lights = false;
                    if (soft_lights) {
                        soft_lights = false;
                        apply_soft_lights(list);
                        break;
                    }
                    // Back to the frame first; the copy below then multiplies what is already
                    // there by the light texture, inside the picture.
                    SDL_SetRenderTarget(r, nullptr);
                    set_clip(list);
                    SDL_SetTextureBlendMode(light_rt, SDL_BLENDMODE_MOD);
                    SDL_RenderCopyF(r, light_rt, nullptr, &pic);
                    break;
                }
            }
        }
        // A list that ends within a pass must not leave later drawing aimed at the light texture.
        if (in_lights) SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

// Wraps a renderer that belongs to the window. `owned` stays false, so destroying the result frees
// its textures but not the SDL renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::for_window(void* sdl_renderer) {
    if (!sdl_renderer) return nullptr;
    install_sdl_fonts();
    auto impl = std::make_unique<Impl>();
    impl->r = static_cast<SDL_Renderer*>(sdl_renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(Vec2i size) {
    install_sdl_fonts();
    auto impl = std::make_unique<Impl>();
    // Sizes below 1 are raised to 1. The surface's RGBA byte order is the one read_pixels copies
    // straight into an image.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        log_error("Off-screen surface failed: %s", SDL_GetError());
        return nullptr;
    }
    impl->r = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->r) {
        log_error("Software renderer failed: %s", SDL_GetError());
        // The Impl's destructor frees the surface on this path.
        return nullptr;
    }
    impl->owned = true;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

Vec2i SdlRenderer::output_size() const {
    if (impl_->surface) return {impl_->surface->w, impl_->surface->h};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->r, &w, &h);
    return {w, h};
}

void SdlRenderer::render(const DrawList& list) { impl_->render(list); }

Image SdlRenderer::record(const DrawList& list) { return impl_->record(list); }

// Only a preference: a frame whose target or lights our loops cannot handle still goes through
// SDL, and last_light_passes tells which way was taken.
void SdlRenderer::set_own_light_pass(bool on) { impl_->own_lights = on; }

SdlRenderer::LightPasses SdlRenderer::last_light_passes() const { return impl_->passes; }

Image SdlRenderer::read_pixels() const {
    SDL_Surface* s = impl_->surface;
    if (!s) {  // a window: what its renderer reads back (SDL's software renderer keeps the frame)
        Vec2i size = output_size();
        if (size.x <= 0 || size.y <= 0) return {};
        Image img(size.x, size.y);
        if (SDL_RenderReadPixels(impl_->r, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), size.x * 4) != 0) return {};
        return img;
    }
    SDL_RenderFlush(impl_->r);
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4,
                    img.data() + size_t(y) * size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    return img;
}

// Draws the scene once into a memory surface, without a window. The scale is held to 1..8, and an
// empty image means that no renderer could be made.
Image capture_frame(const SceneTree& tree, int scale) {
    scale = std::clamp(scale, 1, 8);
    auto r = SdlRenderer::offscreen({kLogicalWidth * scale, kLogicalHeight * scale});
    if (!r) return {};
    Canvas canvas;
    canvas.render(tree, *r);
    return r->read_pixels();
}

bool capture_frame_png(const SceneTree& tree, int scale, const std::string& file_path) {
    Image img = capture_frame(tree, scale);
    return !img.empty() && img.save_png(file_path);
}

}  // namespace eng

// --- the window's renderer ---
#include "sdl/SdlPlatform.h"

namespace eng {

Renderer* SdlPlatform::renderer() {
    // Gives null until open_window has succeeded in making an SDL renderer, and tries again on
    // each call. After close_window the next window gets a new canvas renderer.
    if (!canvas_renderer_ && native_renderer()) canvas_renderer_ = SdlRenderer::for_window(native_renderer());
    return canvas_renderer_.get();
}

// The size in window coordinates, which is smaller than drawable_size on high-density displays;
// {0, 0} without a window.
Vec2i SdlPlatform::window_size() const {
    int w = 0, h = 0;
    if (auto* win = static_cast<SDL_Window*>(native_window())) SDL_GetWindowSize(win, &w, &h);
    return {w, h};
}

}  // namespace eng
