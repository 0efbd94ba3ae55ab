#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// BDF 2.1, the text bitmap font format of X11. Every glyph is written, empty ones included,
// placed on the baseline as BaselineGlyphs.h describes, with FONT_ASCENT 38; such a file
// reads back to the same glyphs. A BDF from elsewhere is placed on its own FONT_ASCENT;
// codes outside 0 to 255 are skipped and counted in notes.
Result<GlyphTable> DecodeBdf(std::span<const std::uint8_t> bytes, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits).
Result<std::vector<std::uint8_t>> EncodeBdf(const GlyphTable& table);

}  // namespace orvex
