#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// The Linux console's font files, versions 1 and 2 (the format table unpacks a compressed
// one before). Each glyph's
// box is its whole cell, placed at the pen with the cell's width as advance. The file has
// no baseline of its own: it is the row below the ink of the capitals and digits that most
// of them share, or the cell's bottom when the font has none of them. With a Unicode table
// each glyph is labelled by the characters the table gives it (sequences of combining
// characters are left out); without one, or with one that gives no glyph a character, glyph N
// stands for code N.
Result<LabelledFont> DecodePsf(std::span<const std::uint8_t> bytes);

}  // namespace orvex
