#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// yaff, the plain-text bitmap font format: glyphs as rows of '.' and '@' under their labels,
// metrics as "key: value" lines. Every code is written under its codepoint label (0x41:),
// placed on the baseline as BaselineGlyphs.h describes, with the format's own keys
// (left-bearing, shift-up, ascent); a glyph without pixels is written as the empty glyph
// "-", its Width as right-bearing and its Height in our own key orvexfont.height
// (files written before carry it as orvex-height, which is read too). Such a file
// reads back to the same glyphs. A file from elsewhere is placed on its ascent; glyphs with
// no label in 0 to 255 are skipped and counted in notes (character labels u+0000 to u+00FF
// stand for codes in a file that has no codepoint labels at all).
Result<GlyphTable> DecodeYaff(std::span<const std::uint8_t> bytes, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits).
Result<std::vector<std::uint8_t>> EncodeYaff(const GlyphTable& table);

}  // namespace orvex
