// Broken and hostile files are refused with a message that says what is wrong, and a refused
// write leaves the file that was there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <string>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "formats/PngBytes.h"
#include "support/Files.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;
using testing::PngOf;

// The sheet is all white and 32 pixels square, which makes 16 x 16 cells of 2 x 2, the size the
// metrics in these cases state. The image itself therefore fits, and what is wrong lies in the
// text stored with it.
Bytes SheetWithMetrics(const QString& metrics) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setText("OrvexFont metrics", metrics);
    return PngOf(image);
}

const std::string kGlyphA = "STARTCHAR A\nENCODING 65\nDWIDTH 4 0\nBBX 3 2 0 0\nBITMAP\n";
const std::string kHead = "STARTFONT 2.1\nSIZE 8 75 75\nCHARS 1\n";

struct BadInput {
    const char* what;
    FontFormat format;
    Bytes bytes;
    // Only a part of the expected error, searched for anywhere in it, so wording around it may
    // change without breaking the case.
    const char* message;
};

TEST(BadInput, IsRefusedWithAMessage) {
    // Each input should fail for the one reason its message names, so a new case must pass the
    // checks that come before the one it is for. Sizes sit just past a limit where they can: a
    // yaff row of 256 pixels where a glyph has at most 255, or an image of 15 pixels a side where
    // 16 cells need at least 16.
    const BadInput cases[] = {
        {"empty BDF", FontFormat::Bdf, {}, "does not begin with STARTFONT"},
        {"cut-off BDF", FontFormat::Bdf, BytesOf(kHead + kGlyphA + "E0\n"), "ends in its bitmap"},
        {"BDF without ENDFONT", FontFormat::Bdf, BytesOf(kHead), "ends before ENDFONT"},
        {"too few rows", FontFormat::Bdf, BytesOf(kHead + kGlyphA + "E0\nENDCHAR\nENDFONT\n"),
         "line 10: code 65: 1 bitmap rows where its Height is 2"},
        {"too many rows", FontFormat::Bdf,
         BytesOf(kHead + kGlyphA + "E0\nE0\nE0\nENDCHAR\nENDFONT\n"), "more bitmap rows"},
        {"row not hex", FontFormat::Bdf, BytesOf(kHead + kGlyphA + "E0\nZZ\nENDCHAR\nENDFONT\n"),
         "hex digits"},
        {"BBX out of int", FontFormat::Bdf,
         BytesOf(kHead + "STARTCHAR A\nENCODING 65\nBBX 99999999999 1 0 0\nENDCHAR\nENDFONT\n"),
         "BBX: \"99999999999\" is not a number in range"},
        {"huge BBX", FontFormat::Bdf,
         BytesOf(kHead + "STARTCHAR A\nENCODING 65\nBBX 100000 100000 0 0\nBITMAP\nENDCHAR\n"),
         "code 65: Width 100000"},
        {"no ENDCHAR", FontFormat::Bdf,
         BytesOf(kHead + "STARTCHAR A\nENCODING 65\nSTARTCHAR B\nENDFONT\n"), "has no ENDCHAR"},
        {"no ENCODING", FontFormat::Bdf,
         BytesOf(kHead + "STARTCHAR A\nBBX 1 1 0 0\nENDCHAR\nENDFONT\n"), "has no ENCODING"},
        {"yaff label alone", FontFormat::Yaff, BytesOf("name: x\n0x41:\n"),
         "line 2: a label with no glyph"},
        {"yaff ragged rows", FontFormat::Yaff, BytesOf("0x41:\n    @@\n    @\n"),
         "code 65: its rows are not all of one length"},
        {"yaff stray indent", FontFormat::Yaff, BytesOf("    @@\n"), "belongs to no label"},
        {"yaff wide glyph", FontFormat::Yaff, BytesOf("65:\n    " + std::string(256, '@') + "\n"),
         "code 65: Width 256"},
        {"yaff bad metric", FontFormat::Yaff, BytesOf("65:\n    @\n\n    shift-up: high\n"),
         "shift-up \"high\" is not a number"},
        {"yaff rows after properties", FontFormat::Yaff,
         BytesOf("65:\n    @\n\n    shift-up: 1\n    @\n"), "glyph rows after"},
        {"not a PNG", FontFormat::PngSheet, BytesOf("STARTFONT 2.1\n"),
         "not a PNG image, or a damaged one"},
        {"cut-off PNG", FontFormat::PngSheet,
         [] {
             Bytes png = PngOf(QImage(64, 64, QImage::Format_ARGB32));
             // The first half keeps the PNG signature, so the data still begins as a PNG does and
             // only its end is gone.
             png.resize(png.size() / 2);
             return png;
         }(),
         "damaged"},
        {"PNG with a garbled chunk", FontFormat::PngSheet,
         [] {
             Bytes png = PngOf(QImage(64, 64, QImage::Format_ARGB32));
             // XOR with a value other than 0 changes the byte whatever it was, and the length
             // stays the same, so the chunk's checksum is what gives the damage away.
             png[png.size() / 2] ^= 0x55;
             return png;
         }(),
         "damaged and cannot be read: a chunk's checksum"},
        {"PNG too small for its cells", FontFormat::PngSheet,
         PngOf(QImage(15, 15, QImage::Format_ARGB32)), "too small for 16 x 16 cells"},
        {"PNG too large", FontFormat::PngSheet, PngOf(QImage(8300, 16, QImage::Format_Mono)),
         "at most 8192 pixels"},
        {"damaged metrics", FontFormat::PngSheet, SheetWithMetrics("cell 2 2\n0 1 1 0 0\n"),
         "the sheet's metrics are damaged"},
        {"metrics past 255", FontFormat::PngSheet, SheetWithMetrics([] {
             // Every code from 0 to 255 gets its line, unlike the case above, which lists code 0
             // alone. The list is thus complete, and the width of 300 at code 9 is the only thing
             // left to refuse.
             QString text = "cell 2 2\n";
             for (int c = 0; c < 256; ++c)
                 text += QString("%1 %2 1 0 0\n").arg(c).arg(c == 9 ? 300 : 1);
             return text;
         }()),
         "code 9"},
    };
    for (const BadInput& input : cases) {
        FontReadNotes notes;
        // Stands for a count left over from an earlier read. The check for 0 below shows that a
        // read clears the caller's notes even when it then refuses the file.
        notes.skippedCodes = 5;
        auto read = DecodeFontAs(input.format, input.bytes, {}, &notes);
        ASSERT_FALSE(read.ok()) << input.what;
        EXPECT_NE(read.error().find(input.message), std::string::npos)
            << input.what << ": " << read.error();
        EXPECT_EQ(notes.skippedCodes, 0) << input.what;
    }
}

