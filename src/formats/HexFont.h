#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// GNU Unifont's .hex: one glyph a line, "XXXX:" and its character's code point in hexadecimal,
// then its 16 rows in hexadecimal digits, 2 a row for 8 columns, 4 for 16 (and so on). Each
// glyph is placed at the code its character has through `unicode`, its box the whole cell
// hanging from the line's top and its advance the cell's width, as a console font's are; the
// file states no baseline, so the ink's vote gives it. The characters without a code are
// counted in a note; a malformed line is refused with its number.
Result<GlyphTable> DecodeHex(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
                             FontReadNotes* notes = nullptr);

}  // namespace orvex
