#pragma once

#include <optional>

#include "font/GlyphTable.h"

namespace orvex {

// The row, counted from the line's top, on which a font's glyphs stand, read from their ink:
// the row below the lowest ink that most of the capitals and digits (codes '0' to '9', 'A' to
// 'Z') share; in a font without them, the one most glyphs with ink share. The font file
// stores no baseline, and the game hangs each glyph from the line's top, so the ink is the
// only witness. Nothing for a font without ink.
std::optional<int> InkBaseline(const GlyphTable& table);

}  // namespace orvex
