#pragma once

#include <optional>
#include <span>

#include "font/GlyphTable.h"

namespace orvex {

// The row, counted from the line's top, on which some glyphs of a font stand, read from their
// ink: the row below the lowest ink that most of the capitals and digits among them (codes
// '0' to '9', 'A' to 'Z') share; without such glyphs, the one most of the glyphs with ink
// share. The font file stores no baseline, and the game hangs each glyph from the line's top,
// so the ink is the only witness. Nothing when none of the glyphs has ink.
std::optional<int> InkBaseline(const GlyphTable& table, std::span<const unsigned char> codes);
// The same over the whole font.
std::optional<int> InkBaseline(const GlyphTable& table);

}  // namespace orvex
