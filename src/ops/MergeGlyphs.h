#pragma once

#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "font/InkBaseline.h"

namespace orvex {

// Whether a source holds nothing at the code: a glyph 0 x 0 at (0, 0), as readers leave the
// codes a font does not give.
bool IsAbsentGlyph(const Glyph& glyph);

// The font with the glyphs of `codes` taken from `source` and every other glyph as it was.
// A code the source does not give (IsAbsentGlyph) keeps the font's glyph and is listed in
// `kept`, so a merge never blanks a glyph for want of one.
// The taken glyphs move down by the rows from the source's baseline to the font's, so the two
// meet: each font's baseline as its file states it (`stated`, as a reader found it), else by
// InkBaseline; where either font has none, they keep their rows. Blank
// rows that a moved glyph's box would hold above the line's top are cut from the box. A
// glyph whose ink would rise above the line's top, or that the font file cannot hold
// (CheckFontFits), is refused with its code, and nothing is merged.
struct StatedBaselines {
    std::optional<int> font;
    std::optional<int> source;
};
Result<GlyphTable> MergeGlyphs(const GlyphTable& font, const GlyphTable& source,
                               std::span<const unsigned char> codes,
                               std::vector<unsigned char>* kept = nullptr,
                               StatedBaselines stated = {});

}  // namespace orvex
