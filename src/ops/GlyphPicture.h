#pragma once

#include "font/Glyph.h"

namespace orvex {

// Edits of one glyph's whole picture, for the editor's tool strip and the transforms of
// many glyphs. Each works on the cells 0..Width-1 x 0..Height-1 that the grid holds and
// leaves the metrics and every other cell as they were.

// Moves the picture by (dx, dy) cells; ink moved past an edge is dropped and the cells it
// leaves behind become transparent.
Glyph ShiftGlyph(const Glyph& glyph, int dx, int dy);
Glyph FlipGlyphHorizontally(const Glyph& glyph);  // left becomes right
Glyph FlipGlyphVertically(const Glyph& glyph);    // top becomes bottom
Glyph InvertGlyph(const Glyph& glyph);            // ink becomes transparent and back
Glyph ClearGlyph(const Glyph& glyph);             // every cell transparent

// A rectangle of a glyph's cells: columns x rows from (left, top). It may reach past the
// picture on any side; only the cells inside count.
struct CellArea {
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
};

// The cells of the area as a grid of its own, cell (0, 0) the area's top-left one; cells
// outside the picture are transparent.
PixelGrid CopyPictureArea(const Glyph& glyph, const CellArea& area);
// The glyph with the cells of the area made transparent.
Glyph ClearPictureArea(const Glyph& glyph, const CellArea& area);
// The glyph with the ink of `picture` added, its cell (0, 0) on the glyph's (left, top). The
// picture's transparent cells leave the glyph as it was, and its ink beyond the glyph's
// picture is dropped.
Glyph StampPicture(const Glyph& glyph, const PixelGrid& picture, int left, int top);

}  // namespace orvex
