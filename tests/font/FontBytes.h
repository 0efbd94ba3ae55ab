#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "font/ByteOrder.h"
#include "font/GlyphTable.h"

namespace orvex::testing {

using Bytes = std::vector<std::uint8_t>;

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