// A file in which no glyph is found is no font, whatever else it holds; a font of 256 empty
// glyphs, as a new font is saved, stays one in every format.
TEST(BadInput, AFileWithoutGlyphsIsNoFont) {
    // At 64 x 64 the sheet divides into 16 x 16 cells of 4 x 4, so its size is acceptable and it
    // is refused only because white paper holds no ink.
    QImage blank(64, 64, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const struct {
        const char* what;
        FontFormat format;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty yaff", FontFormat::Yaff, {}, "no glyph found"},
        {"yaff of comments", FontFormat::Yaff, BytesOf("# a\n\n# b\n"), "no glyph found"},
        {"yaff of properties", FontFormat::Yaff, BytesOf("name: x\nascent: 7\n"), "no glyph found"},
        {"BDF without glyphs", FontFormat::Bdf, BytesOf(kHead + "ENDFONT\n"), "no glyph found"},
        {"BDF of other codes", FontFormat::Bdf,
         BytesOf(kHead + "STARTCHAR A\nENCODING 300\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n" +
                 "STARTCHAR B\nENCODING -1\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n"),
         "no glyph found with a code from 0 to 255 (2 glyphs have codes outside them)"},
        {"file of zeros", FontFormat::Ldc, Bytes(4096, 0), "no glyph found"},
        {"blank image", FontFormat::PngSheet, PngOf(blank), "no glyph found"},
    };
    for (const auto& input : cases) {
        auto read = DecodeFontAs(input.format, input.bytes);
        ASSERT_FALSE(read.ok()) << input.what;
        EXPECT_NE(read.error().find(input.message), std::string::npos)
            << input.what << ": " << read.error();
    }
    GlyphTable newFont;
    newFont.MakeBlank();
    // Encoded and decoded once so that the formats are compared with a table as a font file gives
    // it back, not with the one MakeBlank fills, whose glyphs each hold a 1 x 1 grid under a size
    // of 0.
    const GlyphTable empty = DecodeFont(EncodeFont(newFont).value()).value();
    // Formats written as bytes; the text font description's two files have tests of their own.
    for (const FontFormatEntry& format : FontFormats()) {
        // A round trip through bytes needs both functions, so an entry lacking either is passed
        // over.
        if (!format.write || !format.read) continue;
        auto read = DecodeFontAs(format.format, EncodeFontAs(format.format, empty).value());
        ASSERT_TRUE(read.ok()) << format.name << ": " << read.error();
        EXPECT_TRUE(read.value() == empty) << format.name;
    }
}

TEST(BadInput, PngCellsLargerThanTheImageAreRefused) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    FontReadOptions cells;
    // Sixteen cells of 5 need 80 pixels across and the image has 64, while sixteen of 4 need
    // exactly 64 down. The width alone is enough to refuse the sheet.
    cells.sheet.cellWidth = 5;
    cells.sheet.cellHeight = 4;
    auto read = DecodeFontAs(FontFormat::PngSheet, PngOf(image), cells);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("64 x 64 pixels, too small for 16 x 16 cells of 5 x 4"),
              std::string::npos)
        << read.error();
}

