// The transforms that redraw glyphs: their picture, their box or both.
#include "ops/Transforms.h"

#include <algorithm>

#include "ops/EachGlyph.h"
#include "ops/GlyphPicture.h"

namespace orvex {

namespace {

Result<GlyphChanges> Refused(std::string message) {
    return Result<GlyphChanges>::Fail(std::move(message));
}

// a / 2 rounded down, also for a placement below 0 in a table that does not fit the file.
int FloorHalf(int a) {
    // Plain division rounds towards 0 and would turn -3 into -1; here (1 + 3) / 2 is 2, which
    // gives -2. An even -4 gives 5 / 2, so also -2.
    return a >= 0 ? a / 2 : -((1 - a) / 2);
}

}  // namespace

Result<GlyphChanges> BoldGlyphs(const GlyphTable& table, const CodeSet& codes) {
    return EachGlyph(table, codes, [](const Glyph& glyph, int code) -> Result<Glyph> {
        if (!HasInk(glyph)) return glyph;
        GlyphBox box = BoxOf(glyph);
        ++box.width;
        // In the added last column the first look-up lies past the glyph's Width, so only the left
        // neighbour can ink it. In column 0 the second look-up asks for column -1, which InkAt
        // does not test itself but leaves to IsInk.
        return Drawn(box, code,
                     [&](int x, int y) { return InkAt(glyph, x, y) || InkAt(glyph, x - 1, y); });
    });
}

Result<GlyphChanges> ItalicGlyphs(const GlyphTable& table, const CodeSet& codes, int rowsPerPixel) {
    // The rows are divided by this number below, so 0 must not get through.
    if (rowsPerPixel < 1) return Refused("an italic moves one pixel every 1 or more rows");
    // Read from the whole table, not just the chosen codes, so a glyph slants the same whichever
    // others are chosen with it. With no baseline, 0 leaves every row at or below the line's top
    // unmoved.
    const int baseline = InkBaseline(table).value_or(0);
    return EachGlyph(table, codes, [&](const Glyph& glyph, int code) -> Result<Glyph> {
        // How far row y moves: a pixel for each rowsPerPixel rows it lies above the lowest
        // row standing on the baseline.
        const auto shift = [&](int y) {
            // With the baseline at 12 and 4 rows to a pixel, line rows 11 to 8 give 0 to 3 and
            // stay, while row 7 gives 4 and moves one pixel.
            const int above = baseline - 1 - (glyph.ScreenY + y);
            return above > 0 ? above / rowsPerPixel : 0;
        };
        // Shifts are 0 or more, so -1 can only mean that no row has ink. Blank rows are passed
        // over, as they would widen the glyph for nothing.
        int widest = -1;
        for (int y = 0; y < glyph.Height; ++y)
            if (RowHasInk(glyph, y)) widest = std::max(widest, shift(y));
        if (widest < 0) return glyph;  // no ink
        GlyphBox box = BoxOf(glyph);
        box.width += widest;
        // Drawn asks for cells of the new picture, so the shift is subtracted to find the old cell
        // each one shows.
        return Drawn(box, code, [&](int x, int y) { return InkAt(glyph, x - shift(y), y); });
    });
}

Result<GlyphChanges> ScaleGlyphs(const GlyphTable& table, const CodeSet& codes, int factor) {
    // The lower bound also keeps the divisions by factor below from dividing by 0.
    if (factor < 1 || factor > fontfile::kMaxValue)
        return Refused("glyphs are scaled by a whole number from 1 to 255");
    return EachGlyph(table, codes, [&](const Glyph& glyph, int code) -> Result<Glyph> {
        const GlyphBox box{glyph.Width * factor, glyph.Height * factor, glyph.ScreenX * factor,
                           glyph.ScreenY * factor};
        // Whole division sends a block of new cells to one old cell: at factor 3, columns 0 to 2
        // read column 0 and columns 3 to 5 read column 1.
        return Drawn(box, code, [&](int x, int y) { return InkAt(glyph, x / factor, y / factor); });
    });
}

Result<GlyphChanges> HalveGlyphs(const GlyphTable& table, const CodeSet& codes) {
    return EachGlyph(table, codes, [](const Glyph& glyph, int code) -> Result<Glyph> {
        // A width of 7 becomes 4, whose columns read the old columns 0, 2, 4 and 6. A negative
        // size counts as 0.
        const GlyphBox box{(std::max<int>(glyph.Width, 0) + 1) / 2,
                           (std::max<int>(glyph.Height, 0) + 1) / 2, FloorHalf(glyph.ScreenX),
                           FloorHalf(glyph.ScreenY)};
        return Drawn(box, code, [&](int x, int y) { return InkAt(glyph, 2 * x, 2 * y); });
    });
}

Result<GlyphChanges> CropGlyphs(const GlyphTable& table, const CodeSet& codes) {
    return EachGlyph(table, codes, [](const Glyph& glyph, int code) -> Result<Glyph> {
        const std::optional<int> first = FirstInkRow(glyph);
        const std::optional<int> last = LastInkRow(glyph);
        GlyphBox box = BoxOf(glyph);
        // Both scans test the same rows, so last holds a value whenever first does and only first
        // needs a test.
        if (!first) {
            box.height = 0;
            return Drawn(box, code, [](int, int) { return false; });
        }
        // Ink in rows 3 to 9 gives a height of 7, and the placement goes down by 3 to make up for
        // the rows cut above.
        box.height = *last - *first + 1;
        box.screenY += *first;
        return Drawn(box, code, [&](int x, int y) { return InkAt(glyph, x, y + *first); });
    });
}

Result<GlyphChanges> ExpandGlyphs(const GlyphTable& table, const CodeSet& codes,
                                  const Margins& margins) {
    // The limits are tested once, before any glyph is drawn, which also keeps the sums below
    // small.
    for (int side : {margins.left, margins.top, margins.right, margins.bottom})
        if (side < 0 || side > fontfile::kMaxValue)
            return Refused("a glyph grows by 0 to 255 columns or rows on each side");
    return EachGlyph(table, codes, [&](const Glyph& glyph, int code) -> Result<Glyph> {
        // The placement may come out below 0, as with ScreenX 2 and a left margin of 5; the font
        // file cannot hold that, so the transform fails rather than shift the ink.
        const GlyphBox box{glyph.Width + margins.left + margins.right,
                           glyph.Height + margins.top + margins.bottom,
                           glyph.ScreenX - margins.left, glyph.ScreenY - margins.top};
        return Drawn(box, code,
                     [&](int x, int y) { return InkAt(glyph, x - margins.left, y - margins.top); });
    });
}

Result<GlyphChanges> FlipGlyphs(const GlyphTable& table, const CodeSet& codes, FlipAxis axis) {
    // The code is left unnamed because a flip changes neither size nor placement and has no
    // failure to report.
    return EachGlyph(table, codes, [axis](const Glyph& glyph, int) -> Result<Glyph> {
        return axis == FlipAxis::Horizontal ? FlipGlyphHorizontally(glyph)
                                            : FlipGlyphVertically(glyph);
    });
}

Result<GlyphChanges> InvertGlyphs(const GlyphTable& table, const CodeSet& codes) {
    return EachGlyph(table, codes,
                     [](const Glyph& glyph, int) -> Result<Glyph> { return InvertGlyph(glyph); });
}

Result<GlyphChanges> ClearGlyphs(const GlyphTable& table, const CodeSet& codes) {
    return EachGlyph(table, codes,
                     [](const Glyph& glyph, int) -> Result<Glyph> { return ClearGlyph(glyph); });
}

Result<GlyphChanges> SetGlyphWidth(const GlyphTable& table, const CodeSet& codes, int width) {
    return EachGlyph(table, codes, [width](const Glyph& glyph, int code) -> Result<Glyph> {
        GlyphBox box = BoxOf(glyph);
        box.width = width;
        // Going from 5 columns to 8 leaves columns 5 to 7 blank, as InkAt finds no ink past the
        // old Width, even where the grid holds some.
        return Drawn(box, code, [&](int x, int y) { return InkAt(glyph, x, y); });
    });
}

}  // namespace orvex
