#pragma once

#include "font/GlyphTable.h"

namespace orvex::bench {

// The largest font every transform of the figures can take: 256 glyphs of 127 x 127 at
// (64, 64), checkered, so that twice their size and placement still fit the font file, and so
// do a column or a row more.
inline const GlyphTable& TransformFont() {
    static const GlyphTable table = [] {
        GlyphTable font;
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            Glyph& glyph = font[code];
            glyph.Width = glyph.Height = 127;
            glyph.ScreenX = glyph.ScreenY = 64;
            glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
            for (int y = 0; y < glyph.Height; ++y)
                for (int x = (y + code) % 2; x < glyph.Width; x += 2)
                    glyph.Pixels.Set(x, y, PixelGrid::kInk);
        }
        return font;
    }();
    return table;
}

}  // namespace orvex::bench
