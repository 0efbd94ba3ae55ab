// Fonts made elsewhere: placed on one baseline, with what the font file cannot hold brought
// into range and noted, or refused with the code and the value.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "font/FontFile.h"
#include "font/InkBaseline.h"
#include "formats/BdfFont.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "formats/PngBytes.h"
#include "formats/PngSheet.h"
#include "formats/ReadThrough.h"
#include "formats/ScriptGlyphs.h"
#include "formats/YaffFont.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;
using testing::PngOf;
using testing::ReadAs;

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// What the test reads back from a BDF by itself: each code's BBX and DWIDTH.
struct BdfMetrics {
    int width, height, left, bottom, advance;
};

std::map<int, BdfMetrics> MetricsOf(const std::string& bdf) {
    std::map<int, BdfMetrics> metrics;
    std::istringstream in(bdf);
    std::string keyword;
    int code = -1, advance = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        words >> keyword;
        if (keyword == "ENCODING") words >> code;
        if (keyword == "DWIDTH") words >> advance;
        if (keyword == "BBX") {
            BdfMetrics m{};
            words >> m.width >> m.height >> m.left >> m.bottom;
            m.advance = advance;
            metrics[code] = m;
        }
    }
    return metrics;
}

std::string Otf2Bdf(const std::filesystem::path& font) {
    const std::string command = "otf2bdf -p 12 -r 96 -l 0_255 '" + font.string() + "' 2>/dev/null";
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char block[4096];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
            out.append(block, n);
        pclose(pipe);
    }
    return out;
}

