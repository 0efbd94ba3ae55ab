#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "font/PixelGrid.h"

namespace orvex {

// The editor shows each cell of a glyph as a square of `zoom` pixels a side: at zoom z cell
// (x, y) has its top-left corner at (zx, zy), grid lines run along the multiples of z and ink
// fills the (z - 1) x (z - 1) inside. Every opening starts at 8.
inline constexpr int kDefaultEditZoom = 8;
inline constexpr int kMinEditZoom = 2;
inline constexpr int kMaxEditZoom = 32;

// The editing surface's outer extent for a number of cells at the default zoom: 8 cells + 3,
// the grid lines 0 to 8 cells plus a one-pixel border on each side. Computed in 16 bits as
// the glyph's metrics are; nothing when it is negative, does not fit 16 bits or passes the
// largest surface there is (DrawingSurface::kMaxExtent). Whether a glyph's size can be given
// to the surface is decided here, at the default zoom, so that it does not depend on the zoom.
std::optional<int> EditSurfaceExtent(std::int16_t cells);

// The same extent at another zoom, for a number of cells that EditSurfaceExtent takes.
int EditSurfaceExtent(int cells, int zoom);

// The largest zoom up to `asked` (held to 2 to 32) at which a surface of columns x rows cells
// stays within DrawingSurface::kMaxExtent. Every size that EditSurfaceExtent takes fits at
// the default zoom, so the zoom never has to go below it for them.
int FittingEditZoom(int asked, int columns, int rows);

// The zoom one step in or out from `zoom` (2, 3, 4, 6, 8, 12, 16, 24, 32), held to the range.
int NextEditZoom(int zoom, int direction);

// The cell column (or row) under a surface coordinate: the coordinate rounded to the nearest
// integer (halves to even), divided by the zoom towards zero. So -7 to -1 still fall into
// cell 0 at the default zoom, as a drag just past the left or top edge delivers them.
int EditCellAt(double coordinate, int zoom = kDefaultEditZoom);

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
