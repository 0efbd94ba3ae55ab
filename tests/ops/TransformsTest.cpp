// The transforms of chosen glyphs, each against a small hand-drawn glyph, and their refusal
// of results the font file cannot hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "font/FontFile.h"
#include "ops/Transforms.h"
#include "support/SampleFont.h"

namespace orvex {
namespace {

using testing::GlyphFromRows;

constexpr unsigned char kChosen = 0xC0;

// A font whose capitals stand on row 12, and at 0xC0 an "L" with a hook, standing one row
// lower, with a blank row above and below its ink.
GlyphTable Font() {
    GlyphTable table;
    table.MakeBlank();
    for (int code : {'A', 'H', '0'}) table[code] = GlyphFromRows({"#.#", "###"}, 1, 10);
    table[kChosen] = GlyphFromRows({"...", "#..", "#..", "#.#", "###", "..."}, 1, 8);
    return table;
}

using Transform = std::function<Result<GlyphChanges>(const GlyphTable&, const CodeSet&)>;

struct Case {
    const char* name;
    Transform transform;
    Glyph expected;
};

TEST(Transforms, EachGivesTheHandDrawnResult) {
    const Case cases[] = {
        {"move", [](auto& t, auto& c) { return MoveGlyphs(t, c, 2, -3); },
         GlyphFromRows({"...", "#..", "#..", "#.#", "###", "..."}, 3, 5)},
        {"align to baseline", AlignToBaseline,
         GlyphFromRows({"...", "#..", "#..", "#.#", "###", "..."}, 1, 7)},
        {"bold", BoldGlyphs, GlyphFromRows({"....", "##..", "##..", "####", "####", "...."}, 1, 8)},
        // On the font's baseline (row 12) row 11 stands; the rows above it lean right.
        {"italic every row", [](auto& t, auto& c) { return ItalicGlyphs(t, c, 1); },
         GlyphFromRows({".....", "..#..", ".#...", "#.#..", "###..", "....."}, 1, 8)},
        {"italic every 2 rows", [](auto& t, auto& c) { return ItalicGlyphs(t, c, 2); },
         GlyphFromRows({"....", ".#..", "#...", "#.#.", "###.", "...."}, 1, 8)},
        {"italic every 4 rows", [](auto& t, auto& c) { return ItalicGlyphs(t, c); },
         GlyphFromRows({"...", "#..", "#..", "#.#", "###", "..."}, 1, 8)},
        {"scale 2", [](auto& t, auto& c) { return ScaleGlyphs(t, c, 2); },
         GlyphFromRows({"......", "......", "##....", "##....", "##....", "##....", "##..##",
                        "##..##", "######", "######", "......", "......"},
                       2, 16)},
        {"half", HalveGlyphs, GlyphFromRows({"..", "#.", "##"}, 0, 4)},
        {"crop", CropGlyphs, GlyphFromRows({"#..", "#..", "#.#", "###"}, 1, 9)},
        {"expand",
         [](auto& t, auto& c) {
             return ExpandGlyphs(t, c, {1, 2, 3, 0});
         },
         GlyphFromRows({".......", ".......", ".......", ".#.....", ".#.....", ".#.#...", ".###...",
                        "......."},
                       0, 6)},
        {"flip horizontally",
         [](auto& t, auto& c) { return FlipGlyphs(t, c, FlipAxis::Horizontal); },
         GlyphFromRows({"...", "..#", "..#", "#.#", "###", "..."}, 1, 8)},
        {"flip vertically", [](auto& t, auto& c) { return FlipGlyphs(t, c, FlipAxis::Vertical); },
         GlyphFromRows({"...", "###", "#.#", "#..", "#..", "..."}, 1, 8)},
        {"invert", InvertGlyphs, GlyphFromRows({"###", ".##", ".##", ".#.", "...", "###"}, 1, 8)},
        {"clear", ClearGlyphs, GlyphFromRows({"...", "...", "...", "...", "...", "..."}, 1, 8)},
        {"narrower", [](auto& t, auto& c) { return SetGlyphWidth(t, c, 2); },
         GlyphFromRows({"..", "#.", "#.", "#.", "##", ".."}, 1, 8)},
        {"wider", [](auto& t, auto& c) { return SetGlyphWidth(t, c, 5); },
         GlyphFromRows({".....", "#....", "#....", "#.#..", "###..", "....."}, 1, 8)},
    };
    const GlyphTable font = Font();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<GlyphChanges> changes = c.transform(font, CodeSet(std::vector{kChosen}));
        ASSERT_TRUE(changes.ok()) << changes.error();
        EXPECT_EQ(changes.value(), (GlyphChanges{{kChosen, c.expected}}));
    }
}

TEST(Transforms, ResultsTheFontFileCannotHoldAreRefusedNamingTheFirstGlyph) {
    GlyphTable font = Font();
    font[0x81] = GlyphFromRows({"#"}, 255, 0);
    font[0x82] = GlyphFromRows({std::string(255, '#')}, 0, 0);
    font[0x83] = GlyphFromRows({"#"}, 0, 0);
    std::string alternating;  // 255 columns from a transparent one on: 255 runs, inverted 256
    for (int x = 0; x < 255; ++x) alternating += x % 2 ? '#' : '.';
    font[0x84] = GlyphFromRows({alternating}, 0, 0);
    font[0x85] = GlyphFromRows({".", "#"}, 0, 0);  // a blank row above the line's top

    const struct {
        const char* name;
        Transform transform;
        std::vector<unsigned char> codes;
        std::string error;
    } cases[] = {
        {"placed past 255",
         [](auto& t, auto& c) { return MoveGlyphs(t, c, 1, 0); },
         {0x81, 0x83},
         "glyph 129: Screen X is 256, and the font file holds only 0 to 255"},
        {"ink above the line's top",
         [](auto& t, auto& c) { return MoveGlyphs(t, c, 0, -1); },
         {0x85, 0x83, 0x81},
         "glyph 129: Screen Y is -1, and the font file holds only 0 to 255"},
        {"wider than 255",
         BoldGlyphs,
         {0x82},
         "glyph 130: Width is 256, and the font file holds only 0 to 255"},
        {"leaning past 255",
         [](auto& t, auto& c) { return ItalicGlyphs(t, c, 1); },
         {0x82, 0x81},
         "glyph 130: Width is 266, and the font file holds only 0 to 255"},
        {"scaled past a 16-bit value",
         [](auto& t, auto& c) { return ScaleGlyphs(t, c, 255); },
         {0x82},
         "glyph 130: Width is 65025, and the font file holds only 0 to 255"},
        {"expanded left of the pen",
         [](auto& t, auto& c) {
             return ExpandGlyphs(t, c, {1, 0, 0, 0});
         },
         {0x83},
         "glyph 131: Screen X is -1, and the font file holds only 0 to 255"},
        {"a row of 256 runs",
         InvertGlyphs,
         {0x84},
         "glyph 132, row 0: it needs 256 runs, and the font file holds at most 255"},
        {"width past 255",
         [](auto& t, auto& c) { return SetGlyphWidth(t, c, 256); },
         {0x83},
         "glyph 131: Width is 256, and the font file holds only 0 to 255"},
        {"the rest without ink",
         AlignToBaseline,
         {'0', 'A', 'H', 0x81, 0x82, 0x83, 0x84, 0x85, kChosen},
         "no glyph outside the chosen ones has ink, so the font shows no baseline to align to"},
        {"chosen without ink", AlignToBaseline, {0x20}, "the chosen glyphs have no ink to align"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<GlyphChanges> changes = c.transform(font, CodeSet(c.codes));
        ASSERT_FALSE(changes.ok());
        EXPECT_EQ(changes.error().substr(0, c.error.size()), c.error);
    }

    // Glyphs that stand high are refused when the font's baseline would lift their ink above
    // the line's top.
    GlyphTable high = Font();
    high[kChosen] = GlyphFromRows({"#", "#"}, 0, 28);
    high[0xC1] = GlyphFromRows({"#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                                "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"},
                               0, 10);  // on row 30 too, its top on row 10
    const Result<GlyphChanges> lifted =
        AlignToBaseline(high, CodeSet(std::vector<unsigned char>{kChosen, 0xC1}));
    ASSERT_FALSE(lifted.ok());
    EXPECT_EQ(lifted.error(),
              "glyph 193: on the font's baseline (row 12) its ink rises 8 rows above the line's "
              "top, where the font file cannot hold it");
}

// The box's blank part that a move puts left of the pen or above the line's top is cut, so
// that glyphs hung from the line's top with blank rows above their ink still move up.
TEST(Transforms, MovesCutTheBlankBoxBeforeTheLinesTop) {
    GlyphTable font = Font();
    font[kChosen] = GlyphFromRows({"....", "..#.", ".##."}, 0, 0);
    const CodeSet chosen(std::vector{kChosen});
    EXPECT_EQ(MoveGlyphs(font, chosen, -1, -1).value(),
              (GlyphChanges{{kChosen, GlyphFromRows({".#.", "##."}, 0, 0)}}));
    // Aligned onto the font's baseline, two rows up, by the same cut.
    font[kChosen] = GlyphFromRows(
        {"..", "..", "..", "..", "..", "..", "..", "..", "..", "..", "..", "..", "#.", "##"}, 1, 0);
    EXPECT_EQ(AlignToBaseline(font, chosen).value(),
              (GlyphChanges{{kChosen, GlyphFromRows({"..", "..", "..", "..", "..", "..", "..", "..",
                                                     "..", "..", "#.", "##"},
                                                    1, 0)}}));
}

TEST(Transforms, ChooseEachCodeOnceAndLeaveGlyphsWithoutInkToTheTransformsOfInk) {
    GlyphTable font = Font();
    font[' '] = Glyph{PixelGrid(), 8, 0, 0, 0};
    const CodeSet chosen(std::vector<unsigned char>{kChosen, ' ', kChosen, 0x01});
    EXPECT_EQ(chosen.Count(), 3);

    // Bold and italic widen what has ink; the space and the absent glyph stay as they are.
    for (const Transform& inkOnly :
         {Transform(BoldGlyphs), Transform([](auto&t, auto&c) { return ItalicGlyphs(t, c, 1); })}) {
        const GlyphChanges changes = inkOnly(font, chosen).value();
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].code, 0x01);
        EXPECT_EQ(changes[0].glyph, font[0x01]);
        EXPECT_EQ(changes[1].code, ' ');
        EXPECT_EQ(changes[1].glyph, font[' ']);
        EXPECT_EQ(changes[2].code, kChosen);
        EXPECT_NE(changes[2].glyph, font[kChosen]);
    }
    // Scaling and setting the width reach the space's advance too; cropping keeps it.
    EXPECT_EQ(ScaleGlyphs(font, chosen, 3).value()[1].glyph.Width, 24);
    EXPECT_EQ(SetGlyphWidth(font, chosen, 5).value()[1].glyph.Width, 5);
    const Glyph cropped = CropGlyphs(font, chosen).value()[1].glyph;
    EXPECT_EQ(cropped.Width, 8);
    EXPECT_EQ(cropped.Height, 0);

    // The result is applied in one step; other codes stay.
    GlyphTable applied = font;
    ApplyChanges(applied, BoldGlyphs(font, chosen).value());
    EXPECT_EQ(applied[kChosen].Width, 4);
    applied[kChosen] = font[kChosen];
    EXPECT_EQ(applied, font);
}

}  // namespace
}  // namespace orvex
