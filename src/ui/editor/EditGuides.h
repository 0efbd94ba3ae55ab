#pragma once

#include <optional>
#include <vector>

#include "font/Glyph.h"
#include "ui/editor/EditGridPainter.h"

namespace orvex {

// Where the line the game sets text on crosses the glyph's grid. The game hangs each glyph
// from the line's top, ScreenY rows down, so glyph row y lies on the line's row ScreenY + y;
// a line has kLineHeight rows. The guides are the line's top (above its row 0), its bottom
// (below its last row) and the font's baseline (above the row `baseline`, which the capitals
// stand on), each on the grid line of the glyph where it falls, the baseline drawn last.
std::vector<EditGuide> LineGuides(const Glyph& glyph, std::optional<int> baseline);

// The line's row of a glyph's row.
inline int LineRowOf(const Glyph& glyph, int row) {
    return glyph.ScreenY + row;
}

}  // namespace orvex
