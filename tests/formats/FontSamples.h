#pragma once

#include <cstdint>
#include <vector>

#include "font/GlyphTable.h"
#include "support/Bytes.h"

namespace orvex::testing {

// A glyph of the given size and place, inked where (x * 3 + y * 5 + seed) % 7 < 3.
inline Glyph PatternGlyph(int width, int height, int screenX, int screenY, int seed) {
    Glyph glyph{PixelGrid(width, height), std::int16_t(width), std::int16_t(height),
                std::int16_t(screenX), std::int16_t(screenY)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 3 + y * 5 + seed) % 7 < 3) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

// The cases a converter is likeliest to get wrong, each in a glyph of its own: sizes and
// places at both ends of the byte, empty glyphs of every shape, ink on the box's edges or
// only inside it, rows of 255 columns changing colour at every pixel.
inline GlyphTable EdgeCaseFont() {
    GlyphTable table;
    table[0] = Glyph{PixelGrid(0, 3), 0, 3, 7, 9};      // width 0
    table[1] = Glyph{PixelGrid(5, 0), 5, 0, 255, 255};  // height 0, at the far end
    table[2] = Glyph{PixelGrid(), 0, 0, 0, 0};
    table[3] = PatternGlyph(1, 1, 0, 0, 0);
    table[4] = PatternGlyph(6, 4, 2, 1, 0);
    table[4].Pixels.Set(0, 0, PixelGrid::kInk);
    table[4].Pixels.Set(5, 3, PixelGrid::kInk);
    table[5] = Glyph{PixelGrid(4, 4), 4, 4, 1, 1};  // no ink at all
    table[6] = Glyph{PixelGrid(5, 5), 5, 5, 0, 3};  // ink only inside its box
    table[6].Pixels.Set(2, 2, PixelGrid::kInk);
    // 255 columns, transparent first and then changing at every pixel: 255 runs.
    table[7] = Glyph{PixelGrid(255, 2), 255, 2, 0, 0};
    for (int x = 1; x < 255; x += 2) table[7].Pixels.Set(x, 0, PixelGrid::kInk);
    table[7].Pixels.FillInk(0, 1, 255);
    table[8] = PatternGlyph(3, 2, 255, 0, 1);
    table[9] = PatternGlyph(2, 3, 0, 255, 2);
    table[65] = PatternGlyph(7, 9, 1, 4, 3);
    table[200] = PatternGlyph(64, 65, 3, 3, 4);
    table[255] = PatternGlyph(255, 1, 0, 12, 5);
    return table;
}

// Every code a glyph of its own size and place.
inline GlyphTable DenseFont() {
    GlyphTable table;
    for (int c = 0; c < 256; ++c)
        table[c] = PatternGlyph(c % 13, (c * 7) % 11, c % 5, (c * 3) % 17, c);
    return table;
}

struct SampleFont {
    const char* name;
    GlyphTable table;
};

// The fonts every format's round trip is tried on.
inline std::vector<SampleFont> SampleFonts() {
    GlyphTable blank;
    blank.MakeBlank();
    return {{"empty", GlyphTable()},
            {"blank", blank},
            {"edge cases", EdgeCaseFont()},
            {"dense", DenseFont()}};
}

}  // namespace orvex::testing
