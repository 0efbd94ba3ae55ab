#pragma once

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "ops/CodeSet.h"
#include "ops/GlyphChanges.h"

namespace orvex {

// Transforms of chosen glyphs of a font. Each reads the table, changes nothing in it, and
// gives the new glyph of every chosen code (GlyphChanges, in ascending order), so that the
// caller puts them in as one step. A result the font file cannot hold (a size or placement
// outside 0 to 255, a row of 256 runs) fails the whole transform with the message of
// CheckGlyphFits for the first such glyph. Only the cells inside a glyph's size count; the
// glyphs made have grids of exactly their size.

// Moves the placement: ScreenX += dx, ScreenY += dy, the ink with it. Blank columns or rows
// that would lie left of the pen or above the line's top are cut from the box (PlacedAt);
// ink there fails. dx and dy lie within -255 to 255.
Result<GlyphChanges> MoveGlyphs(const GlyphTable& table, const CodeSet& codes, int dx, int dy);

// Moves the chosen glyphs that have ink up or down by the rows between their baseline and
// the baseline of the rest of the font (both by InkBaseline), as a merge places the glyphs it
// takes. Fails when either has no ink, and so no baseline.
Result<GlyphChanges> AlignToBaseline(const GlyphTable& table, const CodeSet& codes);

// Each ink pixel also inks its right neighbour, and the glyph grows one column wider. A glyph
// without ink stays as it is.
Result<GlyphChanges> BoldGlyphs(const GlyphTable& table, const CodeSet& codes);

// Shears the ink right about the font's baseline: the lowest rowsPerPixel rows standing on it
// stay, the rowsPerPixel rows above them move one pixel right, the next two, and so on; rows
// below the baseline stay. The glyph grows as wide as its ink moved, so the advance holds
// it. A glyph without ink stays as it is. rowsPerPixel is 1 or more.
Result<GlyphChanges> ItalicGlyphs(const GlyphTable& table, const CodeSet& codes,
                                  int rowsPerPixel = 4);

// Each pixel becomes factor x factor pixels, and the size and placement are multiplied by
// factor (1 to 255).
Result<GlyphChanges> ScaleGlyphs(const GlyphTable& table, const CodeSet& codes, int factor);

// Half the size, nearest neighbour: each pixel of the result is the pixel at twice its column
// and row. The size halves rounding up, so no column or row of the picture is left without a
// pixel that samples it; the placement halves rounding down.
Result<GlyphChanges> HalveGlyphs(const GlyphTable& table, const CodeSet& codes);

// Cuts the blank rows above and below the ink, and keeps the ink where it stood. Columns
// stay, since the width is the advance; a glyph without ink keeps its width and no rows.
Result<GlyphChanges> CropGlyphs(const GlyphTable& table, const CodeSet& codes);

// Blank columns and rows to add on each side of a glyph, each 0 to 255.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Adds blank columns and rows on the sides, keeping the ink where it stood: the placement
// moves left by margins.left and up by margins.top.
Result<GlyphChanges> ExpandGlyphs(const GlyphTable& table, const CodeSet& codes,
                                  const Margins& margins);

enum class FlipAxis {
    Horizontal,  // left becomes right
    Vertical,    // top becomes bottom
};

// Mirrors the picture inside the glyph's box; the size and placement stay.
Result<GlyphChanges> FlipGlyphs(const GlyphTable& table, const CodeSet& codes, FlipAxis axis);

// Ink becomes transparent and back, inside the glyph's box.
Result<GlyphChanges> InvertGlyphs(const GlyphTable& table, const CodeSet& codes);

// Every cell transparent; the size and placement stay.
Result<GlyphChanges> ClearGlyphs(const GlyphTable& table, const CodeSet& codes);

// Gives every chosen glyph the same Width: columns past it are cut, new ones are blank.
Result<GlyphChanges> SetGlyphWidth(const GlyphTable& table, const CodeSet& codes, int width);

}  // namespace orvex
