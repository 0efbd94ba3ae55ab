#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// BDF 2.1, the text bitmap font format of X11. Every glyph is written, empty ones included,
// placed on the baseline as BaselineGlyphs.h describes, with FONT_ASCENT 38; such a file
// reads back to the same glyphs. A BDF from elsewhere is placed on its own FONT_ASCENT;
// codes outside 0 to 255 are skipped and counted in notes.
//
// A font of the Unicode registry (CHARSET_REGISTRY "ISO10646") gives characters as its
// encodings; they are placed at their codes through `unicode`, and those without a code
// are counted in a note. In any font, "ENCODING -1 n" gives the code n. A file whose glyphs
// are all at "ENCODING -1" alone is refused: none of them has a code.
Result<GlyphTable> DecodeBdf(std::span<const std::uint8_t> bytes, FontReadNotes* notes = nullptr);
Result<GlyphTable> DecodeBdfThrough(std::span<const std::uint8_t> bytes,
                                    const UnicodeCodes& unicode, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits). With
// characterOf the font is written in the Unicode registry, each glyph at its character;
// codes without one, or whose character an earlier code took, stay at "ENCODING -1 code".
Result<std::vector<std::uint8_t>> EncodeBdf(const GlyphTable& table,
                                            const CharacterOfCode& characterOf = {});

}  // namespace orvex
