#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// PCF, the compiled form in which X11 installs its bitmap fonts (the format table unpacks a
// compressed one before). Read as its BDF source is (DecodeBdfThrough): each glyph placed on
// the baseline by its metrics, at the code its encoding has in the font's character set
// through `unicode`, the line's top at the accelerators' font ascent, whose baseline notes
// hand on. A damaged file, a table that lies outside it, and a glyph larger than the font
// file holds are refused.
Result<GlyphTable> DecodePcf(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
                             FontReadNotes* notes = nullptr);

}  // namespace orvex
