/*
 * Finds the font files, opens them through SDL_ttf on demand and measures text with them for Font.
 * A single shared backend does the work: its first open() starts SDL_ttf and locates both files,
 * and face() then caches one handle per size and weight. Both install_sdl_fonts() and
 * sdlfont::face() go through open() first, so either may be called first.
 */
#include "sdl/SdlFonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "sdl/SdlFontsInternal.h"

namespace eng {

namespace {

constexpr const char* kFamily = "DejaVu Sans";

#ifdef __EMSCRIPTEN__
// The page packs the two faces at fixed paths (cmake/Web.cmake).
std::string find_face(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }
#else
// Asks fontconfig for the face and checks that it really is the family asked for
// (fontconfig substitutes another font rather than failing).
std::string find_face(bool bold) {
    if (!FcInit()) return {};
    std::string pattern_text = std::string(kFamily) + (bold ? ":style=Bold" : ":style=Book");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text.c_str()));
    if (!pat) return {};
    // FcFontMatch expects a pattern that has been through both substitutions, so they must come
    // before it.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    std::string file;
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        int weight = 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            std::string fam = reinterpret_cast<const char*>(family);
            // Weight matters only for bold: it starts at 0, so a match that reports none is
            // refused as bold. The path is copied into a string because it belongs to the match,
            // which is destroyed below.
            if (fam == kFamily && (!bold || weight >= FC_WEIGHT_BOLD))
                file = reinterpret_cast<const char*>(path);
            else
                log_error("[Font] fontconfig offered '%s' for %s%s", fam.c_str(), kFamily, bold ? " Bold" : "");
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}
#endif

class SdlFontBackend : public FontBackend {
public:
    bool open() {
        // The first result is final: after a failure later calls return false at once, without
        // searching or logging again.
        if (tried_) return ok_;
        tried_ = true;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            log_error("[Font] SDL_ttf did not start: %s", TTF_GetError());
            return false;
        }
        files_[0] = find_face(false);
        files_[1] = find_face(true);
        if (files_[0].empty()) {
            log_error("[Font] %s was not found: install fonts-dejavu-core", kFamily);
            return false;
        }
        // Without a bold file, bold text uses the regular one.
        if (files_[1].empty()) files_[1] = files_[0];
        // Opens one small face as a trial, so a file that was found but cannot be loaded counts as
        // failure.
        ok_ = face(8, false) != nullptr;
        return ok_;
    }

    TTF_Font* face(int px, bool bold) {
        px = px < 1 ? 1 : px > 256 ? 256 : px;
        // Size and weight share one key: 8 px regular is 16, 8 px bold is 17.
        int key = px * 2 + (bold ? 1 : 0);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second.get();
        const std::string& file = files_[bold ? 1 : 0];
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
        if (!f && !file.empty()) log_error("[Font] cannot open %s: %s", file.c_str(), TTF_GetError());
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
            TTF_SetFontKerning(f, 1);
        }
        // A null handle is cached too, so a failing size is tried and logged once. The map lives
        // in a static object and may be destroyed after SDL_ttf has shut down, when closing a font
        // is no longer valid; hence the check in the deleter.
        faces_.emplace(key, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>(f, [](TTF_Font* p) {
                           if (p && TTF_WasInit()) TTF_CloseFont(p);
                       }));
        return f;
    }

    float line_width(std::string_view line, int size, bool bold) override {
        TTF_Font* f = face(size, bold);
        if (!f) return 0.0f;
        int pen = 0;
        uint32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            uint32_t cp = sdlfont::next_codepoint(line, i);
            if (cp == '\n') break;
            int adv = 0;
            // A glyph without metrics adds no width but still becomes the previous one for
            // kerning.
            if (TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
            if (prev) pen += TTF_GetFontKerningSizeGlyphs32(f, prev, cp);
            pen += adv;
            prev = cp;
        }
        return float(pen);
    }
    float line_height(int size, bool bold) override {
        TTF_Font* f = face(size, bold);
        return f ? float(TTF_FontLineSkip(f)) : float(size);
    }
    float ascent(int size, bool bold) override {
        TTF_Font* f = face(size, bold);
        return f ? float(TTF_FontAscent(f)) : float(size);
    }

private:
    bool tried_ = false, ok_ = false;
    std::string files_[2];
    std::map<int, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>> faces_;
};

SdlFontBackend& backend() {
    static SdlFontBackend b;
    return b;
}

}  // namespace

namespace sdlfont {

TTF_Font* face(int pixel_size, bool bold) { return backend().open() ? backend().face(pixel_size, bold) : nullptr; }

// Decodes one UTF-8 character and moves i past it; i must be below s.size(). The bytes C3 A9 give
// 3 from the lead byte, then 3 << 6 | 0x29 = 0xE9. A stray continuation byte gives U+FFFD.
uint32_t next_codepoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a broken sequence
        // does not swallow the character after it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace sdlfont

bool install_sdl_fonts() {
    if (!backend().open()) return false;
    Font::set_backend(&backend());
    return true;
}

}  // namespace eng
