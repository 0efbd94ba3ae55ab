#pragma once

#include <span>
#include <vector>

#include "font/GlyphTable.h"

namespace orvex {

// Where one glyph of a sample line lands: its code and the top-left corner of its cells.
struct GlyphPlacement {
    unsigned char code = 0;
    int x = 0;
    int y = 0;
    bool operator==(const GlyphPlacement&) const = default;
};

struct SampleLine {
    std::vector<GlyphPlacement> glyphs;  // in the order of the text, empty glyphs included
    // The extent from the line's origin that holds every glyph's cells and the pen's last
    // position, at least 1 x 1.
    int width = 1;
    int height = 1;
};

// Sets a text of one-byte codes with the font, as the game does, left to right. A space
// advances the pen by 8 and "@" starts a new line 38 pixels lower at pen x 0; every other
// code places its glyph at pen x + ScreenX and line top + ScreenY, then the pen passes the
// glyph's Width. In the normal setting a gap of 2 precedes every glyph; in the joined setting
// there is none, and the first line alone starts at pen x 2.
SampleLine LayOutSampleLine(const GlyphTable& table, std::span<const unsigned char> codes,
                            bool joined);

}  // namespace orvex
