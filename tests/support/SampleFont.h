#pragma once

// Fonts for tests: drawn glyphs, hand-made font files and sample fonts.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/ByteOrder.h"
#include "font/FontFile.h"
#include "font/GlyphTable.h"
#include "support/Bytes.h"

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

inline Bytes SampleFontBytes(int seed, int glyphs = 26) {
    return EncodeFont(SampleFont(seed, glyphs)).value();
}

// A glyph drawn as rows of '#' (ink) and '.' (transparent).
inline Glyph GlyphFromRows(std::initializer_list<std::string> rows, int screenX = 0,
                           int screenY = 0) {
    Glyph glyph;
    glyph.Height = std::int16_t(rows.size());
    glyph.Width = std::int16_t(rows.size() ? rows.begin()->size() : 0);
    glyph.ScreenX = std::int16_t(screenX);
    glyph.ScreenY = std::int16_t(screenY);
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    int y = 0;
    for (const std::string& row : rows) {
        for (int x = 0; x < int(row.size()); ++x)
            if (row[x] == '#') glyph.Pixels.Set(x, y, PixelGrid::kInk);
        ++y;
    }
    return glyph;
}

// A glyph of width x height transparent cells.
inline Glyph BlankGlyph(int width, int height) {
    Glyph glyph;
    glyph.Width = std::int16_t(width);
    glyph.Height = std::int16_t(height);
    glyph.Pixels = PixelGrid(width, height);
    return glyph;
}

inline void PutLong(Bytes& bytes, std::size_t at, std::int32_t value) {
    const auto four = LongToBytes(value);
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i) bytes[at + i] = four[i];
}

// A font file by hand: every entry points at one shared empty block unless set otherwise.
struct HandFont {
    Bytes bytes;
    HandFont() {
        bytes.assign(1028, 0);
        for (int c = 0; c < 256; ++c) PutLong(bytes, 4 * c, 1028);
        bytes.insert(bytes.end(), {0, 0, 0, 0});
        PutLong(bytes, 1024, std::int32_t(bytes.size()));
    }
    // Appends a block and points code at it.
    void Block(int code, std::initializer_list<std::uint8_t> block) {
        PutLong(bytes, 4 * code, std::int32_t(bytes.size()));
        bytes.insert(bytes.end(), block);
    }
};

}  // namespace orvex::testing
