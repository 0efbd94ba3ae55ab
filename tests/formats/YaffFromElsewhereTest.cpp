// yaff as other programs write it: files the monobit tools wrote, every label form of the
// format, and the inputs the reader must either read as the format says or refuse by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/BdfFont.h"
#include "formats/FontSamples.h"
#include "formats/ReadThrough.h"
#include "formats/YaffFont.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;
using testing::ReadAs;

Bytes DataFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(ORVEX_FORMATS_DATA) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The 4x6 font as monobit wrote it in two of its versions: 4 x 6 cells standing one row
// below the baseline, under u+XXXX labels beside names, quoted names or one-letter labels.
TEST(MonobitYaff, ReadsTheFixedFontInEveryVersion) {
    for (const char* name : {"monobit-4x6.yaff", "monobit-4x6-v0.11.yaff"}) {
        SCOPED_TRACE(name);
        FontReadNotes notes;
        auto read = ReadAs(FontFormat::Yaff, DataFile(name), &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        const GlyphTable& table = read.value();
        for (int code : {0x20, 0x3A, 0x41, 0x67, 0xE9}) {
            EXPECT_EQ(table[code].Width, 4) << code;
            EXPECT_EQ(table[code].Height, 6) << code;
            EXPECT_EQ(table[code].ScreenX, 0) << code;
            EXPECT_EQ(table[code].ScreenY, 0) << code;
        }
        EXPECT_TRUE(table[0x41].Pixels.IsInk(1, 0) && table[0x41].Pixels.IsInk(2, 2));
        EXPECT_FALSE(table[0x41].Pixels.IsInk(1, 1));
        EXPECT_TRUE(table[0x3A].Pixels.IsInk(1, 1) && table[0x3A].Pixels.IsInk(1, 4));
        EXPECT_TRUE(table[0x67].Pixels.IsInk(0, 5));  // the g's tail, below the baseline
        EXPECT_TRUE(table[0x42].IsEmpty());
        // u+0100 has no code in the Western script.
        EXPECT_TRUE(Mentions(notes.adjustments, "1 character has no code in the Western script"));
    }
    EXPECT_TRUE(ReadAs(FontFormat::Yaff, DataFile("monobit-4x6.yaff")).value() ==
                ReadAs(FontFormat::Yaff, DataFile("monobit-4x6-v0.11.yaff")).value());
}

// monobit's yaff and PSF of X11's KOI8-R 5x7: the yaff labels each glyph by its KOI8-R code
// and its character under "encoding: koi8-r"; the PSF has a table of end marks alone.
TEST(MonobitFiles, KoiYaffLandsAtTheScriptsCodesAndItsPsfAtItsOwn) {
    FontReadNotes notes;
    auto yaff = ReadAs(FontFormat::Yaff, DataFile("monobit-5x7-koi8-r.yaff"), &notes,
                       *ScriptNamed("Cyrillic"));
    ASSERT_TRUE(yaff.ok()) << yaff.error();
    const Glyph& zhe = yaff.value()[0xC6];  // Ж, KOI8-R 0xF6
    EXPECT_EQ(zhe.Width, 5);
    EXPECT_TRUE(zhe.Pixels.IsInk(0, 0) && zhe.Pixels.IsInk(2, 0) && !zhe.Pixels.IsInk(1, 0));
    EXPECT_TRUE(yaff.value()[0xF4].Pixels.IsInk(1, 0));  // ф, KOI8-R 0xC6
    EXPECT_EQ(yaff.value()['A'].ScreenY, 0);
    EXPECT_EQ(notes.baseline, 6);
    // ☺ at KOI8-R 0x01 has no code in the Cyrillic script.
    EXPECT_TRUE(Mentions(notes.adjustments, "1 character has no code in the Cyrillic script"));

    auto psf = ReadAs(FontFormat::Psf, DataFile("monobit-5x7-koi8-r.psf"), nullptr,
                      *ScriptNamed("Cyrillic"));
    ASSERT_TRUE(psf.ok()) << psf.error();
    EXPECT_EQ(psf.value()[0xF6].Pixels, zhe.Pixels);  // glyph N at code N
    EXPECT_EQ(psf.value()['A'].Pixels, yaff.value()['A'].Pixels);
}

// Codepoint labels, a font-wide block property, kerning pairs and a negative left bearing.
TEST(MonobitYaff, ReadsAKernedProportionalFont) {
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Yaff, DataFile("monobit-webby-small-kerned.yaff"), &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    EXPECT_EQ(table[0x20].Width, 7);
    EXPECT_EQ(table[0x20].Height, 9);
    EXPECT_EQ(table[0x66].Width, 5);
    EXPECT_TRUE(table[0x66].Pixels.IsInk(1, 1) && !table[0x66].Pixels.IsInk(0, 0));
    EXPECT_TRUE(table[0x3A].Pixels.IsInk(1, 3));
    // j reaches one column left of its origin; moved to 0, its advance grows by that column.
    EXPECT_EQ(table[0x6A].ScreenX, 0);
    EXPECT_EQ(table[0x6A].Width, 4);
    EXPECT_TRUE(Mentions(notes.adjustments,
                         "code 106: Screen X -1 is negative; the glyph moved right to 0, and "
                         "its advance 3 became 4"));
    EXPECT_EQ(notes.skippedCodes, 0);
}

// Every label form of the format: each case's glyph (3 wide) lands on its code, or on none
// for a label that names no single code; a glyph "B" (1 wide) keeps every file a font.
TEST(YaffLabels, EveryFormGivesItsCode) {
    const struct {
        std::string labels;
        int code;  // -1: no code
    } cases[] = {
        {"':':", 0x3A},  // the colon itself
        {"''':", 0x27},  // the quote itself
        {"' ':", 0x20},        {"',':", 0x2C},
        {"u+003A:", 0x3A},     {"U+3a:", 0x3A},
        {"A:", 0x41},          {"\xC3\xA9:", 0xE9},                // a character beyond ASCII
        {"'\xC3\xA9':", 0xE9}, {"u+0041:\n'A':\nlatin_a:", 0x41},  // several labels on one glyph
        {"\"A\":", -1},                                            // a tag in double quotes
        {"latin_a:", -1},      {"u+0061, u+0300:", -1},            // a sequence of characters
        {"'ff':", -1},         {":", -1},                          // no label at all
    };
    for (const auto& [labels, code] : cases) {
        SCOPED_TRACE(labels);
        const std::string yaff = labels + "\n    @@@\n\nu+0042:\n    @\n";
        FontReadNotes notes;
        auto read = ReadAs(FontFormat::Yaff, BytesOf(yaff), &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        int found = -1;
        for (int c = 0; c < GlyphTable::kGlyphCount; ++c)
            if (read.value()[c].Width == 3) found = c;
        EXPECT_EQ(found, code);
        EXPECT_EQ(read.value()[0x42].Width, 1);
        EXPECT_EQ(notes.skippedCodes, 0);  // a label without a code is no code outside 0-255
    }
    // Codepoint labels in every notation, beside character labels that then give no code.
    const struct {
        std::string labels;
        int code;
    } codepoints[] = {
        {"0x3A:", 0x3A}, {"0X3a:", 0x3A}, {"0o72:", 58}, {"058:", 58}, {"u+0041:\n0x61:", 0x61}};
    for (const auto& [labels, code] : codepoints) {
        SCOPED_TRACE(labels);
        auto read = ReadAs(FontFormat::Yaff, BytesOf(labels + "\n    @@@\n"));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[code].Width, 3);
    }
    FontReadNotes notes;
    auto multiByte =
        ReadAs(FontFormat::Yaff, BytesOf("0x41:\n    @\n\n0x1, 0x20:\n    @@\n"), &notes);
    ASSERT_TRUE(multiByte.ok()) << multiByte.error();
    EXPECT_EQ(notes.skippedCodes, 1);
}

// What the format describes is read as it says; what it does not is refused, naming the line.
TEST(YaffAndBdf, ReadOrRefuseEachInputAsTheFormatSays) {
    const auto bdf = [](const std::string& glyph) {
        return "STARTFONT 2.1\nSIZE 8 75 75\nCHARS 1\nSTARTCHAR A\nENCODING 65\n" + glyph +
               "ENDCHAR\nENDFONT";  // no final newline
    };
    // A last row without a final newline is a row.
    for (const auto& [what, bytes, format] :
         {std::tuple{"yaff", BytesOf("0x41:\n    @@\n    @."), FontFormat::Yaff},
          std::tuple{"BDF", BytesOf(bdf("BBX 2 2 0 0\nBITMAP\nC0\n80\n")), FontFormat::Bdf}}) {
        SCOPED_TRACE(what);
        auto read = ReadAs(format, bytes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[0x41].Height, 2);
        EXPECT_TRUE(read.value()[0x41].Pixels.IsInk(0, 1));
        Bytes marked{0xEF, 0xBB, 0xBF};  // a byte order mark reads the same in both
        marked.insert(marked.end(), bytes.begin(), bytes.end());
        auto markedRead = ReadAs(format, marked);
        ASSERT_TRUE(markedRead.ok()) << markedRead.error();
        EXPECT_TRUE(markedRead.value() == read.value());
    }
    // An advance that ends inside the box, as a negative right bearing or a small DWIDTH
    // gives, cannot be kept: it grows to Screen X + Width, and the reader says so.
    for (const auto& [what, bytes, format] :
         {std::tuple{"yaff", BytesOf("0x41:\n    @@@\n\n    right-bearing: -2\n"),
                     FontFormat::Yaff},
          std::tuple{"BDF", BytesOf(bdf("DWIDTH 1 0\nBBX 3 1 0 0\nBITMAP\nE0\n")),
                     FontFormat::Bdf}}) {
        SCOPED_TRACE(what);
        FontReadNotes notes;
        auto read = ReadAs(format, bytes, &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[0x41].Width, 3);
        EXPECT_TRUE(Mentions(notes.adjustments, "code 65: the advance ends inside the glyph's box"))
            << what;
        EXPECT_TRUE(Mentions(notes.adjustments, "its advance 1 became 3"));
    }
    // A negative left bearing that keeps the advance says so; one that cannot says what it
    // became.
    FontReadNotes kept;
    ASSERT_TRUE(ReadAs(FontFormat::Yaff,
                       BytesOf("0x41:\n    @@\n\n    left-bearing: -1\n    right-bearing: 2\n"),
                       &kept)
                    .ok());
    EXPECT_TRUE(Mentions(kept.adjustments, "moved right to 0, keeping its advance"));
    // A greyscale font is named as one, on the line that says so.
    auto grey = ReadAs(FontFormat::Yaff, BytesOf("name: Grey\nlevels: 16\n\n'!':\n    7\n    .\n"));
    ASSERT_FALSE(grey.ok());
    EXPECT_NE(grey.error().find("line 2: a greyscale font (levels: 16)"), std::string::npos)
        << grey.error();
}

// The Height of a glyph without pixels is kept in our own key, named after the program; the
// name that files written before carry is read too.
TEST(YaffLabels, TheHeightOfAnEmptyGlyphKeepsItsKey) {
    GlyphTable table;
    table[0x20] = Glyph{PixelGrid(0, 5), 0, 5, 0, 0};  // no pixels, Height 5
    const Bytes ours = EncodeYaff(table).value();
    EXPECT_NE(std::string(ours.begin(), ours.end()).find("    orvexfont.height: 5\n"),
              std::string::npos);
    for (const char* key : {"orvexfont.height", "orvex-height"}) {
        auto read = ReadAs(FontFormat::Yaff, BytesOf("0x20:\n    -\n\n    right-bearing: 4\n    " +
                                                     std::string(key) + ": 5\n"));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[0x20].Height, 5) << key;
        EXPECT_EQ(read.value()[0x20].Width, 4) << key;
    }
}

}  // namespace
}  // namespace orvex