TEST(ForeignBdf, DejaVuFromOtf2BdfStandsOnOneBaseline) {
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
    const std::string bdf = Otf2Bdf(font);
    ASSERT_NE(bdf.find("ENDFONT"), std::string::npos) << "otf2bdf gave no font";

    FontReadNotes notes;
    auto read = DecodeFontAs(FontFormat::Bdf, BytesOf(bdf), {}, &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    const std::map<int, BdfMetrics> metrics = MetricsOf(bdf);
    ASSERT_GT(metrics.size(), 150u);

    // Every glyph's bottom lies as far below the line's top as the font put it below the
    // baseline: one baseline for all, at or below the font's ascent of 14.
    const int baseline = table['H'].ScreenY + table['H'].Height;
    EXPECT_GE(baseline, 14);
    for (const auto& [code, m] : metrics) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Glyph& glyph = table[code];
        EXPECT_EQ(glyph.ScreenY + glyph.Height + m.bottom, baseline);
        EXPECT_EQ(glyph.Height, m.height);
        EXPECT_EQ(glyph.ScreenX, std::max(m.left, 0));
        EXPECT_EQ(glyph.ScreenX + glyph.Width, std::max(m.advance, glyph.ScreenX + m.width));
        if (m.left < 0) {
            EXPECT_TRUE(Mentions(notes.adjustments, "code " + std::to_string(code)));
        }
    }
    // "Hamburg": the letters without descenders end on the same row, g below it.
    for (char letter : std::string("Hambur"))
        EXPECT_EQ(table[letter].ScreenY + table[letter].Height, baseline) << letter;
    EXPECT_GT(table['g'].ScreenY + table['g'].Height, baseline);
    EXPECT_EQ(notes.skippedCodes, 0);

    // What was read writes as BDF and reads back the same.
    auto again = DecodeFontAs(FontFormat::Bdf, EncodeFontAs(FontFormat::Bdf, table).value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_TRUE(again.value() == table);
}

// Our BDF stands the glyphs on the letters' baseline, as other programs line fonts up, with
// the game's line of 38 rows above and below it, and a bounding box that holds every glyph's
// box, as BDF editors check it; our yaff gives the same ascent.
TEST(OurBdf, StandsOnTheFontsBaselineWithTheBoxEditorsCheck) {
    for (const GlyphTable& table : {testing::EdgeCaseFont(), testing::DenseFont()}) {
        const int baseline = InkBaseline(table).value_or(kLineHeight);
        const auto bytes = EncodeFontAs(FontFormat::Bdf, table);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        const std::string bdf(bytes.value().begin(), bytes.value().end());
        const auto has = [&](const std::string& line) {
            return bdf.find("\n" + line + "\n") != std::string::npos;
        };
        EXPECT_TRUE(has("FONT_ASCENT " + std::to_string(baseline)));
        EXPECT_TRUE(has("FONT_DESCENT " + std::to_string(std::max(kLineHeight - baseline, 0))));
        EXPECT_TRUE(has("ORVEXFONT_LINE_DESCENT " + std::to_string(kLineHeight - baseline)));
        int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN;
        for (const auto& [code, m] : MetricsOf(bdf)) {
            EXPECT_EQ(m.bottom, baseline - table[code].ScreenY - table[code].Height) << code;
            left = std::min(left, m.left), bottom = std::min(bottom, m.bottom);
            right = std::max(right, m.left + m.width), top = std::max(top, m.bottom + m.height);
        }
        EXPECT_TRUE(has("FONTBOUNDINGBOX " + std::to_string(right - left) + " " +
                        std::to_string(top - bottom) + " " + std::to_string(left) + " " +
                        std::to_string(bottom)));
        const auto yaff = EncodeFontAs(FontFormat::Yaff, table).value();
        EXPECT_NE(std::string(yaff.begin(), yaff.end())
                      .find("\nascent: " + std::to_string(baseline) + "\n"),
                  std::string::npos);
        // Read back, the file states the baseline it was written on.
        FontReadNotes notes;
        ASSERT_TRUE(DecodeFontAs(FontFormat::Bdf, bytes.value(), {}, &notes).ok());
        EXPECT_EQ(notes.baseline, baseline);
    }
}

std::string BdfWith(const std::string& properties, const std::string& glyphs) {
    return "STARTFONT 2.1\nFONT -x-test-medium-r-normal--8-80-75-75-p-50-iso10646-1\n"
           "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 1\n" +
           properties + "ENDPROPERTIES\nCHARS 3\n" + glyphs + "ENDFONT\n";
}

std::string BdfGlyph(int code, const std::string& dwidth, const std::string& bbx,
                     const std::string& rows) {
    return "STARTCHAR g\nENCODING " + std::to_string(code) + "\nDWIDTH " + dwidth + "\nBBX " + bbx +
           "\nBITMAP\n" + rows + "ENDCHAR\n";
}

TEST(ForeignBdf, BringsPlacesIntoRangeAndNotesThem) {
    // Code 65 rises 2 rows above the ascent; code 66 starts 2 left of the pen; U+012C has no
    // Western code and an unencoded glyph has none at all; code 65 comes twice.
    const std::string bdf = BdfWith(
        "FONT_ASCENT 6\n",
        BdfGlyph(65, "5 0", "3 8 1 0", "E0\nA0\nE0\nA0\nE0\nA0\nE0\nA0\n") +
            BdfGlyph(66, "4 0", "3 2 -2 -1", "E0\n40\n") + BdfGlyph(300, "4 0", "1 1 0 0", "80\n") +
            BdfGlyph(-1, "4 0", "1 1 0 0", "80\n") + BdfGlyph(65, "4 0", "1 1 0 0", "80\n"));
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Bdf, BytesOf(bdf), &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    EXPECT_EQ(notes.skippedCodes, 1);
    EXPECT_TRUE(Mentions(notes.adjustments,
                         "1 character has no code in the Western script; 1 glyph drawing"));
    EXPECT_TRUE(Mentions(notes.adjustments, "code 65: it rises 2 rows above the font's ascent 6"));
    EXPECT_TRUE(Mentions(notes.adjustments, "code 66: Screen X -2 is negative"));
    EXPECT_TRUE(
        Mentions(notes.adjustments, "code 65: the first of its glyphs was kept, 1 more skipped"));
    // The line's top is at 8 above the baseline now: 65 hangs from it, 66 one row below.
    EXPECT_EQ(table[65].ScreenY, 0);
    EXPECT_EQ(table[65].Height, 8);
    EXPECT_EQ(table[65].ScreenX, 1);
    EXPECT_EQ(table[65].Width, 4);  // its advance of 5 kept
    EXPECT_EQ(table[66].ScreenY, 8 - 1);
    EXPECT_EQ(table[66].ScreenX, 0);
    EXPECT_EQ(table[66].Width, 4);  // its advance of 4 kept
    EXPECT_TRUE(table[66].Pixels.IsInk(0, 0) && table[66].Pixels.IsInk(2, 0));
    EXPECT_TRUE(table[66].Pixels.IsInk(1, 1) && !table[66].Pixels.IsInk(0, 1));

    // An ascent far above every glyph: the line's top comes down to hold them in 255 rows.
    FontReadNotes far;
    auto low = ReadAs(
        FontFormat::Bdf,
        BytesOf(BdfWith("FONT_ASCENT 1000\n", BdfGlyph(67, "2 0", "1 1 0 0", "80\n"))), &far);
    ASSERT_TRUE(low.ok()) << low.error();
    EXPECT_EQ(low.value()[67].ScreenY, 255);
    EXPECT_TRUE(Mentions(far.adjustments,
                         "code 67: Screen Y 999 is more than 255; the line's "
                         "top moved down 744 rows"));
}

TEST(ForeignBdf, RefusesWhatCannotBeBroughtIntoRange) {
    const std::pair<std::string, std::string> cases[] = {
        {BdfGlyph(65, "300 0", "256 1 0 0", std::string(64, '0') + "\n"), "code 65: Width 256"},
        {BdfGlyph(66, "4 0", "1 1 256 0", "80\n"), "code 66: Screen X 256"},
        {BdfGlyph(67, "4 0", "1 1 0 0", "80\n") + BdfGlyph(68, "4 0", "1 1 0 300", "80\n"),
         "code 67: its top lies 300 rows below the top of code 68"},
    };
    for (const auto& [glyphs, message] : cases) {
        auto read = ReadAs(FontFormat::Bdf, BytesOf(BdfWith("FONT_ASCENT 6\n", glyphs)));
        ASSERT_FALSE(read.ok()) << message;
        EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
    }
}

TEST(ForeignYaff, ReadsTheFormatsOwnMetricsAndLabels) {
    // Global metrics add to a glyph's own; a character label stands for its code when the
    // file has no codepoint labels; a tag alone and a character without a Western code are
    // left out, each said.
    const std::string yaff =
        "# a small font\nname: Test\nnotice:\n    Two lines\n    of notice.\nascent: 5\n"
        "shift-up: -1\n\nu+0041:\n'A':\n    .@.\n    @.@\n    @@@\n\n    right-bearing: 1\n"
        "    left-bearing: 1\n\nlatin_b:\nu+0062:\n    @.\n    @@\n\n    shift-up: 2\n\n"
        "smiley:\n    @@\n\nu+0101:\n    @\n\nu+0020:\n    -\n\n    right-bearing: 4\n";
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Yaff, BytesOf(yaff), &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const GlyphTable& table = read.value();
    EXPECT_TRUE(Mentions(notes.adjustments,
                         "1 glyph without a code (only names or character sequences) left out"));
    EXPECT_TRUE(Mentions(notes.adjustments, "1 character has no code in the Western script"));
    // A: 3 x 3, its bottom 1 below the baseline, the baseline 5 below the line's top.
    EXPECT_EQ(table['A'].Width, 4);
    EXPECT_EQ(table['A'].Height, 3);
    EXPECT_EQ(table['A'].ScreenX, 1);
    EXPECT_EQ(table['A'].ScreenY, 5 - (-1 + 3));
    EXPECT_TRUE(table['A'].Pixels.IsInk(1, 0) && !table['A'].Pixels.IsInk(1, 1));
    EXPECT_EQ(table['b'].ScreenY, 5 - (1 + 2));
    EXPECT_TRUE(table[' '].IsEmpty());
    EXPECT_EQ(table[' '].Width, 4);
}

TEST(ForeignYaff, CodepointLabelsOutrankCharacterLabels) {
    const std::string yaff = "0x41:\nu+0042:\n    @\n\nu+0043:\n    @@\n";
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Yaff, BytesOf(yaff), &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()[0x41].Width, 1);
    EXPECT_EQ(read.value()[0x42].Width, 0);
    EXPECT_EQ(read.value()[0x43].Width, 0);
    // Left out for want of a codepoint label, not for a code outside 0 to 255.
    EXPECT_EQ(notes.skippedCodes, 0);
    EXPECT_TRUE(Mentions(notes.adjustments, "1 glyph with character labels but no codepoint"));
}

