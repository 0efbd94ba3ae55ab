#pragma once

#include "DrawnFont.h"
#include "font/GlyphTable.h"

namespace orvex::bench {

// The largest font every transform of the figures can take: 256 glyphs of 127 x 127 at
// (64, 64), checkered, so that twice their size and placement still fit the font file, and so
// do a column or a row more.
inline const GlyphTable& TransformFont() {
    static const GlyphTable table =
        DrawnFont(127, 127, 64, 64, [](int code, int x, int y) { return (code + x + y) % 2 == 0; });
    return table;
}

}  // namespace orvex::bench
