// The game-engine font description with its PNG page: our own files read back exact, files
// in the form generators write read by the sheet's ink rule, other forms refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <string>

#include "font/FontFile.h"
#include "formats/BmFont.h"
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
        ASSERT_TRUE(WriteBmFontFiles(fnt, read).ok());
        EXPECT_TRUE(std::filesystem::exists(folder_ / "font_0.png"));
        FontReadNotes notes;
        Result<GlyphTable> back = ReadBmFontFile(fnt, &notes);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(notes.skippedCodes, 0);
        EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
        EXPECT_EQ(EncodeFont(back.value()).value(), ldc);
    }
}

TEST_F(BmFont, WritesTheLinesEnginesRead) {
    GlyphTable table;
    table['A'] = testing::PatternGlyph(7, 9, 1, 4, 3);
    Result<BmFontFiles> files = EncodeBmFont(table, "font", "font_0.png");
    ASSERT_TRUE(files.ok());
    const std::string text(files->description.begin(), files->description.end());
    EXPECT_TRUE(text.starts_with("info face=\"font\" size=38 "));
    EXPECT_NE(text.find("\ncommon lineHeight=38 base=38 scaleW=256 scaleH=16 pages=1 packed=0 "
                        "alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n"
                        "page id=0 file=\"font_0.png\"\nchars count=256\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nchar id=65 x=0 y=0 width=7 height=9 xoffset=1 yoffset=4 xadvance=8 "
                        "page=0 chnl=15\n"),
              std::string::npos);
    // White glyphs on transparency, as engines tint them.
    QImage page;
    ASSERT_TRUE(page.loadFromData(files->page.data(), int(files->page.size()), "PNG"));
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
    ASSERT_TRUE(WriteBmFontFiles(fnt, dense, characterOf, &leftOut).ok());
    EXPECT_EQ(leftOut, std::vector<int>{0x98});  // the one code CP1251 leaves unassigned
    const std::string text = [&] {
        const Bytes bytes = testing::ReadFile(fnt);
        return std::string(bytes.begin(), bytes.end());
    }();
    EXPECT_NE(text.find(" unicode=1 "), std::string::npos);
    EXPECT_NE(text.find("\nchar id=1046 "), std::string::npos);  // Ж, code 0xC6
    Result<LabelledFont> font = ReadBmFontGlyphs(fnt);
    ASSERT_TRUE(font.ok()) << font.error();
    Result<GlyphTable> back = PlaceThroughScript(font.value(), cyrillic);
    ASSERT_TRUE(back.ok()) << back.error();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (code != 0x98) {
            EXPECT_EQ(back.value()[code], dense[code]) << code;
        }
}

// As a generator writes it: quoted values with spaces, kerning lines, a page of white glyphs
// in the alpha channel, and a second page in colours on grey without channel information.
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
    Result<LabelledFont> font = ReadBmFontGlyphs(fnt);
    ASSERT_TRUE(font.ok()) << font.error();
    Result<GlyphTable> read = PlaceThroughScript(font.value(), ScriptNamed("Cyrillic"));
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    // The baseline 11 rows down meets ours 38 rows down: A's top is 2 below the line's top.
    EXPECT_EQ(table['A'].ScreenY, 2);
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
    Place("page.png", PngOf(QImage(4, 4, QImage::Format_RGB32)));
    const std::string head = "info face=\"x\" unicode=0\ncommon lineHeight=8 base=6 packed=0\n";
    const std::string page = "page id=0 file=\"page.png\"\n";
    const std::pair<std::string, const char*> cases[] = {
        {"BMF\x03\x01", "a binary BMFont description"},
        {"<?xml version=\"1.0\"?>\n<font>\n", "an XML BMFont description"},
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
         "not a PNG image"}};
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const std::filesystem::path fnt = Place("font.fnt", BytesOf(text));
        Result<GlyphTable> read = ReadBmFontFile(fnt);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
    }
}

// Char lines that only repeat work: a repeated id is read once and noted, and images that
// add up to more than any font's are refused before they exhaust time and memory.
TEST_F(BmFont, RepeatsAndOversizedFontsAreHandledSafely) {
    Place("page.png", PngOf(QImage(255, 255, QImage::Format_RGB32)));
    const std::string head = "info unicode=1\ncommon base=8\npage id=0 file=\"page.png\"\n";
    std::string repeated = head;
    for (int i = 0; i < 3; ++i) repeated += "char id=65 x=0 y=0 width=2 height=2 xadvance=2\n";
    FontReadNotes notes;
    ASSERT_TRUE(ReadBmFontFile(Place("repeated.fnt", BytesOf(repeated)), &notes).ok());
    ASSERT_EQ(notes.adjustments.size(), 1u);
    EXPECT_EQ(notes.adjustments[0],
              "2 char lines repeat the id of an earlier one; the first of "
              "each was kept");

    std::string huge = head;
    for (int id = 0; id < 2100; ++id)
        huge += "char id=" + std::to_string(id) + " x=0 y=0 width=255 height=255 xadvance=1\n";
    Result<GlyphTable> read = ReadBmFontFile(Place("huge.fnt", BytesOf(huge)));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("add up to more than"), std::string::npos) << read.error();
}

// Both files go into place together, or neither: a page that cannot be written leaves the
// former description as it was.
TEST_F(BmFont, AFailedPageLeavesTheFormerDescription) {
    const std::filesystem::path fnt = Place("font.fnt", BytesOf("former"));
    std::filesystem::create_directory(folder_ / "font_0.png");
    EXPECT_FALSE(WriteBmFontFiles(fnt, testing::DenseFont()).ok());
    EXPECT_EQ(testing::ReadFile(fnt), BytesOf("former"));
    EXPECT_EQ(testing::FileNames(folder_), (std::set<std::string>{"font.fnt", "font_0.png"}));
}

}  // namespace
}  // namespace orvex
