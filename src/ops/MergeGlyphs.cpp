/*
 * Takes glyphs from one table into a copy of another, moving them so that the two baselines meet.
 * One offset serves all the codes. The first glyph that cannot be moved, or a merged table that
 * fails the file check, ends the merge with that failure.
 */
#include "ops/MergeGlyphs.h"

#include "font/FontFile.h"
#include "ops/InkRows.h"
#include "ops/Placement.h"

namespace orvex {

bool IsAbsentGlyph(const Glyph& glyph) {
    return glyph.Width == 0 && glyph.Height == 0 && glyph.ScreenX == 0 && glyph.ScreenY == 0;
}

Result<GlyphTable> MergeGlyphs(const GlyphTable& font, const GlyphTable& source,
                               std::span<const unsigned char> codes,
                               std::vector<unsigned char>* kept, StatedBaselines stated) {
    const std::optional<int> ours = stated.font ? stated.font : InkBaseline(font);
    const std::optional<int> theirs = stated.source ? stated.source : InkBaseline(source);
    // Rows count downwards, so a positive step lowers: a font baseline of 12 and a source baseline
    // of 10 give 2.
    const int down = ours && theirs ? *ours - *theirs : 0;
    GlyphTable merged = font;
    if (kept) kept->clear();
    for (unsigned char code : codes) {
        const Glyph& glyph = source[code];
        if (IsAbsentGlyph(glyph)) {
            if (kept) kept->push_back(code);
            continue;
        }
        Result<Glyph> moved = MovedOntoBaseline(glyph, code, down, ours.value_or(0));
        if (!moved) return moved.failure();
        merged[code] = std::move(moved).value();
    }
    if (Status fits = CheckFontFits(merged); !fits) return fits.failure();
    return merged;
}

}  // namespace orvex
