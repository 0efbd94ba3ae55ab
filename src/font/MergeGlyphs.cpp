/*
 * Copies chosen glyphs of one font into another so that both stand on the same baseline. Each
 * glyph is moved down or up by the difference of the two baselines, and blank rows that would then
 * lie above the line's top are cut off. The work is done on a copy of the font, which is returned
 * only if all of it fits the font file.
 */
#include "font/MergeGlyphs.h"

#include <algorithm>
#include <string>

#include "font/FontFile.h"

namespace orvex {

namespace {

// The first row of the glyph's box that holds ink; nothing without ink.
std::optional<int> FirstInkRow(const Glyph& glyph) {
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) return y;
    return std::nullopt;
}

// The glyph's box without its first `rows` rows, which hold no ink.
Glyph WithoutTopRows(const Glyph& glyph, int rows) {
    // The picture moves up by `rows` while ScreenY grows by as much, so the remaining ink stays
    // where it was in the line. The new grid starts transparent, so only ink needs copying.
    Glyph cut = glyph;
    cut.Height = std::int16_t(glyph.Height - rows);
    cut.ScreenY = std::int16_t(glyph.ScreenY + rows);
    cut.Pixels = PixelGrid(glyph.Pixels.Columns(), glyph.Pixels.Rows() - rows);
    for (int y = 0; y < cut.Pixels.Rows(); ++y)
        for (int x = 0; x < cut.Pixels.Columns(); ++x)
            if (glyph.Pixels.IsInk(x, y + rows)) cut.Pixels.Set(x, y, PixelGrid::kInk);
    return cut;
}

}  // namespace

bool IsAbsentGlyph(const Glyph& glyph) {
    return glyph.Width == 0 && glyph.Height == 0 && glyph.ScreenX == 0 && glyph.ScreenY == 0;
}

Result<GlyphTable> MergeGlyphs(const GlyphTable& font, const GlyphTable& source,
                               std::span<const unsigned char> codes,
                               std::vector<unsigned char>* kept, StatedBaselines stated) {
    // A stated baseline goes before the measured one, for each font on its own. The measured one
    // comes from the whole font, not just from `codes`. If either is unknown, nothing is moved.
    const std::optional<int> ours = stated.font ? stated.font : InkBaseline(font);
    const std::optional<int> theirs = stated.source ? stated.source : InkBaseline(source);
    const int down = ours && theirs ? *ours - *theirs : 0;
    GlyphTable merged = font;
    if (kept) kept->clear();
    for (unsigned char code : codes) {
        Glyph glyph = source[code];
        // Tested before the move, which would give an absent glyph a ScreenY other than 0. The
        // font keeps its own glyph at such a code.
        if (IsAbsentGlyph(glyph)) {
            if (kept) kept->push_back(code);
            continue;
        }
        glyph.ScreenY = std::int16_t(glyph.ScreenY + down);
        // With baselines 20 and 28, `down` is -8 and a glyph at ScreenY 3 lands at -5. If its
        // first ink is in row 6, the five rows above the line are cut; if in row 2, the merge
        // fails with 3 rows of ink too high.
        if (glyph.ScreenY < 0) {
            const int above = -glyph.ScreenY;
            const std::optional<int> firstInk = FirstInkRow(glyph);
            if (firstInk && *firstInk < above)
                return Result<GlyphTable>::Fail(
                    ErrorKind::DoesNotFit,
                    "glyph " + std::to_string(code) + ": on the font's baseline (row " +
                        std::to_string(ours.value_or(0)) + ") its ink rises " +
                        std::to_string(above - *firstInk) +
                        " rows above the line's top, where the font file cannot hold it");
            // A glyph without ink may lie above the line by more than its Height. Then only its
            // Height can be cut, and ScreenY, still negative, is raised to 0.
            glyph = WithoutTopRows(glyph, std::clamp(above, 0, std::max(int(glyph.Height), 0)));
            glyph.ScreenY = std::max<std::int16_t>(glyph.ScreenY, 0);
        }
        merged[code] = std::move(glyph);
    }
    // Checks the glyphs taken from `font` too, so one of those can also fail the merge.
    if (Status fits = CheckFontFits(merged); !fits) return fits.failure();
    return merged;
}

}  // namespace orvex
