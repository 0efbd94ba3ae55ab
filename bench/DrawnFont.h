#pragma once

#include <cstdint>

#include "font/GlyphTable.h"

namespace orvex::bench {

// A font of 256 glyphs of one size at one place, each pixel inked where ink(code, x, y) says;
// it is asked of every pixel, glyph by glyph, row by row from the top left.
template <class Ink>
GlyphTable DrawnFont(int width, int height, int screenX, int screenY, Ink&& ink) {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = table[code];
        glyph.Width = std::int16_t(width);
        glyph.Height = std::int16_t(height);
        glyph.ScreenX = std::int16_t(screenX);
        glyph.ScreenY = std::int16_t(screenY);
        glyph.Pixels = PixelGrid(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(code, x, y)) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return table;
}

}  // namespace orvex::bench
