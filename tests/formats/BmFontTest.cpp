// The game-engine font description with its PNG pages: our own files read back exact, on as
// many pages as they need and committed so that a description always finds its pages; the
// text, XML and binary forms that generators write, with their pages read by the channels
// the description names.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "font/FontFile.h"
#include "font/InkBaseline.h"
#include "formats/BmFont.h"
#include "formats/BmFontDescription.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "formats/PngBytes.h"
#include "formats/ScriptGlyphs.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;
using testing::PngOf;
using testing::SampleFonts;

class BmFont : public testing::ScratchTest {};

TEST_F(BmFont, OurFilesReadBackToTheSameFontFile) {
    for (const auto& [name, sample] : SampleFonts()) {
        SCOPED_TRACE(name);
        const Bytes ldc = EncodeFont(sample).value();
        const GlyphTable read = DecodeFont(ldc).value();
        const std::filesystem::path fnt = folder_ / "font.fnt";
        ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, read).ok());
        FontReadNotes notes;
        Result<GlyphTable> back = ReadFontFileAs(FontFormat::BmFont, fnt, {}, &notes);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(notes.skippedCodes, 0);
        EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
        EXPECT_EQ(EncodeFont(back.value()).value(), ldc);
    }
}

// The base is the row the letters stand on, which the file then states; read and written
// again, the files come back byte for byte. Files of ours from before, with the base at the
// line's bottom, read to the same glyphs and leave the baseline to the ink, as they always did.
TEST_F(BmFont, TheBaseIsWhereTheLettersStand) {
    const testing::SampleFont fonts[] = {{"edge cases", testing::EdgeCaseFont()},
                                         {"dense", testing::DenseFont()}};
    for (const auto& [name, table] : fonts) {
        SCOPED_TRACE(name);
        const int baseline = InkBaseline(table).value();
        const std::filesystem::path folder = folder_ / name;
        std::filesystem::create_directories(folder / "first");
        std::filesystem::create_directories(folder / "again");
        const std::filesystem::path first = folder / "first" / "font.fnt";
        ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, first, table).ok());
        const Bytes written = testing::ReadFile(first);
        std::string text(written.begin(), written.end());
        const std::string common = "\ncommon lineHeight=38 base=" + std::to_string(baseline) + " ";
        ASSERT_NE(text.find(common), std::string::npos);
        FontReadNotes notes;
        Result<GlyphTable> back = ReadFontFileAs(FontFormat::BmFont, first, {}, &notes);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == table);
        EXPECT_EQ(notes.baseline, baseline);
        const std::filesystem::path again = folder / "again" / "font.fnt";
        ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, again, back.value()).ok());
        EXPECT_EQ(testing::ReadFile(again), written);
        EXPECT_EQ(testing::ReadFile(folder / "again" / "font_0.png"),
                  testing::ReadFile(folder / "first" / "font_0.png"));

        text.replace(text.find(common), common.size(), "\ncommon lineHeight=38 base=38 ");
        testing::WriteFile(first, BytesOf(text));
        FontReadNotes former;
        back = ReadFontFileAs(FontFormat::BmFont, first, {}, &former);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == table);
        EXPECT_EQ(former.baseline, std::nullopt);
    }
}