// Fonts labelled by Unicode land at the codes their characters have in the script read
// through; fonts labelled by codes keep their codes whatever the script.
TEST(UnicodeLabels, CharactersLandAtTheScriptsCodes) {
    const auto bdf = [](const std::string& registry, const std::string& encodings) {
        std::string glyphs;
        for (const std::string& encoding : Split(encodings))
            glyphs += "STARTCHAR g\nENCODING " + encoding +
                      "\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n";
        return BdfWith("CHARSET_REGISTRY \"" + registry + "\"\n", glyphs);
    };
    const struct {
        const char* what;
        FontFormat format;
        std::string text;
        const char* script;
        int code;          // where the first glyph lands
        const char* note;  // a note that must be given, or ""
    } cases[] = {
        {"Unicode BDF", FontFormat::Bdf, bdf("ISO10646", "1046,19968"), "Cyrillic", 0xC6,
         "1 character has no code in the Cyrillic script; 1 glyph drawing only such"},
        {"Unicode BDF, Western", FontFormat::Bdf, bdf("iso10646", "65,1046"), "Western", 0x41,
         "1 character has no code in the Western script"},
        {"code kept beside a character", FontFormat::Bdf, bdf("ISO10646", "-1 200,1046"),
         "Cyrillic", 200, ""},
        {"BDF of codes", FontFormat::Bdf, bdf("OrvexFont", "198"), "Cyrillic", 198, ""},
        {"yaff u+ label", FontFormat::Yaff, "u+0416:\n    @\n\nu+4e00:\n    @\n", "Cyrillic", 0xC6,
         "1 character has no code in the Cyrillic script"},
        {"yaff character label", FontFormat::Yaff, "'\xD0\x96':\n    @\n", "Cyrillic", 0xC6, ""},
        {"yaff codepoint label first", FontFormat::Yaff, "0x41:\nu+0416:\n    @\n", "Cyrillic",
         0x41, ""},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.what);
        FontReadNotes notes;
        auto read = DecodeFontAs(input.format, BytesOf(input.text),
                                 ReadingThroughScript(*ScriptNamed(input.script)), &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_FALSE(read.value()[input.code].IsEmpty());
        EXPECT_EQ(notes.skippedCodes, 0);
        if (*input.note)
            EXPECT_TRUE(Mentions(notes.adjustments, input.note))
                << (notes.adjustments.empty() ? "no note" : notes.adjustments.front());
        else
            EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
    }
}

