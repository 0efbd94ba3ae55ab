// The transforms that move glyphs: by a given step, and onto the rest of the font's baseline.
#include <cstdlib>

#include "ops/EachGlyph.h"
#include "ops/Placement.h"
#include "ops/Transforms.h"

namespace orvex {

Result<GlyphChanges> MoveGlyphs(const GlyphTable& table, const CodeSet& codes, int dx, int dy) {
    if (std::abs(dx) > fontfile::kMaxValue || std::abs(dy) > fontfile::kMaxValue)
        return Result<GlyphChanges>::Fail(ErrorKind::DoesNotFit,
                                          "a glyph moves at most 255 pixels, as the font file "
                                          "holds placements of 0 to 255 only");
    return EachGlyph(table, codes, [&](const Glyph& glyph, int code) -> Result<Glyph> {
        // The sums are made in int, so a placement past the 16-bit range cannot wrap before it is
        // tested.
        const GlyphBox moved{glyph.Width, glyph.Height, glyph.ScreenX + dx, glyph.ScreenY + dy};
        // PlacedAt cuts at 0 but has no upper limit and narrows to 16 bits, so the upper bound is
        // tested before it is called.
        if (moved.screenX <= fontfile::kMaxValue && moved.screenY <= fontfile::kMaxValue)
            if (std::optional<Glyph> placed = PlacedAt(glyph, moved.screenX, moved.screenY))
                return *std::move(placed);
        // Ink left of the pen or above the line's top, or a placement past 255.
        return CheckBoxFits(moved, code).failure();
    });
}

Result<GlyphChanges> AlignToBaseline(const GlyphTable& table, const CodeSet& codes) {
    const std::optional<int> theirs = InkBaseline(table, codes);
    const std::optional<int> ours = InkBaseline(table, codes.Others());
    if (!ours)
        return Result<GlyphChanges>::Fail(
            "no glyph outside the chosen ones has ink, so the font shows no baseline to align to");
    if (!theirs) return Result<GlyphChanges>::Fail("the chosen glyphs have no ink to align");
    // With the rest of the font on row 12 and the chosen glyphs on row 10, down is 2 and they are
    // lowered. The one step for all of them keeps their heights relative to each other.
    const int down = *ours - *theirs;
    return EachGlyph(table, codes, [&](const Glyph& glyph, int code) -> Result<Glyph> {
        // Returning early keeps a glyph exactly as it was; PlacedAt would cut the box of one whose
        // placement is already below 0.
        if (down == 0 || !HasInk(glyph)) return glyph;
        return MovedOntoBaseline(glyph, code, down, *ours);
    });
}

}  // namespace orvex
