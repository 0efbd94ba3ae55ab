/*
 * Checks the font encoder and decoder against bytes worked out by hand, then against each other
 * with random and extreme fonts, and last through files on disk. A font is a table of 256 block
 * offsets and an end entry, lowest byte first, followed by blocks of four header bytes and
 * run-length coded rows. Encoder tests draw glyphs from text rows and compare bytes; several
 * decoder tests build a HandFont instead, so a mistake made alike in both directions can still
 * show. The disk tests look at what a scratch folder holds after a save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "font/FontFile.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::GlyphFromRows;
using testing::HandFont;

Glyph WorkedExample() {
    // The rows come to the runs 1 3 1, then 0 1 3 1, then 0 5, each led by its count: 4 + 5 + 3 =
    // 12 bytes, or 16 with the header. Tests below spell out this block, so the drawing and Screen
    // Y 2 cannot change without them.
    return GlyphFromRows({".###.", "#...#", "#####"}, 0, 2);
}

// EXPECT is used because GoogleTest's ASSERT needs a function that returns void. A refused table
// marks the test failed but still gives back empty bytes, so a caller that indexes the result has
// to check its size first.
Bytes Encoded(const GlyphTable& table) {
    auto bytes = EncodeFont(table);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? bytes.value() : Bytes{};
}

TEST(FontFile, EmptyTableWritesTheSmallestFile) {
    GlyphTable table;
    const Bytes bytes = Encoded(table);
    // Stops the test on a wrong length, since the spans below could then reach past the end. 2052
    // is 257 table entries of four bytes, 1028, plus 256 headers of four.
    ASSERT_EQ(bytes.size(), 2052u);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(BytesToLong(std::span(bytes).subspan(4 * c).first<4>()), 1028 + 4 * c);
    // The entry after the last glyph's holds the end of the last block, which is the file's
    // length.
    EXPECT_EQ(BytesToLong(std::span(bytes).subspan(1024).first<4>()), 2052);
    EXPECT_TRUE(std::all_of(bytes.begin() + 1028, bytes.end(), [](auto b) { return b == 0; }));

    GlyphTable blank;
    blank.MakeBlank();
    EXPECT_EQ(Encoded(blank), bytes);
}

TEST(FontFile, WorkedExampleWritesAndReadsBackExactly) {
    GlyphTable table;
    table[65] = WorkedExample();
    const Bytes bytes = Encoded(table);
    // Glyph 65 takes 12 bytes more than an empty one: 2052 + 12 = 2064. Its entry stands at 4 * 65
    // = 260 and holds 1028 + 4 * 65 = 1288, or 0x0508. The next block starts 16 bytes later, at
    // 1304, and the end entry holds 2064, or 0x0810.
    ASSERT_EQ(bytes.size(), 2064u);
    EXPECT_EQ(Bytes(bytes.begin() + 260, bytes.begin() + 264), (Bytes{0x08, 0x05, 0x00, 0x00}));
    EXPECT_EQ(BytesToLong(std::span(bytes).subspan(264).first<4>()), 1304);
    EXPECT_EQ(Bytes(bytes.begin() + 1024, bytes.begin() + 1028), (Bytes{0x10, 0x08, 0x00, 0x00}));
    EXPECT_EQ(Bytes(bytes.begin() + 1288, bytes.begin() + 1304),
              (Bytes{0x05, 0x03, 0x00, 0x02, 0x03, 0x01, 0x03, 0x01, 0x04, 0x00, 0x01, 0x03, 0x01,
                     0x02, 0x00, 0x05}));

    auto read = DecodeFont(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()[65], WorkedExample());
    // Encoding the table just read also covers the other 255 glyphs, which the comparison of glyph
    // 65 leaves out.
    EXPECT_EQ(Encoded(read.value()), bytes);
}

// The progress a save reports: the writer runs the bar from 0 to Height - 1 over each glyph's
// rows and puts it back to 0 after each glyph.
TEST(FontFile, ProgressRunsOverTheRowsOfEachGlyph) {
    // All three kinds of call go into one list as text, which keeps their order among each other.
    // The values are whole numbers, so the cut to int loses nothing.
    struct Recorder final : FontWriteProgress {
        std::vector<std::string> calls;
        void SetMin(float value) override { calls.push_back("min " + std::to_string(int(value))); }
        void SetMax(float value) override { calls.push_back("max " + std::to_string(int(value))); }
        void SetValue(float value) override {
            calls.push_back("value " + std::to_string(int(value)));
        }
    } progress;
    GlyphTable table;
    table[0] = GlyphFromRows({"#", ".", "#"});
    table[1] = GlyphFromRows({"##"});
    ASSERT_TRUE(EncodeFont(table, &progress).ok());
    // Glyph 0 has three rows: max 2, values 0 to 2, then the reset. Glyph 1 has one row, so its
    // two zeros are that row and the reset. The empty glyphs have max 0 - 1 = -1 and only the
    // reset.
    const std::vector<std::string> first(progress.calls.begin(), progress.calls.begin() + 12);
    EXPECT_EQ(first, (std::vector<std::string>{"min 0", "max 2", "value 0", "value 1", "value 2",
                                               "value 0", "max 0", "value 0", "value 0", "max -1",
                                               "value 0", "max -1"}));
    // One SetMin for the whole font, five calls for glyph 0, three for glyph 1 and two for each of
    // the 254 empty glyphs: 517.
    EXPECT_EQ(progress.calls.size(), 1u + 5 + 3 + 254 * 2);
}

struct RowCase {
    const char* name;
    std::string row;
    Bytes encoded;
};

class RowEncoding : public ::testing::TestWithParam<RowCase> {};

// The first byte counts the runs, which then alternate, transparent first. A row that begins with
// ink needs an empty run in front: "#.#" gives 0 1 1 1 with count 4.
TEST_P(RowEncoding, EncodesRunsFromATransparentStart) {
    const Glyph glyph = GlyphFromRows({GetParam().row});
    Bytes out;
    EncodeRow(glyph, 0, out);
    EXPECT_EQ(out, GetParam().encoded);
}

// The long rows put run edges at and across column 64, where code working in 64-bit words could
// split a run. 63 transparent, 2 ink and 70 transparent cells must stay three runs, and 130 ink
// cells one. A row of width zero still writes its count byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowEncoding,
    ::testing::Values(RowCase{"AllTransparent", ".......", {0x01, 0x07}},
                      RowCase{"AllInk", "######", {0x02, 0x00, 0x06}},
                      RowCase{"InkGapInk", "#.#", {0x04, 0x00, 0x01, 0x01, 0x01}},
                      RowCase{"EndsTransparent", ".###.", {0x03, 0x01, 0x03, 0x01}},
                      RowCase{"AcrossAWordBoundary",
                              std::string(63, '.') + "##" + std::string(70, '.'),
                              {0x03, 63, 2, 70}},
                      RowCase{"InkEndsAWord", std::string(63, '.') + "#", {0x02, 63, 1}},
                      RowCase{"InkAcrossThreeWords", std::string(130, '#'), {0x02, 0x00, 130}},
                      RowCase{"WidthZero", "", {0x00}}),
    [](const auto& info) { return info.param.name; });

TEST(RowEncoding, TakesTheCellsUpToTheWidthWhateverTheGridHolds) {
    Glyph wide = GlyphFromRows({"..#.....#"});  // a grid wider than the glyph
    wide.Width = 5;
    Glyph narrow = GlyphFromRows({"#."});  // cells past the grid read as transparent
    narrow.Width = 4;
    // EncodeRow appends, so one buffer collects all three rows. The wide glyph stops after column
    // 4, giving 2 1 2 without the ink in column 8; the narrow one gives 0 1 3; the row below the
    // grid is a single transparent run of 4.
    Bytes out;
    EncodeRow(wide, 0, out);
    EncodeRow(narrow, 0, out);
    EncodeRow(narrow, 1, out);  // a row below the grid
    EXPECT_EQ(out, (Bytes{0x03, 2, 1, 2, 0x03, 0, 1, 3, 0x01, 4}));
}

struct DecodedRowCase {
    const char* name;
    int width;
    Bytes row;  // the count and the runs
    std::string expected;
};

// GoogleTest finds PrintTo through the namespace of the type, so it has to stand in the same one.
// A failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const DecodedRowCase& c, std::ostream* out) {
    *out << c.name;
}

class RowDecoding : public ::testing::TestWithParam<DecodedRowCase> {};

TEST_P(RowDecoding, FillsTheRunsAndLeavesTheRestTransparent) {
    const DecodedRowCase& c = GetParam();
    Bytes block = {std::uint8_t(c.width), 1, 0, 0};
    block.insert(block.end(), c.row.begin(), c.row.end());
    HandFont file;
    // HandFont's Block takes only a literal list, so the block is joined here by hand. The offset
    // must be written before the insert, while the file's size is still the place where the block
    // will begin.
    testing::PutLong(file.bytes, 4 * 9, std::int32_t(file.bytes.size()));
    file.bytes.insert(file.bytes.end(), block.begin(), block.end());
    auto read = DecodeFont(file.bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()[9].Pixels, GlyphFromRows({c.expected}).Pixels);
}

// The first case reads as 0 transparent, 70 ink, 0 transparent, 0 ink and 10 transparent: 80 of
// 100 cells, the last 20 staying transparent. An empty run still switches the colour, so dropping
// a single one would swap ink and gap in the runs after it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowDecoding,
    ::testing::Values(
        DecodedRowCase{"EmptyRunsInBetween",
                       100,
                       {5, 0, 70, 0, 0, 10},
                       std::string(70, '#') + std::string(30, '.')},
        DecodedRowCase{"RunsShortOfTheWidth",
                       255,
                       {3, 60, 10, 5},
                       std::string(60, '.') + std::string(10, '#') + std::string(185, '.')},
        DecodedRowCase{"InkToTheEndOfAWord", 64, {2, 0, 64}, std::string(64, '#')},
        DecodedRowCase{
            "InkToTheLastColumn", 255, {2, 200, 55}, std::string(200, '.') + std::string(55, '#')},
        DecodedRowCase{"EveryColumnChanges", 9, {9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, ".#.#.#.#."}),
    [](const auto& info) { return info.param.name; });

TEST(FontFile, EmptyAndZeroWidthGlyphsTakeTheirHeaderAndRowBytes) {
    GlyphTable table;
    table[1].Width = 0;
    table[1].Height = 3;
    table[1].ScreenY = 4;
    table[2].Width = 5;  // height 0: no rows
    const Bytes bytes = Encoded(table);
    // Glyph 1 has three rows of no width, each a lone count byte of 0, which makes the 3 extra
    // bytes. Glyph 2 has no rows, so its width stands only in the header and must still come back.
    EXPECT_EQ(bytes.size(), 2052u + 3u);
    auto read = DecodeFont(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value()[1].Height, 3);
    EXPECT_EQ(read.value()[1].ScreenY, 4);
    EXPECT_TRUE(read.value()[1].IsEmpty());
    EXPECT_EQ(read.value()[2].Width, 5);
    EXPECT_EQ(read.value()[2].Height, 0);
}

TEST(FontFile, RandomFontsRoundTrip) {
    // The seed is fixed and the standard defines the numbers mt19937 yields, so a failing font
    // comes up again on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        GlyphTable table;
        for (int c = 0; c < 256; ++c) {
            Glyph& glyph = table[c];
            // Sizes run from 0 to 39, so a row needs at most 40 runs and the encoder has no reason
            // to refuse it.
            glyph.Width = std::int16_t(random() % 40);
            glyph.Height = std::int16_t(random() % 40);
            glyph.ScreenX = std::int16_t(random() % 256);
            glyph.ScreenY = std::int16_t(random() % 256);
            glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
            for (int y = 0; y < glyph.Height; ++y)
                for (int x = 0; x < glyph.Width; ++x) glyph.Pixels.Set(x, y, random() % 3 ? 0 : -1);
        }
        const Bytes bytes = Encoded(table);
        auto read = DecodeFont(bytes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value(), table);
    }
}

TEST(FontFile, LargestGlyphsRoundTrip) {
    GlyphTable table;
    // Steps of 51 fill six glyphs, the first and the last code among them.
    for (int c = 0; c < 256; c += 51) {
        Glyph& glyph = table[c];
        glyph.Width = glyph.Height = 255;
        glyph.Pixels = PixelGrid(255, 255);
        // Starts transparent, so even the row that changes at every pixel has 255 runs.
        for (int y = 0; y < 255; ++y)
            for (int x = 0; x < 255; ++x)
                glyph.Pixels.Set(x, y, (y % 7 == 0 ? x : x / 3 + y) % 2 ? -1 : 0);
    }
    auto read = DecodeFont(Encoded(table));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), table);
}

// Rows of random runs, wide and narrow, against an encoding worked out cell by cell.
TEST(FontFile, WideRandomRowsEncodeAsTheirCellsAndReadBack) {
    std::mt19937 random(11);
    GlyphTable table;
    for (int c = 0; c < 256; ++c) {
        Glyph& glyph = table[c];
        glyph.Width = std::int16_t(1 + random() % 255);
        glyph.Height = std::int16_t(1 + random() % 6);
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        const int longest = 1 + int(random() % 24);
        for (int y = 0; y < glyph.Height; ++y) {
            bool ink = random() % 2;
            // The inner loop moves x to the end of the run, at least one cell on, so the outer
            // loop needs no step of its own and comes to an end. The flip of ink then gives the
            // next run the other colour.
            for (int x = 0; x < glyph.Width; ink = !ink) {
                const int end = std::min<int>(glyph.Width, x + 1 + int(random() % longest));
                for (; x < end; ++x) glyph.Pixels.Set(x, y, ink ? -1 : 0);
            }
        }
    }
    for (int c = 0; c < 256; ++c) {
        const Glyph& glyph = table[c];
        for (int y = 0; y < glyph.Height; ++y) {
            // The 0 keeps the place of the count, which is filled in once the runs are known. For
            // "#.#" the loop adds 0 because the row begins with ink, then 1, 1 and 1, and the
            // count becomes 4.
            Bytes expected = {0};
            int start = 0;
            for (int x = 1; x <= glyph.Width; ++x) {
                const bool previous = glyph.Pixels.IsInk(x - 1, y);
                if (x == 1 && previous) expected.push_back(0);
                // The width is tested first, so the last run is closed without asking for a cell
                // past the last column.
                if (x == glyph.Width || glyph.Pixels.IsInk(x, y) != previous) {
                    expected.push_back(std::uint8_t(x - start));
                    start = x;
                }
            }
            expected[0] = std::uint8_t(expected.size() - 1);
            Bytes out;
            EncodeRow(glyph, y, out);
            ASSERT_EQ(out, expected) << "glyph " << c << ", row " << y;
        }
    }
    auto read = DecodeFont(Encoded(table));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), table);
}

TEST(FontFile, ReaderFollowsTheBlockTableWhereverBlocksStand) {
    HandFont file;
    // Glyph 66 first, then a gap, then glyph 65; 67 shares 65's block; the end entry is wrong.
    file.Block(66, {2, 1, 9, 8, 0x02, 0x00, 0x02});
    // A reader that walked the blocks one after another would take these bytes for a header. Block
    // 66 fills 1032 to 1038, the gap 1039 to 1041, and block 65 begins at 1042.
    file.bytes.insert(file.bytes.end(), {0xEE, 0xEE, 0xEE});
    file.Block(
        65, {5, 3, 0, 2, 0x03, 0x01, 0x03, 0x01, 0x04, 0x00, 0x01, 0x03, 0x01, 0x02, 0x00, 0x05});
    testing::PutLong(file.bytes, 4 * 67,
                     BytesToLong(std::span(file.bytes).subspan(4 * 65).first<4>()));
    // The file is 1058 bytes long, and the read must still succeed, so the decoder cannot rely on
    // this entry for where the blocks end.
    testing::PutLong(file.bytes, 1024, 12345);

    auto read = DecodeFont(file.bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()[65], WorkedExample());
    EXPECT_EQ(read.value()[67], WorkedExample());
    EXPECT_EQ(read.value()[66], GlyphFromRows({"##"}, 9, 8));
    EXPECT_EQ(read.value()[0].Width, 0);
}

TEST(FontFile, ShortRowsLeaveTheRestTransparent) {
    HandFont file;
    // One transparent and one ink cell cover two of the four columns.
    file.Block(3, {4, 1, 0, 0, 0x02, 0x01, 0x01});
    auto read = DecodeFont(file.bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value()[3], GlyphFromRows({".#.."}));
}

struct BadFile {
    const char* name;
    Bytes bytes;
    const char* message;  // a piece of the message that says what is wrong
};

Bytes Truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes WithBlock(int code, std::initializer_list<std::uint8_t> block) {
    HandFont file;
    file.Block(code, block);
    return file.bytes;
}

// The offset is stored as given, even negative or past the end. The glyphs before this one keep
// the shared empty block and stay readable, so the message has to name this code.
Bytes WithOffset(int code, std::int32_t offset) {
    HandFont file;
    testing::PutLong(file.bytes, 4 * code, offset);
    return file.bytes;
}

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}
void PrintTo(const RowCase& row, std::ostream* out) {
    *out << row.name;
}

class BadFontFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFontFile, IsRefusedWithAReason) {
    auto read = DecodeFont(GetParam().bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(GetParam().message), std::string::npos) << read.error();
}

// Cut at 600 bytes, the file still holds glyph 0's entry, so the refusal names its block and not
// the table. In RowCountMissing row 0 is whole and the file ends where row 1's count belongs. In
// RowCut the count announces three runs and one follows. In RunsPastWidth the runs make 1 + 3 = 4
// cells for a width of 3.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFontFile,
    ::testing::Values(
        BadFile{"Empty", {}, "glyph 0: the file ends inside the block table"},
        BadFile{"TableCut", Truncated(HandFont().bytes, 600),
                "glyph 0: its block at offset 1028 lies past the end of the file (600 bytes)"},
        BadFile{"NegativeOffset", WithOffset(12, -4), "glyph 12: its block offset -4 is negative"},
        BadFile{"OffsetPastEnd", WithOffset(200, 999999), "glyph 200: its block at offset 999999"},
        BadFile{"HeaderCut", WithOffset(5, 2050), "glyph 5: its block at offset 2050 lies past"},
        BadFile{"RowCountMissing", WithBlock(10, {3, 2, 0, 0, 0x01, 0x03}),
                "glyph 10, row 1: the file ends before"},
        BadFile{"RowCut", WithBlock(10, {3, 1, 0, 0, 0x03, 0x01}),
                "glyph 10, row 0: the file ends inside"},
        BadFile{"RunsPastWidth", WithBlock(10, {3, 1, 0, 0, 0x02, 0x01, 0x03}),
                "glyph 10, row 0: its runs add up to more than its width 3"}),
    [](const auto& info) { return info.param.name; });

TEST(FontFitCheck, NamesTheGlyphAndTheValueThatDoesNotFit) {
    struct Case {
        void (*change)(Glyph&);
        const char* message;
    };
    const Case cases[] = {
        {[](Glyph& g) { g.Width = 256; }, "glyph 77: Width is 256"},
        {[](Glyph& g) { g.Height = -1; }, "glyph 77: Height is -1"},
        {[](Glyph& g) { g.ScreenX = 300; }, "glyph 77: Screen X is 300"},
        {[](Glyph& g) { g.ScreenY = -2; }, "glyph 77: Screen Y is -2"},
        {[](Glyph& g) {
             // Ink on the even columns 0 to 254 makes 128 ink runs and 127 gaps, 255 in all. The
             // empty run in front of the first ink makes 256, one more than the count byte holds.
             // Row 0 stays blank, so the message must name row 1.
             g = Glyph{PixelGrid(255, 2), 255, 2, 0, 0};
             for (int x = 0; x < 255; x += 2) g.Pixels.Set(x, 1, -1);
         },
         "glyph 77, row 1: it needs 256 runs"},
    };
    for (const Case& c : cases) {
        // A new table for each case leaves glyph 77 as the only one that does not fit.
        GlyphTable table;
        c.change(table[77]);
        auto encoded = EncodeFont(table);
        ASSERT_FALSE(encoded.ok());
        EXPECT_NE(encoded.error().find(c.message), std::string::npos) << encoded.error();
    }
}

class FontFileOnDisk : public testing::ScratchTest {
protected:
    static Bytes Read(const std::filesystem::path& path) { return testing::ReadFile(path); }
    // One name left after a save means the font stands alone, with no working file beside it.
    std::size_t FilesInFolder() const { return testing::FileNames(folder_).size(); }
};

TEST_F(FontFileOnDisk, SavesAndLoads) {
    GlyphTable table;
    table[65] = WorkedExample();
    const auto path = folder_ / "font.ldc";
    ASSERT_TRUE(SaveFontFile(path, table).ok());
    EXPECT_EQ(Read(path), Encoded(table));
    auto loaded = LoadFontFile(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), table);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FontFileOnDisk, ShorterFontReplacesALongerFileCompletely) {
    const auto path = folder_ / "font.ldc";
    // The unnamed stream closes at the end of this statement, so the 5000 bytes are written out
    // before the save starts. The new font has 2052 bytes; laid over the old file without cutting
    // it, it would leave 2948 old ones behind.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    ASSERT_TRUE(SaveFontFile(path, GlyphTable()).ok());
    EXPECT_EQ(Read(path), Encoded(GlyphTable()));
}

TEST_F(FontFileOnDisk, RefusedSaveLeavesTheOldFileAndNoStrayFile) {
    const auto path = folder_ / "font.ldc";
    std::ofstream(path, std::ios::binary) << "former bytes";
    GlyphTable table;
    // A width of 400 does not fit its header byte, so the font itself is the reason for the
    // refusal and not the disk.
    table[9].Width = 400;
    const Status saved = SaveFontFile(path, table);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(Read(path), (Bytes{'f', 'o', 'r', 'm', 'e', 'r', ' ', 'b', 'y', 't', 'e', 's'}));
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FontFileOnDisk, SaveIntoAMissingFolderFails) {
    EXPECT_FALSE(SaveFontFile(folder_ / "no-such-folder" / "font.ldc", GlyphTable()).ok());
}

TEST_F(FontFileOnDisk, LoadingAMissingFileOrAFolderFails) {
    auto missing = LoadFontFile(folder_ / "missing.ldc");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
    // On POSIX systems a folder can be opened for reading, so a successful open does not prove
    // that the path is a file. The message has to say that it is a folder.
    auto folder = LoadFontFile(folder_);
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("folder"), std::string::npos) << folder.error();
}

}  // namespace
}  // namespace orvex
