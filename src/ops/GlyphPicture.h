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

}  // namespace orvex