TEST_F(BmFont, WritesTheLinesEnginesRead) {
    GlyphTable table;
    table['A'] = testing::PatternGlyph(7, 9, 1, 4, 3);
    Result<BmFontFiles> files = EncodeBmFont(
        table, "font", [](int page) { return "font_" + std::to_string(page) + ".png"; });
    ASSERT_TRUE(files.ok());
    const std::string text(files->description.begin(), files->description.end());
    EXPECT_TRUE(text.starts_with("info face=\"font\" size=38 "));
    // The base is where the letters stand: below the lowest ink of A.
    const int base = InkBaseline(table).value();
    EXPECT_NE(text.find("\ncommon lineHeight=38 base=" + std::to_string(base) +
                        " scaleW=256 scaleH=16 pages=1 packed=0 "
                        "alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n"
                        "page id=0 file=\"font_0.png\"\nchars count=256\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nchar id=65 x=0 y=0 width=7 height=9 xoffset=1 yoffset=4 xadvance=8 "
                        "page=0 chnl=15\n"),
              std::string::npos);
    // White glyphs on transparency, as engines tint them.
    QImage page;
    ASSERT_EQ(files->pages.size(), 1u);
    ASSERT_TRUE(page.loadFromData(files->pages[0].data(), int(files->pages[0].size()), "PNG"));
    EXPECT_EQ(page.size(), QSize(256, 16));
    EXPECT_EQ(page.pixel(0, 0), table['A'].Pixels.IsInk(0, 0) ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

// With a script, ids are the characters the codes stand for, and read back through it.
TEST_F(BmFont, IdsThroughAScriptReadBackThroughIt) {
    const Script* cyrillic = ScriptNamed("Cyrillic");
    const GlyphTable dense = testing::DenseFont();
    const auto characterOf = [cyrillic](int code) { return CharacterInScript(*cyrillic, code); };
    const std::filesystem::path fnt = folder_ / "cyrillic.fnt";
    std::vector<int> leftOut;
    ASSERT_TRUE(
        WriteFontFileAs(FontFormat::BmFont, fnt, dense, nullptr, {characterOf, &leftOut}).ok());
    EXPECT_EQ(leftOut, std::vector<int>{0x98});  // the one code CP1251 leaves unassigned
    const std::string text = [&] {
        const Bytes bytes = testing::ReadFile(fnt);
        return std::string(bytes.begin(), bytes.end());
    }();
    EXPECT_NE(text.find(" unicode=1 "), std::string::npos);
    EXPECT_NE(text.find("\nchar id=1046 "), std::string::npos);  // Ж, code 0xC6
    Result<GlyphTable> back =
        ReadFontFileAs(FontFormat::BmFont, fnt, ReadingThroughScript(*cyrillic));
    ASSERT_TRUE(back.ok()) << back.error();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (code != 0x98) {
            EXPECT_EQ(back.value()[code], dense[code]) << code;
        }
}

// As a generator writes it: quoted values with spaces, kerning lines, a page of white glyphs
// in the alpha channel, and a second page in colours on grey, which has no alpha channel to
// read and so is read by the sheet's rule.
TEST_F(BmFont, AGeneratorsFileReadsByTheSheetsInkRule) {
    QImage white(8, 8, QImage::Format_ARGB32);
    white.fill(qRgba(255, 255, 255, 0));
    white.setPixel(1, 1, qRgba(255, 255, 255, 255));
    white.setPixel(2, 1, qRgba(255, 255, 255, 200));
    white.setPixel(3, 1, qRgba(255, 255, 255, 60));  // too faint
    QImage colours(8, 8, QImage::Format_RGB32);
    colours.fill(qRgb(200, 200, 200));          // light grey paper
    colours.setPixel(0, 0, qRgb(120, 0, 0));    // dark red ink
    colours.setPixel(1, 0, qRgb(255, 255, 0));  // bright yellow, not ink
    Place("white page.png", PngOf(white));
    Place("colours.png", PngOf(colours));
    const std::filesystem::path fnt = Place(
        "arial.fnt",
        BytesOf("info face=\"Arial Bold\" size=-12 bold=1 italic=0 charset=\"\" unicode=1 "
                "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\r\n"
                "common lineHeight=14 base=11 scaleW=8 scaleH=8 pages=2 packed=0 alphaChnl=0 "
                "redChnl=4 greenChnl=4 blueChnl=4\r\n"
                "page id=0 file=\"white page.png\"\r\n"
                "page id=1 file=\"colours.png\"\r\n"
                "chars count=3\r\n"
                "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=11 xadvance=3 page=0 "
                "chnl=15 letter=\"space\"\r\n"
                "char id=65   x=1 y=1 width=3 height=2 xoffset=1 yoffset=2 xadvance=5 page=0 "
                "chnl=15 letter=\"A\"\r\n"
                "char id=1046 x=0 y=0 width=2 height=1 xoffset=-1 yoffset=0 xadvance=4 page=1 "
                "chnl=15\r\n"
                "kernings count=1\r\nkerning first=65 second=65 amount=-1\r\n"));
    FontReadNotes notes;
    Result<GlyphTable> read = ReadFontFileAs(
        FontFormat::BmFont, fnt, ReadingThroughScript(*ScriptNamed("Cyrillic")), &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    // A's top is 2 below the line's top, and the file's base is the baseline it states, for a
    // merge to stand its glyphs on.
    EXPECT_EQ(table['A'].ScreenY, 2);
    EXPECT_EQ(notes.baseline, 11);
    EXPECT_EQ(table['A'].ScreenX, 1);
    EXPECT_EQ(table['A'].Width, 4);  // its advance of 5 kept
    EXPECT_TRUE(table['A'].Pixels.IsInk(0, 0) && table['A'].Pixels.IsInk(1, 0));
    EXPECT_FALSE(table['A'].Pixels.IsInk(2, 0));
    EXPECT_EQ(table[' '].Width, 3);
    const Glyph& zhe = table[0xC6];
    EXPECT_EQ(zhe.ScreenX, 0);  // moved right from -1, keeping its advance
    EXPECT_EQ(zhe.Width, 4);
    EXPECT_TRUE(zhe.Pixels.IsInk(0, 0));
    EXPECT_FALSE(zhe.Pixels.IsInk(1, 0));
}

TEST_F(BmFont, OtherFormsAndUnsafeOrDamagedFilesAreRefused) {
    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    Place("page.png", PngOf(black));
    Place("white.png", PngOf(white));
    const std::string head = "info face=\"x\" unicode=0\ncommon lineHeight=8 base=6 packed=0\n";
    const std::string page = "page id=0 file=\"page.png\"\n";
    const std::string noInk = "common base=6 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n" +
                              page + "char id=65 x=0 y=0 width=3 height=3 xadvance=3\n";
    const std::pair<std::string, const char*> cases[] = {
        {std::string("BMF\x03\x01", 5), "the binary description ends inside a block"},
        {std::string("BMF\x03\x02\x02\x00\x00\x00\x00\x00", 11),
         "block 2 of the binary "
         "description: it is too short"},
        {std::string("BMF\x03\x04\xFF\x00\x00\x00", 9), "runs past its end"},
        {"BMF\x02", "version 2; version 3 is read"},
        {std::string("BMF\x03\x01\x0E\x00\x00\x00", 9) + std::string(14, '\0'),
         "has no common block"},
        {"<?xml version=\"1.0\"?>\n<font>\n", "not a BMFont XML description"},
        {"<font><common base=\"6\" packed=\"1\"/></font>", "packed into the pages'"},
        {"<font><common base=6/></font>", "the XML description is damaged at byte 19"},
        {"<font><page id=\"0\" file=\"a&bogus;\"/></font>", "damaged at byte 24"},
        {"<!-- unclosed", "damaged at byte 0"},
        {"hello\n", "no info or common line"},
        {"info face=\"x\"\n", "no common line"},
        {"info face=\"x\"\ncommon lineHeight=8 base=6 packed=1\n", "packed into the pages'"},
        {head + page + "char id=65 x=2 y=2 width=3 height=3 xadvance=3\n",
         "char 65: its image at 2, 2 of 3 x 3 lies outside its page of 4 x 4"},
        {head + page + "char id=65 x=0 y=0 width=300 height=1 xadvance=3\n", "300 x 1"},
        {head + page + "char id=65 x=0 y=zero width=1 height=1 xadvance=1\n",
         "char 65: y=zero is not a number"},
        {head + page + "char id=65 x=0 y=0 width=1 height=1\n", "char 65: it has no xadvance"},
        {head + "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n", "its page 0 has no page line"},
        {head + "page id=0 file=\"../page.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "must lie in the description's own folder"},
        {head + "page id=0 file=\"/etc/passwd\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "must lie in the description's own folder"},
        {head + "page id=0 file=\"gone.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "page \"gone.png\": "},
        {head + "page id=0 file=\"font.fnt\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "not a PNG image"},
        // The 4 x 4 page is black: dark where the channels are said to hold white glyphs.
        {noInk,
         "no glyph has ink: the glyphs' images show none in the channels the description "
         "says hold the glyphs (alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0)"},
        {"common base=6\npage id=0 file=\"white.png\"\n"
         "char id=65 x=0 y=0 width=3 height=3 xadvance=3\n",
         "no glyph has ink: the glyphs' images hold no dark, opaque pixel"}};
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const std::filesystem::path fnt = Place("font.fnt", BytesOf(text));
        Result<GlyphTable> read = ReadFontFileAs(FontFormat::BmFont, fnt);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
    }
}

// A char line's keys in any order, each taking its first value, also after a line in the
// order writers use; a quoted value holding a blank, with the next key right after its quote;
// and the first fault in a fixed order of the keys, whatever their order in the line.
TEST(BmFontDescription, CharLinesReadTheirKeysInAnyOrder) {
    struct Case {
        std::string line;
        std::array<std::int64_t, 9> fields;  // id x y width height xoffset yoffset xadvance page
        const char* fault;                   // or nullptr
    };
    const Case cases[] = {
        {"char id=1 x=2 y=3 width=4 height=5 xoffset=-6 yoffset=7 xadvance=8 page=9 chnl=15",
         {1, 2, 3, 4, 5, -6, 7, 8, 9},
         nullptr},
        {"char page=9 xadvance=8 height=5 width=4 y=3 x=2 id=1",
         {1, 2, 3, 4, 5, 0, 0, 8, 9},
         nullptr},
        {"char id=1 x=2 x=20 y=3 width=4 id=10 height=5 xadvance=8 y=30",
         {1, 2, 3, 4, 5, 0, 0, 8, 0},
         nullptr},
        {"\tchar\tid=1 size=\"a b\"x=2 y=3  width=4 height=5 xadvance=8 Page=9",
         {1, 2, 3, 4, 5, 0, 0, 8, 0},
         nullptr},
        {"char id=1 x=2 y=3 width=4 height=5 xoffset=-6 yoffset=7 xadvance=8 page=9 x=20 id=3",
         {1, 2, 3, 4, 5, -6, 7, 8, 9},
         nullptr},
        {"char id=-1 x=2 y=3 width=4 height=5 xoffset=6 yoffset=7 xadvance=8 page=9",
         {},
         "char -1: a negative id"},
        {"char id=1 x=2 y=3 width=4 height=5 xoffset=6 yoffset=7 xadvance=8 page=1048577",
         {},
         "char 1: page=1048577 is not a number in range"},
        {"char x=2 y=zero width=4", {}, "a char line: it has no id"},
        {"char xadvance=8 y=zero id=1", {}, "char 1: it has no x"},
        {"char width=q y=zero x=1 id=1", {}, "char 1: y=zero is not a number in range"},
        {"char x=1 id=-1", {}, "char -1: a negative id"},
        {"char id=1 x=\"1 2\" y=3", {}, "char 1: x=1 2 is not a number in range"},
        {"char id=1 x y=3", {}, "char 1: x= is not a number in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = "common base=3\n" + c.line + "\n";
        const Result<BmFontDescription> read = ParseBmFontDescription(BytesOf(text));
        if (c.fault) {
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.error(), c.fault);
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error();
        ASSERT_EQ(read->chars.size(), 1u);
        const BmFontChar& got = read->chars.front();
        EXPECT_EQ((std::array<std::int64_t, 9>{got.id, got.x, got.y, got.width, got.height,
                                               got.xoffset, got.yoffset, got.xadvance, got.page}),
                  c.fields);
    }
}

// Whatever reads writes back as a file that reads to the same font, also when no glyph of the
// font has ink: the writer leaves such glyphs' images transparent, and the reader takes images
// with nothing drawn in them as blank glyphs rather than as pages read by the wrong channels.
TEST_F(BmFont, FontsWithoutInkWriteBackAsFilesThatRead) {
    QImage page(4, 4, QImage::Format_RGB32);
    page.fill(Qt::black);
    page.setPixel(0, 0, qRgb(255, 255, 255));
    Place("page.png", PngOf(page));
    const std::string common =
        "common lineHeight=8 base=6 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n"
        "page id=0 file=\"page.png\"\n";
    GlyphTable boxes;
    boxes['A'] = Glyph{PixelGrid(3, 3), 3, 3, 1, 2};
    const struct {
        const char* what;
        std::string text;  // a description to read first; none: `boxes` as it is
    } cases[] = {
        {"images of no width, which their advances widen",
         "info face=\"damaged size=8 unicode=0\n" + common +
             "char id=11 x=0 y=0 width=0 height=3 xoffset=0 yoffset=2 xadvance=4\n"
             "char id=12 x=0 y=0 width=0 height=0 xoffset=1 yoffset=1 xadvance=2\n"
             "char id=13 x=0 y=0 width=2 height=0 xoffset=0 yoffset=0 xadvance=2\n"
             "char id=14 x=0 y=0 width=0 height=5 xoffset=0 yoffset=0 xadvance=1\n"
             "<char id=\"65\" x=\"0\" y=\"0\" width=\"1\"\n"},
        {"the one glyph with ink has no code",
         "info unicode=1\n" + common +
             "char id=1046 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
             "char id=65 x=1 y=1 width=2 height=2 xoffset=0 yoffset=3 xadvance=2\n"},
        {"a font of ours whose glyphs are boxes without ink", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GlyphTable read = boxes;
        if (!c.text.empty()) {
            Result<GlyphTable> first =
                ReadFontFileAs(FontFormat::BmFont, Place("font.fnt", BytesOf(c.text)));
            ASSERT_TRUE(first.ok()) << first.error();
            read = first.value();
        }
        const std::filesystem::path again = folder_ / "again.fnt";
        ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, again, read).ok());
        Result<GlyphTable> back = ReadFontFileAs(FontFormat::BmFont, again);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == read);
    }
}

// Char lines that only repeat work: a repeated id is read once and noted, and images that
// add up to more than any font's are refused before they exhaust time and memory.
TEST_F(BmFont, RepeatsAndOversizedFontsAreHandledSafely) {
    QImage black(255, 255, QImage::Format_RGB32);
    black.fill(Qt::black);
    Place("page.png", PngOf(black));
    const std::string head = "info unicode=1\ncommon base=8\npage id=0 file=\"page.png\"\n";
    std::string repeated = head;
    for (int i = 0; i < 3; ++i) repeated += "char id=65 x=0 y=0 width=2 height=2 xadvance=2\n";
    FontReadNotes notes;
    ASSERT_TRUE(
        ReadFontFileAs(FontFormat::BmFont, Place("repeated.fnt", BytesOf(repeated)), {}, &notes)
            .ok());
    ASSERT_EQ(notes.adjustments.size(), 1u);
    EXPECT_EQ(notes.adjustments[0],
              "2 char lines repeat the id of an earlier one; the first of "
              "each was kept");

    std::string huge = head;
    for (int id = 0; id < 2100; ++id)
        huge += "char id=" + std::to_string(id) + " x=0 y=0 width=255 height=255 xadvance=1\n";
    Result<GlyphTable> read = ReadFontFileAs(FontFormat::BmFont, Place("huge.fnt", BytesOf(huge)));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("add up to more than"), std::string::npos) << read.error();
}

// Both files go into place together, or neither: a page that cannot be written leaves the
// former description as it was.
TEST_F(BmFont, AFailedPageLeavesTheFormerDescription) {
    const std::filesystem::path fnt = Place("font.fnt", BytesOf("former"));
    std::filesystem::create_directory(folder_ / "font_0.png");
    EXPECT_FALSE(WriteFontFileAs(FontFormat::BmFont, fnt, testing::DenseFont()).ok());
    EXPECT_EQ(testing::ReadFile(fnt), BytesOf("former"));
    EXPECT_EQ(testing::FileNames(folder_), (std::set<std::string>{"font.fnt", "font_0.png"}));
}

// The channel fields say where the glyph is. Each page holds the same 2 x 1 glyph, ink on
// the left, paper on the right and beside it, as a generator draws it for those fields.
TEST_F(BmFont, PagesAreReadByTheChannelsTheDescriptionNames) {
    const auto page = [](QImage::Format format, QRgb ink, QRgb paper) {
        QImage image(3, 1, format);
        image.fill(paper);
        image.setPixel(0, 0, ink);
        return image;
    };
    const QImage greyPage = [] {
        QImage image(3, 1, QImage::Format_Grayscale8);
        image.fill(0);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        return image;
    }();
    const struct {
        const char* what;
        QImage image;
        const char* channels;
    } cases[] = {
        {"24-bit white on black, every channel the glyph",
         page(QImage::Format_RGB32, qRgb(255, 255, 255), qRgb(0, 0, 0)),
         "alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0"},
        {"32-bit white on transparency, every channel the glyph",
         page(QImage::Format_ARGB32, qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 0)),
         "alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0"},
        {"32-bit, the glyph in alpha, colours one (as we write)",
         page(QImage::Format_ARGB32, qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 0)),
         "alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4"},
        {"8-bit grey, the alpha channel alone", greyPage,
         "alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4"},
        {"glyph and outline in alpha: the outline's half is no ink",
         page(QImage::Format_ARGB32, qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 128)),
         "alphaChnl=2 redChnl=4 greenChnl=4 blueChnl=4"},
        {"the glyph in red only", page(QImage::Format_RGB32, qRgb(255, 0, 0), qRgb(0, 255, 255)),
         "alphaChnl=4 redChnl=0 greenChnl=3 blueChnl=3"},
        {"no channel fields: dark and opaque",
         page(QImage::Format_RGB32, qRgb(0, 0, 0), qRgb(255, 255, 255)), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place("page.png", PngOf(c.image));
        const std::string text = std::string("info unicode=0\ncommon base=1 ") + c.channels +
                                 "\npage id=0 file=\"page.png\"\n"
                                 "char id=65 x=0 y=0 width=2 height=1 xadvance=2\n";
        Result<GlyphTable> read =
            ReadFontFileAs(FontFormat::BmFont, Place("font.fnt", BytesOf(text)));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value()['A'].Pixels.IsInk(0, 0));
        EXPECT_FALSE(read.value()['A'].Pixels.IsInk(1, 0));
    }
}

