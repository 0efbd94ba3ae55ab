#pragma once

#include <algorithm>
#include <optional>

#include "font/GlyphTable.h"
#include "ops/CodeSet.h"

namespace orvex {

// Whether the glyph shows ink at (x, y): a cell inside both its size and its grid. Cells that
// a grid holds beyond the size are no part of the glyph.
inline bool InkAt(const Glyph& glyph, int x, int y) {
    return x < glyph.Width && y < glyph.Height && glyph.Pixels.IsInk(x, y);
}

// Whether row y of the glyph shows ink.
bool RowHasInk(const Glyph& glyph, int y);

// The first and the last row of the glyph's box that show ink; nothing without ink.
std::optional<int> FirstInkRow(const Glyph& glyph);
std::optional<int> LastInkRow(const Glyph& glyph);
inline bool HasInk(const Glyph& glyph) {
    return FirstInkRow(glyph).has_value();
}

// The row, counted from the line's top, on which some glyphs of a font stand, read from their
// ink: the row below the lowest ink that most of the capitals and digits among them (codes
// '0' to '9', 'A' to 'Z') share; without such glyphs, the one most of the glyphs with ink
// share. The font file stores no baseline, and the game hangs each glyph from the line's top,
// so the ink is the only witness. Nothing when none of the glyphs has ink.
std::optional<int> InkBaseline(const GlyphTable& table, const CodeSet& codes);
// The same over the whole font.
inline std::optional<int> InkBaseline(const GlyphTable& table) {
    return InkBaseline(table, CodeSet::All());
}

}  // namespace orvex
