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
// standing on the font's baseline (WrittenBaseline) as BaselineGlyphs.h describes, with
// FONT_ASCENT and FONT_DESCENT the game's line of 38 rows above and below it, kept as well in
// properties of our own; such a file reads back to the same glyphs. A BDF from elsewhere is
// placed on its own FONT_ASCENT, whose baseline notes hand on; codes outside 0 to 255 are
// skipped and counted in notes.
//
// The font's character set (CHARSET_REGISTRY and CHARSET_ENCODING, or the last two fields of
// its FONT name) says what its encodings are: the characters of a set that is known
// (FontCharset) are placed at their codes through `unicode`, and those without a code are
// counted in a note; the codes of our own set, and of a set that is not known (which notes
// name), are the game's. In any font, "ENCODING -1 n" gives the code n. A file whose glyphs
// are all at "ENCODING -1" alone is refused: none of them has a code.
Result<GlyphTable> DecodeBdfThrough(std::span<const std::uint8_t> bytes,
                                    const UnicodeCodes& unicode, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits). With
// characterOf the font is written in the Unicode registry, each glyph at its character;
// codes without one, or whose character an earlier code took, stay at "ENCODING -1 code".
Result<std::vector<std::uint8_t>> EncodeBdf(const GlyphTable& table,
                                            const CharacterOfCode& characterOf = {});

}  // namespace orvex