// A program that does not know a font's encoding writes every glyph at "ENCODING -1": such a
// file is no blank font but refused, saying why.
TEST(ForeignBdf, AFileWhoseGlyphsHaveNoCodeIsRefused) {
    const std::string glyph = "STARTCHAR g\nENCODING -1\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n";
    auto read = ReadAs(FontFormat::Bdf, BytesOf(BdfWith("FONT_ASCENT 8\n", glyph + glyph)));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("no glyph has a code: every one is at ENCODING -1"),
              std::string::npos)
        << read.error();
}

// Our Unicode BDF as FontForge wrote it back: the glyphs keep their characters and land at
// the same codes. FontForge writes a code kept at "ENCODING -1 n" as the character n, which
// has no Cyrillic code; the glyph's name, "code152", still gives it.
TEST(ForeignBdf, OurUnicodeBdfWrittenBackByFontForgeReadsToTheSameGlyphs) {
    std::ifstream in(std::filesystem::path(ORVEX_FORMATS_DATA) / "fontforge-cyrillic.bdf",
                     std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    FontReadNotes notes;
    auto read = DecodeFontAs(FontFormat::Bdf, bytes, ReadingThroughScript(*ScriptNamed("Cyrillic")),
                             &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const std::string ours =
        "ascent: 38\n\n0x41:\n    .@.\n    @.@\n    @@@\n    @.@\n\n"
        "0xc6:\n    @.@.@\n    .@@@.\n    .@@@.\n    @.@.@\n\n0x98:\n    @@\n    @@\n";
    const GlyphTable expected = ReadAs(FontFormat::Yaff, BytesOf(ours)).value();
    EXPECT_TRUE(read.value() == expected);
    EXPECT_EQ(read.value()[0xC6].ScreenY, 34);
    EXPECT_FALSE(read.value()[0x98].IsEmpty());
    EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
}

// Files edited elsewhere may end their lines with CR LF or CR and begin with a byte order mark.
TEST(ForeignText, ReadsEveryLineEnding) {
    const GlyphTable table = DecodeFont(EncodeFont(testing::EdgeCaseFont()).value()).value();
    for (FontFormat format : {FontFormat::Bdf, FontFormat::Yaff}) {
        const Bytes ours = EncodeFontAs(format, table).value();
        for (const std::string ending : {"\r\n", "\r"}) {
            Bytes edited{0xEF, 0xBB, 0xBF};
            for (std::uint8_t byte : ours) {
                if (byte == '\n')
                    edited.insert(edited.end(), ending.begin(), ending.end());
                else
                    edited.push_back(byte);
            }
            auto read = DecodeFontAs(format, edited);
            ASSERT_TRUE(read.ok()) << FontFormatInfo(format).name << ": " << read.error();
            EXPECT_TRUE(read.value() == table) << FontFormatInfo(format).name;
        }
    }
}

QImage SheetImage(int cellWidth, int cellHeight) {
    QImage image(16 * cellWidth, 16 * cellHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ForeignPng, EachGlyphIsTheBoxOfTheDarkOpaqueInkInItsCell) {
    QImage image = SheetImage(8, 10);
    const auto cell = [&](int code, int x, int y) {
        return QPoint(code % 16 * 8 + x, code / 16 * 10 + y);
    };
    image.setPixel(cell(65, 2, 3), qRgb(0, 0, 0));
    image.setPixel(cell(65, 4, 7), qRgb(90, 90, 90));     // dark enough
    image.setPixel(cell(65, 7, 9), qRgba(0, 0, 0, 60));   // not opaque
    image.setPixel(cell(65, 0, 0), qRgb(200, 200, 200));  // not dark
    image.setPixel(cell(66, 7, 9), qRgb(0, 0, 0));
    for (const auto& [cellWidth, cellHeight] : {std::pair{0, 0}, std::pair{8, 10}}) {
        auto read = DecodePngSheet(PngOf(image), cellWidth, cellHeight);
        ASSERT_TRUE(read.ok()) << read.error();
        const GlyphTable& table = read.value();
        EXPECT_EQ(table[65].ScreenX, 2);
        EXPECT_EQ(table[65].ScreenY, 3);
        EXPECT_EQ(table[65].Width, 3);
        EXPECT_EQ(table[65].Height, 5);
        EXPECT_TRUE(table[65].Pixels.IsInk(0, 0) && table[65].Pixels.IsInk(2, 4));
        EXPECT_FALSE(table[65].Pixels.IsInk(1, 1));
        EXPECT_EQ(table[66].ScreenX, 7);
        EXPECT_EQ(table[66].ScreenY, 9);
        EXPECT_TRUE(table[64].IsEmpty());
    }
    // Ink past the last cell cannot be read; the reader says so.
    QImage wider = image.copy(0, 0, image.width() + 3, image.height());
    wider.fill(Qt::white);
    wider.setPixel(image.width() + 1, 4, qRgb(0, 0, 0));
    wider.setPixel(cell(65, 2, 3), qRgb(0, 0, 0));  // a sheet without glyphs is no font
    FontReadNotes notes;
    ASSERT_TRUE(DecodePngSheet(PngOf(wider), 8, 10, &notes).ok());
    EXPECT_TRUE(Mentions(notes.adjustments, "ink right of or below the 16 x 16 cells of 8 x 10"));
}

TEST(ForeignPng, InkDrawnOutsideAGlyphsBoxInOurSheetWidensTheBox) {
    GlyphTable table;
    table[3] = Glyph{PixelGrid(2, 2), 2, 2, 1, 1};
    table[3].Pixels.Set(0, 0, PixelGrid::kInk);
    table[4] = testing::PatternGlyph(3, 3, 0, 0, 1);
    const Bytes ours = EncodePngSheet(table).value();
    QImage image;
    ASSERT_TRUE(image.loadFromData(ours.data(), int(ours.size()), "PNG"));
    const QString metrics = image.text("OrvexFont metrics");
    ASSERT_FALSE(metrics.isEmpty());
    ASSERT_EQ(image.width(), 16 * 3);
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setText("OrvexFont metrics", metrics);
    image.setPixel(3 * 3 + 0, 2, qRgb(0, 0, 0));  // left of glyph 3's box, on its second row

    FontReadNotes notes;
    auto read = DecodePngSheet(PngOf(image), 0, 0, &notes);
    ASSERT_TRUE(read.ok()) << read.error();
    const Glyph& grown = read.value()[3];
    EXPECT_EQ(grown.ScreenX, 0);
    EXPECT_EQ(grown.ScreenY, 1);
    EXPECT_EQ(grown.Width, 3);
    EXPECT_EQ(grown.Height, 2);
    EXPECT_TRUE(grown.Pixels.IsInk(1, 0) && grown.Pixels.IsInk(0, 1));
    EXPECT_TRUE(Mentions(notes.adjustments, "code 3: ink outside its box"));
    EXPECT_TRUE(read.value()[4] == table[4]);
}

// The largest sheet the writer makes, for glyphs as wide and as far right and low as the
// font file allows, reads back to the same glyphs.
TEST(ForeignPng, EverySheetWeWriteReadsBack) {
    GlyphTable table;
    table[0x41] = testing::PatternGlyph(255, 255, 255, 255, 7);
    table[0x42] = testing::PatternGlyph(110, 1, 255, 0, 8);
    const Bytes sheet = EncodePngSheet(table).value();
    auto read = DecodePngSheet(sheet);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value() == DecodeFont(EncodeFont(table).value()).value());
}

// A sheet of ours that an image program saved again without our text chunk: the reader says
// that the exact metrics are lost; with cellAdvance each glyph keeps its cell's width as its
// advance, and an empty cell becomes a space that wide.
TEST(ForeignPng, ASheetThatLostItsMetricsSaysSoAndCanKeepTheCellWidths) {
    GlyphTable table;
    table['A'] = testing::PatternGlyph(3, 4, 1, 2, 1);
    table['W'] = testing::PatternGlyph(6, 5, 0, 0, 2);  // the widest: cells of 6 x 6
    table[' '] = Glyph{PixelGrid(4, 0), 4, 0, 0, 0};
    const Bytes ours = EncodePngSheet(table).value();
    QImage image;
    ASSERT_TRUE(image.loadFromData(ours.data(), int(ours.size()), "PNG"));
    QImage resaved(image.size(), QImage::Format_RGB32);  // the pixels without the text chunk
    QPainter(&resaved).drawImage(0, 0, image);

    for (const bool cellAdvance : {false, true}) {
        SCOPED_TRACE(cellAdvance);
        FontReadNotes notes;
        PngSheetReading reading;
        reading.cellAdvance = cellAdvance;
        auto read = DecodePngSheet(PngOf(resaved), reading, &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        const GlyphTable& got = read.value();
        EXPECT_TRUE(Mentions(notes.adjustments, "the exact metrics are lost"));
        EXPECT_TRUE(Mentions(notes.adjustments, "in cells of 6 x 6"));
        if (cellAdvance) {
            EXPECT_EQ(got[' '].Width, 6);
            EXPECT_EQ(got['A'].ScreenX + got['A'].Width, 6);
            EXPECT_EQ(got['W'].ScreenX + got['W'].Width, 6);
        } else {
            EXPECT_EQ(got[' '].Width, 0);
            EXPECT_LE(got['A'].Width, 3);
        }
    }
    // A sheet with our metrics never says so.
    FontReadNotes notes;
    ASSERT_TRUE(DecodePngSheet(ours, PngSheetReading{}, &notes).ok());
    EXPECT_FALSE(Mentions(notes.adjustments, "metrics are lost"));
}

// Grid lines drawn in a pixel editor are dark, but lighter than the ink: a threshold tells
// them apart, and 1 takes only black.
TEST(ForeignPng, AnInkThresholdTellsGridLinesFromGlyphs) {
    QImage image = SheetImage(8, 8);
    for (int x = 0; x < image.width(); ++x)
        for (int row = 0; row < 16; ++row) image.setPixel(x, row * 8 + 7, qRgb(90, 90, 90));
    image.setPixel(8 * 1 + 2, 3, qRgb(0, 0, 0));  // one pixel of ink in code 1
    for (const auto& [threshold, width] : {std::pair{128, 8}, std::pair{64, 1}, std::pair{1, 1}}) {
        PngSheetReading reading;
        reading.inkThreshold = threshold;
        auto read = DecodePngSheet(PngOf(image), reading);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[1].Width, width) << threshold;
        EXPECT_EQ(read.value()[2].IsEmpty(), threshold < 90) << threshold;
    }
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// A sheet of ours that an image program changed: enlarged by whole times it reads as before;
// resized otherwise, or with metrics whose cells cannot lie in the image, it is refused with
// the reason, never read into garbage.
TEST(PngSheetMetrics, ASheetWhoseImageNoLongerMatchesItsMetrics) {
    GlyphTable table;
    table['A'] = testing::PatternGlyph(5, 7, 1, 2, 1);
    table['g'] = testing::PatternGlyph(4, 6, 0, 3, 2);
    const std::vector<std::uint8_t> ours = EncodePngSheet(table).value();
    QImage sheet;
    ASSERT_TRUE(sheet.loadFromData(ours.data(), int(ours.size()), "PNG"));
    const QString metrics = sheet.text(QStringLiteral("OrvexFont metrics"));
    const auto resaved = [&](QSize size, const QString& text) {
        QImage image = sheet.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.setText(QStringLiteral("OrvexFont metrics"), text);
        return testing::PngOf(image);
    };
    const QSize size = sheet.size();
    const struct {
        const char* what;
        QSize size;
        QString text;
        const char* message;  // none: read as the font
    } cases[] = {
        {"three times larger", size * 3, metrics, nullptr},
        {"twice as wide only", QSize(size.width() * 2, size.height()), metrics, nullptr},
        {"one and a half times", size * 3 / 2, metrics, "an image program changed its size"},
        {"smaller", size / 2, metrics, "the cells lie outside the image"},
        {"a box outside its cell", size,
         QString(metrics).replace("\n65 5 7 1 2\n", "\n65 5 7 9 2\n"),
         "code 65's box of 5 x 7 at 9, 2 lies outside its cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontReadNotes notes;
        Result<GlyphTable> read =
            DecodeFontAs(FontFormat::PngSheet, resaved(c.size, c.text), {}, &notes);
        if (!c.message) {
            ASSERT_TRUE(read.ok()) << read.error();
            EXPECT_TRUE(read.value() == table);
            ASSERT_FALSE(notes.adjustments.empty());
            EXPECT_NE(notes.adjustments[0].find("an image program enlarged it"), std::string::npos);
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
        }
    }
}

// A grid of any layout: cells spacing apart in a margin, from a first code, light glyphs on
// dark paper read as dark glyphs on light paper do.
TEST(PngSheetGrid, AGridOfAnyLayoutReadsItsCellsAtTheirCodes) {
    for (const bool darkPaper : {false, true}) {
        SCOPED_TRACE(darkPaper);
        const QRgb paper = darkPaper ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        const QRgb ink = darkPaper ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        // 3 x 2 cells of 4 x 5, 1 pixel apart, in a margin of 2, grey lines between them.
        QImage image(2 + 3 * 4 + 2 + 2, 2 + 2 * 5 + 1 + 2, QImage::Format_RGB32);
        image.fill(qRgb(40, 40, 40));
        for (int cell = 0; cell < 6; ++cell) {
            const int left = 2 + cell % 3 * 5, top = 2 + cell / 3 * 6;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 4; ++x) image.setPixel(left + x, top + y, paper);
            for (int y = 0; y <= cell % 4; ++y) image.setPixel(left + 1, top + 1 + y, ink);
        }
        FontReadOptions options;
        options.sheet.columns = 3;
        options.sheet.rows = 2;
        options.sheet.spacingX = options.sheet.spacingY = 1;
        options.sheet.marginX = options.sheet.marginY = 2;
        options.sheet.firstCode = 252;
        FontReadNotes notes;
        Result<GlyphTable> read =
            DecodeFontAs(FontFormat::PngSheet, testing::PngOf(image), options, &notes);
        ASSERT_TRUE(read.ok()) << read.error();
        for (int cell = 0; cell < 4; ++cell) {
            const Glyph& glyph = read.value()[252 + cell];
            EXPECT_EQ(glyph.Width, 1);
            EXPECT_EQ(glyph.Height, cell % 4 + 1);
            EXPECT_EQ(glyph.ScreenX, 1);
            EXPECT_EQ(glyph.ScreenY, 1);
        }
        EXPECT_EQ(notes.skippedCodes, 2);  // the cells past code 255
    }
}

}  // namespace
}  // namespace orvex
