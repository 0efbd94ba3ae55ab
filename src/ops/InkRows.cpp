/*
 * Finds the rows of a glyph that show ink by scanning from the top or from the bottom and stopping
 * at the first hit.
 */
#include "ops/InkRows.h"

namespace orvex {

bool RowHasInk(const Glyph& glyph, int y) {
    // Ink that the grid holds past the glyph's Width does not count.
    const int columns = std::min<int>(glyph.Width, glyph.Pixels.Columns());
    return y >= 0 && y < glyph.Height && y < glyph.Pixels.Rows() && columns > 0 &&
           glyph.Pixels.NextChange(0, y, false) < columns;
}

std::optional<int> FirstInkRow(const Glyph& glyph) {
    for (int y = 0; y < glyph.Height; ++y)
        if (RowHasInk(glyph, y)) return y;
    return std::nullopt;
}

std::optional<int> LastInkRow(const Glyph& glyph) {
    for (int y = glyph.Height - 1; y >= 0; --y)
        if (RowHasInk(glyph, y)) return y;
    return std::nullopt;
}

}  // namespace orvex