TEST(FontFiles, WriteAndReadInEveryFormatAndARefusedWriteKeepsTheFormerFile) {
    const std::filesystem::path folder = testing::MakeScratchFolder("formats");
    ASSERT_FALSE(folder.empty());
    // Passing through the font file's own encoding first gives a table known to survive a write
    // and a read, so each format below can be held to exact equality.
    const GlyphTable table = DecodeFont(EncodeFont(testing::DenseFont()).value()).value();
    // A copy with its own glyphs: only glyph 70 differs from the table that was just written, so
    // that one value is what each format must refuse, and with the same words.
    GlyphTable unfit = table;
    unfit[70].ScreenY = -1;
    // These four formats each write a single file, which the count of files after the loop relies
    // on.
    for (FontFormat format :
         {FontFormat::Ldc, FontFormat::Bdf, FontFormat::Yaff, FontFormat::PngSheet}) {
        SCOPED_TRACE(std::string(FontFormatInfo(format).name));
        const std::filesystem::path path =
            folder / ("font." + std::string(FontFormatInfo(format).name));
        ASSERT_TRUE(WriteFontFileAs(format, path, table).ok());
        auto read = ReadFontFileAs(format, path);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value() == table);

        // Taken after the good write and compared after the refused one, to show that the refusal
        // comes without the existing file being emptied or partly overwritten.
        const Bytes before = testing::ReadFile(path);
        const Status refused = WriteFontFileAs(format, path, unfit);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find("glyph 70: Screen Y is -1"), std::string::npos)
            << refused.error();
        EXPECT_EQ(testing::ReadFile(path), before);
    }
    // One file for each of the four formats. This has to come before the pipe is made, which would
    // add a fifth name to the folder.
    EXPECT_EQ(testing::FileNames(folder).size(), 4u);  // no file left half-written beside them

    auto missing = ReadFontFileAs(FontFormat::Bdf, folder / "missing.bdf");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

    // A pipe would never end: it is refused at once instead of waited on.
    const std::filesystem::path pipe = folder / "pipe.yaff";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test here instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto piped = ReadFontFileAs(FontFormat::Yaff, pipe);
    ASSERT_FALSE(piped.ok());
    EXPECT_NE(piped.error().find("not a regular file"), std::string::npos) << piped.error();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvex
