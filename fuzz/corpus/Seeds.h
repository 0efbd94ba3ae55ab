#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "font/FontFile.h"

namespace orvex::fuzzing {

using Bytes = std::vector<std::uint8_t>;

inline GlyphTable SeedFont(int variant) {
    GlyphTable table;
    for (int c = 0; c < 256; c += 1 + variant) {
        Glyph& glyph = table[c];
        glyph.Width = std::int16_t((c * 7 + variant) % 12);
        glyph.Height = std::int16_t((c * 3 + variant) % 10);
        glyph.ScreenX = std::int16_t(c % 3);
        glyph.ScreenY = std::int16_t(c % 5);
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x)
                glyph.Pixels.Set(x, y, ((x * 5 + y * 3 + c) % 4) == 0 ? -1 : 0);
    }
    return table;
}

inline Bytes FontBytes(const GlyphTable& table) {
    return EncodeFont(table).value();
}

// Font files: empty, sparse and dense fonts, and broken copies of them.
inline std::vector<Bytes> FontSeeds() {
    std::vector<Bytes> seeds{FontBytes(GlyphTable()), FontBytes(SeedFont(0)),
                             FontBytes(SeedFont(3))};
    Bytes truncated = seeds[1];
    truncated.resize(truncated.size() / 2);
    Bytes negative = seeds[2];
    negative[4 * 9 + 3] = 0x80;
    Bytes longRow = seeds[1];
    longRow[1028 + 4 + 1] = 0xFF;
    seeds.insert(seeds.end(), {truncated, negative, longRow, Bytes(1000, 0)});
    return seeds;
}

// Every target's seeds, by target name.
std::map<std::string, std::vector<Bytes>> AllSeeds();

inline std::map<std::string, std::vector<Bytes>> AllSeeds() {
    return {{"font_file_fuzz", FontSeeds()}};
}

}  // namespace orvex::fuzzing
