#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// yaff, the plain-text bitmap font format: glyphs as rows of '.' and '@' under their labels,
// metrics as "key: value" lines. Every code is written under its codepoint label (0x41:),
// standing on the font's baseline (WrittenBaseline) as BaselineGlyphs.h describes, with the
// format's own keys (left-bearing, shift-up; ascent and descent the game's line of 38 rows,
// line-height, above and below the baseline); a glyph without pixels is written as the empty
// glyph "-", its Width as right-bearing and its Height in our own key orvexfont.height
// (files written before carry it as orvex-height, which is read too). Such a file reads back
// to the same glyphs. A file from elsewhere is placed on its ascent, whose baseline notes
// hand on; glyphs with no label in 0 to 255 are skipped and counted in notes.
//
// The file's encoding says what its codepoint labels are. Where it is Unicode or a set that
// is known (FontCharset), each glyph lands at the code its character has through `unicode`,
// from its character label (u+0416:, 'Ж':) or else its codepoint label; the characters
// without a code are counted in a note. Otherwise (no encoding, ours, or one that is not
// known, which notes name) codepoint labels give the codes wherever a file has them, and in a
// file without any the character labels are placed through `unicode`.
Result<GlyphTable> DecodeYaffThrough(std::span<const std::uint8_t> bytes,
                                     const UnicodeCodes& unicode, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits). With
// characterOf each glyph's character label ("u+0416:") follows its codepoint label, where
// its code has a character not taken by an earlier code.
Result<std::vector<std::uint8_t>> EncodeYaff(const GlyphTable& table,
                                             const CharacterOfCode& characterOf = {});

}  // namespace orvex
