/*
 * Holds the parts of the table that are not inline: the stop that a failed access check ends in,
 * and the reset to blank glyphs.
 */
#include "font/GlyphTable.h"

#include <cstdio>
#include <cstdlib>

namespace orvex {

void GlyphTable::StopOnBadAccess(int code) const {
    // The code is tested first, so a bad code is named even on a table whose glyphs were moved
    // away.
    if (!IsCode(code))
        std::fprintf(stderr, "GlyphTable: code %d is outside 0 to 255\n", code);
    else
        std::fprintf(stderr, "GlyphTable: the table's glyphs were moved to another\n");
    std::abort();
}

void GlyphTable::MakeBlank() {
    for (Glyph& glyph : glyphs_) glyph = Glyph{PixelGrid(1, 1), 0, 0, 0, 0};
}

}  // namespace orvex
