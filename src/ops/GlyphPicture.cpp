#include "ops/GlyphPicture.h"

#include <algorithm>

namespace orvex {

namespace {

// The glyph with every cell (x, y) of its picture set to whether `inkOf(x, y)` holds,
// where inkOf reads the original glyph. Only cells inside both the size and the grid count:
// a glyph can carry a grid larger or smaller than its size.
template <class InkOf>
Glyph MapPicture(const Glyph& glyph, InkOf inkOf) {
    const int columns = std::min<int>(glyph.Width, glyph.Pixels.Columns());
    const int rows = std::min<int>(glyph.Height, glyph.Pixels.Rows());
    Glyph result = glyph;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            result.Pixels.Set(x, y, inkOf(x, y, columns, rows) ? PixelGrid::kInk : 0);
    return result;
}

}  // namespace

Glyph ShiftGlyph(const Glyph& glyph, int dx, int dy) {
    return MapPicture(glyph, [&](int x, int y, int columns, int rows) {
        const int fromX = x - dx, fromY = y - dy;
        return fromX >= 0 && fromY >= 0 && fromX < columns && fromY < rows &&
               glyph.Pixels.IsInk(fromX, fromY);
    });
}

Glyph FlipGlyphHorizontally(const Glyph& glyph) {
    return MapPicture(glyph, [&](int x, int y, int columns, int) {
        return glyph.Pixels.IsInk(columns - 1 - x, y);
    });
}

Glyph FlipGlyphVertically(const Glyph& glyph) {
    return MapPicture(
        glyph, [&](int x, int y, int, int rows) { return glyph.Pixels.IsInk(x, rows - 1 - y); });
}

Glyph InvertGlyph(const Glyph& glyph) {
    return MapPicture(glyph, [&](int x, int y, int, int) { return !glyph.Pixels.IsInk(x, y); });
}

Glyph ClearGlyph(const Glyph& glyph) {
    return MapPicture(glyph, [](int, int, int, int) { return false; });
}

}  // namespace orvex
