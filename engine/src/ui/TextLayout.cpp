/*
 * Splits text into lines no wider than a given width, as far as whole characters allow. Newlines
 * are handled first, then each paragraph is filled greedily, word by word, with the font's
 * measurements deciding when a line is full.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Font.h"

namespace eng {

namespace {
// Steps over continuation bytes, those of the form 10xxxxxx, so a cut never falls inside a
// character.
size_t utf8_next(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

void wrap_paragraph(std::string_view para, float width, int size, bool bold, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word =
            para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        i = sp == std::string_view::npos ? para.size() : sp + 1;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line accepts any word, however wide; the loop below then breaks it. This also
        // drops spaces at the start of a paragraph, while repeated spaces inside a line are kept.
        if (line.empty() || Font::line_width(candidate, size, bold) <= width) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = std::string(word);
        }
        // A word wider than the line on its own is broken between characters.
        while (Font::line_width(line, size, bold) > width && line.size() > 1) {
            size_t cut = 0, k = 0;
            while (k < line.size()) {
                size_t n = utf8_next(line, k);
                // The cut > 0 test lets through at least one character, so the loop advances even
                // when the width is smaller than a glyph. If three letters fit, "abcdefgh" gives
                // "abc" and "def", and "gh" stays open for the next word.
                if (cut > 0 && Font::line_width(std::string_view(line).substr(0, n), size, bold) > width)
                    break;
                cut = n;
                k = n;
            }
            if (cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    out.push_back(std::move(line));
}
}  // namespace

std::vector<std::string> wrap_text(std::string_view text, float width, int size, bool bold) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // A width of zero or less turns wrapping off and leaves only the newline splits. "a\n\nb"
        // gives "a", an empty line and "b".
        if (width <= 0)
            out.emplace_back(para);
        else
            wrap_paragraph(para, width, size, bold, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace eng