// Where each ink pixel of a glyph lies from the pen and the line's top, and its advance:
// what a reader must get right, whatever box it gives the glyph.
std::set<std::pair<int, int>> InkFromPen(const Glyph& glyph) {
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) ink.emplace(glyph.ScreenX + x, glyph.ScreenY + y);
    return ink;
}

// monobit's own files of one small font of ours (tests/formats/data/README.md): the text, XML
// and binary descriptions with its 24-bit page of white on black, and a 32-bit page of white
// on transparency, each read to the same glyphs as the yaff font monobit read them from.
TEST_F(BmFont, MonobitsDescriptionsReadAsTheFontTheyCameFrom) {
    const std::filesystem::path data = std::filesystem::path(ORVEX_FORMATS_DATA) / "monobit-bmfont";
    Result<GlyphTable> source = ReadFontFileAs(FontFormat::Yaff, data / "orvex-5x7.yaff");
    ASSERT_TRUE(source.ok()) << source.error();
    for (const char* form : {"text", "xml", "binary", "rgba"}) {
        SCOPED_TRACE(form);
        FontReadNotes notes;
        Result<GlyphTable> read =
            ReadFontFileAs(FontFormat::BmFont, data / form / "orvex-5x7.fnt", {}, &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(notes.baseline, 7);  // the base, the yaff's ascent
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            const Glyph& want = source.value()[code];
            const Glyph& got = read.value()[code];
            EXPECT_EQ(InkFromPen(got), InkFromPen(want)) << code;
            EXPECT_EQ(got.ScreenX + got.Width, want.ScreenX + want.Width) << code;
        }
    }
}

