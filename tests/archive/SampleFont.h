#pragma once

#include "font/FontFile.h"
#include "font/GlyphTable.h"

namespace orvex::testing {

// A font with a different small picture in each glyph from 'A' on, so that a font read back
// from anywhere can be told apart from the blank one and from other samples.
inline GlyphTable SampleFont(int seed, int glyphs = 26) {
    GlyphTable table;
    table.MakeBlank();
    for (int i = 0; i < glyphs; ++i) {
        Glyph& glyph = table['A' + i];
        glyph.Width = std::int16_t(3 + (i + seed) % 6);
        glyph.Height = std::int16_t(4 + (i * 3 + seed) % 7);
        glyph.ScreenX = std::int16_t(seed % 3);
        glyph.ScreenY = std::int16_t(i % 4);
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x)
                if ((x * 7 + y * 3 + i + seed) % 5 < 2) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return table;
}

// Equal as the file stores them: an empty glyph is empty whatever grid it keeps.
inline bool SameFont(const GlyphTable& a, const GlyphTable& b) {
    return EncodeFont(a).value() == EncodeFont(b).value();
}

inline std::vector<std::uint8_t> SampleFontBytes(int seed, int glyphs = 26) {
    return EncodeFont(SampleFont(seed, glyphs)).value();
}

}  // namespace orvex::testing
