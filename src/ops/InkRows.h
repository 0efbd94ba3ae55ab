#pragma once

#include <algorithm>
#include <optional>

#include "font/GlyphTable.h"
#include "font/InkBaseline.h"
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

// The baseline of the glyphs of `codes`, read from their ink (InkBaseline).
inline std::optional<int> InkBaseline(const GlyphTable& table, const CodeSet& codes) {
    return InkBaseline(table, codes.Codes());
}

}  // namespace orvex
