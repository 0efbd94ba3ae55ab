/*
 * Checks the bounds and copying of glyph storage. A table holds 256 glyphs, and an index of -1 or
 * 256 ends the process, whereas a grid turns down a write outside itself by returning false and
 * reads such a cell as 0. Copying a glyph copies its cells too, so a change to the copy leaves the
 * table alone.
 */
#include <gtest/gtest.h>

#include "font/GlyphTable.h"

namespace orvex {
namespace {

TEST(GlyphTable, StartsEmptyAndTheBlankFontHasOneTransparentCell) {
    GlyphTable table;
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(table[c].Width, 0);
        EXPECT_EQ(table[c].Pixels.Columns(), 0);
    }
    table[5].Width = 3;
    table.MakeBlank();
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(table[c], (Glyph{PixelGrid(1, 1), 0, 0, 0, 0}));
        EXPECT_TRUE(table[c].Pixels.Contains(0, 0));
        EXPECT_EQ(table[c].Pixels.Cell(0, 0), 0);
    }
}

TEST(GlyphTable, GlyphsAreValuesWithTheirOwnGrid) {
    GlyphTable table;
    table[7] = Glyph{PixelGrid(2, 2), 2, 2, 0, 0};
    Glyph copy = table[7];
    copy.Pixels.Set(1, 1, -1);
    EXPECT_EQ(table[7].Pixels.Cell(1, 1), 0);
    EXPECT_EQ(copy.Pixels.Cell(1, 1), -1);
}

TEST(GlyphTableDeathTest, AnIndexOutsideTheTableStopsTheProgram) {
    GlyphTable table;
    EXPECT_DEATH(table[256].Width = 1, "outside 0 to 255");
    EXPECT_DEATH(table[-1].Width = 1, "outside 0 to 255");
}

TEST(PixelGrid, CellsReadAsInkOrTransparentAndOutsideCellsAreNeverTouched) {
    PixelGrid grid(70, 3);
    EXPECT_TRUE(grid.Set(69, 2, 5));
    EXPECT_EQ(grid.Cell(69, 2), -1);
    EXPECT_FALSE(grid.Set(70, 0, -1));
    EXPECT_FALSE(grid.Set(-1, 0, -1));
    EXPECT_EQ(grid.Cell(70, 2), 0);
    EXPECT_EQ(grid.Cell(0, -1), 0);
    // Ink now covers columns 60 to 69 of row 1. The search from 0 stops at 60; the one from 60
    // meets no change and gives 70, the column count.
    grid.FillInk(60, 1, 10);
    EXPECT_EQ(grid.NextChange(0, 1, false), 60);
    EXPECT_EQ(grid.NextChange(60, 1, true), 70);
    EXPECT_TRUE(grid.Set(69, 2, 0));
    EXPECT_EQ(grid.Cell(69, 2), 0);
}

}  // namespace
}  // namespace orvex