// The writer never makes pages the reader refuses: large glyphs go on a wider page, and a font
// that no page of 2048 x 2048 holds on several.
TEST_F(BmFont, LargeFontsGoOnWiderPagesOrSeveral) {
    const struct {
        int width, height, pages;
        const char* common;
    } cases[] = {{130, 70, 1, "scaleW=2048 scaleH=2048 pages=1 "},
                 {255, 255, 4, "scaleW=2048 scaleH=2048 pages=4 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        GlyphTable table;
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
            table[code] = testing::PatternGlyph(c.width, c.height, 0, 0, code);
        const std::filesystem::path fnt = folder_ / ("large" + std::to_string(c.width) + ".fnt");
        ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, table).ok());
        const Bytes text = testing::ReadFile(fnt);
        EXPECT_NE(std::string(text.begin(), text.end()).find(c.common), std::string::npos);
        EXPECT_EQ(FilesReadAs(FontFormat::BmFont, fnt).size(), std::size_t(1 + c.pages));
        Result<GlyphTable> back = ReadFontFileAs(FontFormat::BmFont, fnt);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == table);
    }
}

// A save puts its pages under names the former description does not use, and removes the
// former pages of ours after the description is in place; pages of another program's
// description are left alone.
TEST_F(BmFont, EachSaveGivesItsPagesFreshNames) {
    const std::filesystem::path fnt = folder_ / "font.fnt";
    const GlyphTable dense = testing::DenseFont();
    const GlyphTable sample = testing::SampleFonts().back().table;
    const std::set<std::string> first{"font.fnt", "font_0.png"};
    const std::set<std::string> second{"font.fnt", "font_0b.png"};
    ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, dense).ok());
    EXPECT_EQ(testing::FileNames(folder_), first);
    ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, sample).ok());
    EXPECT_EQ(testing::FileNames(folder_), second);
    EXPECT_TRUE(ReadFontFileAs(FontFormat::BmFont, fnt).value() == sample);
    ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, dense).ok());
    EXPECT_EQ(testing::FileNames(folder_), first);
    EXPECT_TRUE(ReadFontFileAs(FontFormat::BmFont, fnt).value() == dense);

    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    Place("atlas.png", PngOf(black));
    Place("font.fnt", BytesOf("common base=4\npage id=0 file=\"atlas.png\"\n"
                              "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n"));
    ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, dense).ok());
    EXPECT_EQ(testing::FileNames(folder_),
              (std::set<std::string>{"atlas.png", "font.fnt", "font_0.png"}));
}

// What a read takes and what a write may replace: the description and its pages, so that no
// command writes over an input and the window asks before replacing any of them.
TEST_F(BmFont, TheTableNamesEveryFileOfAFont) {
    const std::filesystem::path fnt = folder_ / "font.fnt";
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(FilesWrittenAs(FontFormat::BmFont, fnt), Paths{fnt});
    ASSERT_TRUE(WriteFontFileAs(FontFormat::BmFont, fnt, testing::DenseFont()).ok());
    EXPECT_EQ(FilesReadAs(FontFormat::BmFont, fnt), (Paths{fnt, folder_ / "font_0.png"}));
    Place("font_1b.png", {});
    Place("font_x.png", {});
    Paths written = FilesWrittenAs(FontFormat::BmFont, fnt);
    std::sort(written.begin() + 1, written.end());
    EXPECT_EQ(written, (Paths{fnt, folder_ / "font_0.png", folder_ / "font_1b.png"}));
    EXPECT_EQ(FilesReadAs(FontFormat::Bdf, fnt), Paths{fnt});
    EXPECT_EQ(FilesWrittenAs(FontFormat::PngSheet, fnt), Paths{fnt});
}

}  // namespace
}  // namespace orvex
