/*
 * Walks the text once with a pen, records where each glyph lands and grows the line's extent on
 * the way.
 */
#include "font/SampleLine.h"

#include <algorithm>

namespace orvex {

namespace {
constexpr unsigned char kSpace = 32;
constexpr unsigned char kLineBreak = 64;  // "@"
constexpr int kSpaceAdvance = 8;
constexpr int kGlyphGap = 2;
}  // namespace

SampleLine LayOutSampleLine(const GlyphTable& table, std::span<const unsigned char> codes,
                            bool joined) {
    SampleLine line;
    int penX = joined ? kGlyphGap : 0;
    int penY = 0;
    for (unsigned char code : codes) {
        if (code == kSpace) {
            penX += kSpaceAdvance;
        } else if (code == kLineBreak) {
            penY += kLineHeight;
            penX = 0;
        } else {
            const Glyph& glyph = table[code];
            if (!joined) penX += kGlyphGap;
            penX += glyph.ScreenX;
            const int top = penY + glyph.ScreenY;
            line.glyphs.push_back(GlyphPlacement{code, penX, top});
            penX += glyph.Width;
            // An empty glyph is still placed and still moves the pen, but it adds nothing to the
            // height.
            if (!glyph.IsEmpty()) line.height = std::max(line.height, top + glyph.Height);
        }
        // Taken after every code because "@" sets the pen back to 0: the widest line counts, not
        // the last.
        line.width = std::max(line.width, penX);
    }
    return line;
}

}  // namespace orvex
