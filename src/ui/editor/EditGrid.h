#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "font/PixelGrid.h"

namespace orvex {

// The editor shows each cell of a glyph as an 8 x 8 square: cell (x, y) has its top-left
// corner at (8x, 8y), grid lines run along the multiples of 8 and ink fills the 7 x 7 inside.
inline constexpr int kEditCellSize = 8;

// The editing surface's outer extent for a number of cells: 8 cells + 3, the grid lines
// 0 to 8 cells plus a one-pixel border on each side. Computed in 16 bits as the glyph's
// metrics are; nothing when it is negative, does not fit 16 bits or passes the largest
// surface there is (DrawingSurface::kMaxExtent).
std::optional<int> EditSurfaceExtent(std::int16_t cells);

// The cell column (or row) under a surface coordinate: the coordinate rounded to the nearest
// integer (halves to even), divided by the cell size towards zero. So -7 to -1 still fall
// into cell 0, as a drag just past the left or top edge delivers them.
int EditCellAt(double coordinate);

// A grid of columns x rows holding the cells of old that lie inside both, the rest
// transparent: the picture stays anchored at its top-left corner.
PixelGrid ResizedGrid(const PixelGrid& old, int columns, int rows);

// Calls visit for every cell of a grid of columns x rows on the straight line from cell
// (fromX, fromY) to cell (toX, toY), both ends included, in order from the first end: the
// cells a stroke passes between two pointer positions, eight-connected so the stroke has no
// gap. The ends may lie anywhere, however far outside; only cells of the grid are visited.
void ForEachCellOnLine(int fromX, int fromY, int toX, int toY, int columns, int rows,
                       const std::function<void(int x, int y)>& visit);

}  // namespace orvex
