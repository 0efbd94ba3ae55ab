// Glyphs taken from another font onto the font's baseline.
#include <gtest/gtest.h>

#include "font/FontFile.h"
#include "ops/InkRows.h"
#include "ops/MergeGlyphs.h"
#include "support/SampleFont.h"

namespace orvex {
namespace {

using testing::GlyphFromRows;
using testing::SameFont;

// A font whose capitals stand with their lowest ink on row `baseline` - 1, and a glyph at
// 0xC0 of three rows: a blank one above two rows of ink, the lower one on the baseline.
GlyphTable StandingOn(int baseline) {
    GlyphTable table;
    table.MakeBlank();
    for (int code : {'A', 'H', '0'}) table[code] = GlyphFromRows({"#.#", "###"}, 1, baseline - 2);
    table['g'] = GlyphFromRows({"##", ".#", "##"}, 0, baseline - 2);  // a descender
    table[0xC0] = GlyphFromRows({"...", "#.#", "###"}, 0, baseline - 3);
    return table;
}

TEST(MergeGlyphs, TheSourcesBaselineMeetsTheFontsAndOtherCodesStayAsTheyWere) {
    EXPECT_EQ(InkBaseline(StandingOn(12)), 12);
    EXPECT_EQ(InkBaseline(StandingOn(30)), 30);

    const std::vector<unsigned char> codes{0xC0, 'g'};
    for (int theirs : {30, 12, 5}) {
        SCOPED_TRACE(theirs);
        const GlyphTable into = StandingOn(12);
        const Result<GlyphTable> merged = MergeGlyphs(into, StandingOn(theirs), codes);
        ASSERT_TRUE(merged.ok()) << merged.error();
        // The source's glyphs, moved by the rows between the baselines.
        EXPECT_EQ(merged.value()[0xC0], GlyphFromRows({"...", "#.#", "###"}, 0, 9));
        EXPECT_EQ(merged.value()['g'], GlyphFromRows({"##", ".#", "##"}, 0, 10));
        GlyphTable others = merged.value();
        others[0xC0] = into[0xC0];
        others['g'] = into['g'];
        EXPECT_TRUE(SameFont(others, into));
    }

    // A font without ink gives no baseline: the glyphs keep their rows.
    GlyphTable blank;
    blank.MakeBlank();
    EXPECT_EQ(InkBaseline(blank), std::nullopt);
    EXPECT_EQ(MergeGlyphs(blank, StandingOn(30), codes).value()[0xC0], StandingOn(30)[0xC0]);
    // Without capitals or digits, the row most glyphs stand on.
    GlyphTable lower;
    lower[0x61] = GlyphFromRows({"#"}, 0, 6);
    lower[0x62] = GlyphFromRows({"#", "#"}, 0, 5);
    lower[0x63] = GlyphFromRows({"#", "#", "#"}, 0, 8);
    EXPECT_EQ(InkBaseline(lower), 7);
}

// A baseline that a file states outranks the ink's: the source's glyphs stand on it whatever
// the file's other glyphs are, and so do the font's own.
TEST(MergeGlyphs, AStatedBaselineOutranksTheInks) {
    const std::vector<unsigned char> codes{0xC0};
    const GlyphTable into = StandingOn(12);
    // The source's capitals say 30; the file says its glyphs stand on row 20.
    Result<GlyphTable> merged = MergeGlyphs(into, StandingOn(30), codes, nullptr, {{}, 20});
    ASSERT_TRUE(merged.ok()) << merged.error();
    EXPECT_EQ(merged.value()[0xC0].ScreenY, 30 - 3 - (20 - 12));
    merged = MergeGlyphs(into, StandingOn(30), codes, nullptr, {14, 30});
    ASSERT_TRUE(merged.ok()) << merged.error();
    EXPECT_EQ(merged.value()[0xC0].ScreenY, 30 - 3 - (30 - 14));
}

TEST(MergeGlyphs, WhatTheFontFileCannotHoldIsRefusedAndCodesWithoutAGlyphKeepTheFonts) {
    // Onto a baseline two rows below the line's top, the glyph's blank top row is cut off;
    // ink that would rise above the line's top is refused.
    const GlyphTable high = StandingOn(2);
    const Result<GlyphTable> cut =
        MergeGlyphs(high, StandingOn(30), std::vector<unsigned char>{0xC0});
    ASSERT_TRUE(cut.ok()) << cut.error();
    EXPECT_EQ(cut.value()[0xC0], GlyphFromRows({"#.#", "###"}, 0, 0));
    GlyphTable tall = StandingOn(30);
    tall[0xC0] = GlyphFromRows({"#", "#", "#", "#"}, 0, 26);
    const Result<GlyphTable> above = MergeGlyphs(high, tall, std::vector<unsigned char>{0xC0});
    ASSERT_FALSE(above.ok());
    EXPECT_EQ(above.error(),
              "glyph 192: on the font's baseline (row 2) its ink rises 2 rows above the "
              "line's top, where the font file cannot hold it");
    // Moved below row 255: refused as every writer refuses it.
    GlyphTable deep = StandingOn(12);
    deep[0xC1] = GlyphFromRows({"#"}, 0, 250);
    Result<GlyphTable> refused =
        MergeGlyphs(StandingOn(30), deep, std::vector<unsigned char>{0xC1});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), CheckGlyphFits(GlyphFromRows({"#"}, 0, 268), 0xC1).error());

    // A code the source does not give keeps the font's glyph, and is listed.
    const GlyphTable into = StandingOn(12);
    GlyphTable partial = StandingOn(12);
    partial[0xC0] = Glyph{};
    std::vector<unsigned char> kept;
    Result<GlyphTable> merged =
        MergeGlyphs(into, partial, std::vector<unsigned char>{0xC0, 'A'}, &kept);
    ASSERT_TRUE(merged.ok());
    EXPECT_TRUE(SameFont(merged.value(), into));
    EXPECT_EQ(kept, std::vector<unsigned char>{0xC0});
}

}  // namespace
}  // namespace orvex
