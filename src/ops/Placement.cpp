/*
 * Moves a glyph's box and cuts off the blank columns and rows that the move puts at negative
 * placements. MovedOntoBaseline works out the new row, leaves the cutting to PlacedAt and turns an
 * empty result into a failure that names the glyph.
 */
#include "ops/Placement.h"

#include <algorithm>
#include <string>

#include "ops/InkRows.h"

namespace orvex {

std::optional<Glyph> PlacedAt(const Glyph& glyph, int screenX, int screenY) {
    Glyph placed = glyph;
    placed.ScreenX = std::int16_t(std::max(screenX, 0));
    placed.ScreenY = std::int16_t(std::max(screenY, 0));
    if (screenX >= 0 && screenY >= 0) return placed;

    // A screenX of -3 cuts 3 columns; one of -20 on a glyph 10 wide cuts 10, so the new size never
    // drops below 0.
    const int cutColumns = std::clamp(-screenX, 0, std::max<int>(glyph.Width, 0));
    const int cutRows = std::clamp(-screenY, 0, std::max<int>(glyph.Height, 0));
    const int columns = std::min<int>(glyph.Width, glyph.Pixels.Columns());
    const int rows = std::min<int>(glyph.Height, glyph.Pixels.Rows());
    // The whole part to be cut is searched for ink before the smaller grid is made, so ink is
    // never dropped silently.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if ((x < cutColumns || y < cutRows) && glyph.Pixels.IsInk(x, y)) return std::nullopt;
    if (cutColumns == 0 && cutRows == 0) return placed;  // a box without columns or rows
    placed.Width = std::int16_t(glyph.Width - cutColumns);
    placed.Height = std::int16_t(glyph.Height - cutRows);
    placed.Pixels = PixelGrid(placed.Width, placed.Height);
    for (int y = 0; y < placed.Height; ++y)
        for (int x = 0; x < placed.Width; ++x)
            if (InkAt(glyph, x + cutColumns, y + cutRows)) placed.Pixels.Set(x, y, PixelGrid::kInk);
    return placed;
}

Result<Glyph> MovedOntoBaseline(const Glyph& glyph, int code, int down, int baseline) {
    const int screenY = glyph.ScreenY + down;
    if (std::optional<Glyph> placed = PlacedAt(glyph, glyph.ScreenX, screenY))
        return *std::move(placed);
    // With screenY at -5 and the first ink in row 2, the ink starts 3 rows above the top.
    const int rises = -screenY - FirstInkRow(glyph).value_or(0);
    return Result<Glyph>::Fail(
        ErrorKind::DoesNotFit,
        "glyph " + std::to_string(code) + ": on the font's baseline (row " +
            std::to_string(baseline) + ") its ink rises " + std::to_string(rises) +
            " rows above the line's top, where the font file cannot hold it");
}

}  // namespace orvex
