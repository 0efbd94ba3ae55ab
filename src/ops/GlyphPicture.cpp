#include "ops/GlyphPicture.h"

#include <algorithm>

namespace orvex {

namespace {

// The columns and rows of the glyph's picture: inside both its size and its grid.
int PictureColumns(const Glyph& glyph) {
    return std::max(0, std::min<int>(glyph.Width, glyph.Pixels.Columns()));
}
int PictureRows(const Glyph& glyph) {
    return std::max(0, std::min<int>(glyph.Height, glyph.Pixels.Rows()));
}

// The glyph with every cell (x, y) of its picture set to whether `inkOf(x, y)` holds,
// where inkOf reads the original glyph. Only cells inside both the size and the grid count:
// a glyph can carry a grid larger or smaller than its size.
template <class InkOf>
Glyph MapPicture(const Glyph& glyph, InkOf inkOf) {
    const int columns = PictureColumns(glyph);
    const int rows = PictureRows(glyph);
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

PixelGrid CopyPictureArea(const Glyph& glyph, const CellArea& area) {
    PixelGrid picture(area.columns, area.rows);
    const int columns = PictureColumns(glyph), rows = PictureRows(glyph);
    for (int y = std::max(0, -area.top); y < picture.Rows() && area.top + y < rows; ++y)
        for (int x = std::max(0, -area.left); x < picture.Columns() && area.left + x < columns; ++x)
            if (glyph.Pixels.IsInk(area.left + x, area.top + y)) picture.Set(x, y, PixelGrid::kInk);
    return picture;
}

Glyph ClearPictureArea(const Glyph& glyph, const CellArea& area) {
    return MapPicture(glyph, [&](int x, int y, int, int) {
        const bool inArea = x >= area.left && y >= area.top && x - area.left < area.columns &&
                            y - area.top < area.rows;
        return !inArea && glyph.Pixels.IsInk(x, y);
    });
}

Glyph StampPicture(const Glyph& glyph, const PixelGrid& picture, int left, int top) {
    return MapPicture(glyph, [&](int x, int y, int, int) {
        return glyph.Pixels.IsInk(x, y) || picture.IsInk(x - left, y - top);
    });
}

}  // namespace orvex
