// Fonts that state the character set of their codes (BDF, PCF, yaff's encoding) and fonts of
// Unicode characters (Unifont's .hex), read at the codes their characters have in a script;
// gzip-packed files by their names; the baseline a file states, handed on for the merge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/FontFormats.h"
#include "formats/Gzip.h"
#include "formats/ReadThrough.h"
#include "support/Files.h"
#include "support/PcfBuilder.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::BytesOf;
using testing::PcfGlyph;
using testing::ReadAs;
using Bytes = std::vector<std::uint8_t>;

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

const Script& Cyrillic() {
    return *ScriptNamed("Cyrillic");
}

// A BDF of two glyphs at the codes given, in the character set its properties state.
std::string Bdf(const std::string& registry, const std::string& encoding, int first, int second) {
    const auto glyph = [](int code, const std::string& rows) {
        return "STARTCHAR g" + std::to_string(code) + "\nENCODING " + std::to_string(code) +
               "\nDWIDTH 4 0\nBBX 3 2 0 0\nBITMAP\n" + rows + "ENDCHAR\n";
    };
    return "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 3 2 0 0\nSTARTPROPERTIES 3\n"
           "FONT_ASCENT 7\nCHARSET_REGISTRY \"" +
           registry + "\"\nCHARSET_ENCODING \"" + encoding + "\"\nENDPROPERTIES\nCHARS 2\n" +
           glyph(first, "E0\nA0\n") + glyph(second, "40\n40\n") + "ENDFONT\n";
}

TEST(StatedCharsets, BdfCodesAreCharactersOfTheirSetPlacedThroughTheScript) {
    // Ж and ф in each set; Cyrillic puts them at 0xC6 and 0xF4.
    const struct {
        const char *registry, *encoding;
        int zhe, ef;
    } cases[] = {{"ISO8859", "5", 0xB6, 0xE4},
                 {"KOI8", "R", 0xF6, 0xC6},
                 {"Microsoft", "CP1251", 0xC6, 0xF4},
                 {"ISO10646", "1", 0x416, 0x444}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.registry) + "-" + c.encoding);
        FontReadNotes notes;
        auto read = ReadAs(FontFormat::Bdf, BytesOf(Bdf(c.registry, c.encoding, c.zhe, c.ef)),
                           &notes, Cyrillic());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value()[0xC6].Pixels.IsInk(2, 0));
        EXPECT_TRUE(read.value()[0xF4].Pixels.IsInk(1, 1));
        EXPECT_TRUE(notes.byCharacters);
        EXPECT_EQ(notes.baseline, 7);
        EXPECT_TRUE(notes.unknownCharset.empty());
    }
    // The last two fields of the FONT name say the same where the properties do not.
    std::string named = Bdf("", "", 0xF6, 0xC6);
    named.replace(named.find("FONT x"), 6, "FONT -x-t-medium-r-normal--8-80-75-75-c-50-koi8-r");
    auto read = ReadAs(FontFormat::Bdf, BytesOf(named), nullptr, Cyrillic());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value()[0xC6].Pixels.IsInk(2, 0));
}

TEST(StatedCharsets, AnUnknownSetKeepsItsCodesAndIsNamed) {
    FontReadNotes notes;
    auto read =
        ReadAs(FontFormat::Bdf, BytesOf(Bdf("FontSpecific", "0", 0x41, 0xC6)), &notes, Cyrillic());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value()[0x41].Pixels.IsInk(2, 0));
    EXPECT_TRUE(read.value()[0xC6].Pixels.IsInk(1, 1));
    EXPECT_EQ(notes.unknownCharset, "FontSpecific-0");
    EXPECT_FALSE(notes.byCharacters);
    // Without a glyph at the codes 0 to 255, the refusal names the set as the likely cause.
    auto outside = ReadAs(FontFormat::Bdf, BytesOf(Bdf("FontSpecific", "0", 0x628, 0x62A)));
    ASSERT_FALSE(outside.ok());
    EXPECT_NE(outside.error().find("2 glyphs have codes outside them); its character set "
                                   "FontSpecific-0 is not known here"),
              std::string::npos)
        << outside.error();
    // Our own set is the game's codes, and nothing to say.
    FontReadNotes ours;
    ASSERT_TRUE(
        ReadAs(FontFormat::Bdf, BytesOf(Bdf("OrvexFont", "Game", 0x41, 0xC6)), &ours, Cyrillic())
            .ok());
    EXPECT_TRUE(ours.unknownCharset.empty());
    EXPECT_FALSE(ours.byCharacters);
}

TEST(StatedCharsets, AFontWithoutACharacterOfTheScriptSaysHowManyGlyphsItHas) {
    // Arabic letters have no code in the Western script.
    auto read = ReadAs(FontFormat::Bdf, BytesOf(Bdf("ISO10646", "1", 0x628, 0x62A)));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.kind(), ErrorKind::NotInScript);
    EXPECT_EQ(read.error(),
              "no glyph found at a code of the Western script: the file's 2 glyphs draw "
              "characters without a code there");
    EXPECT_TRUE(ReadAs(FontFormat::Bdf, BytesOf(Bdf("ISO10646", "1", 0x628, 0x62A)), nullptr,
                       *ScriptNamed("Arabic"))
                    .ok());
}

// yaff as monobit writes it: each glyph under its codepoint and its character, the file's
// encoding saying what the codepoints are.
TEST(StatedCharsets, YaffEncodingSaysWhatItsCodepointLabelsAre) {
    const struct {
        const char* encoding;
        std::string glyphs;
    } cases[] = {
        {"iso10646-1", "0x0416:\n'Ж':\n    @@.\n\n0x0444:\n    .@\n"},
        {"unicode", "0x416:\n    @@.\n\nu+0444:\n    .@\n"},
        {"koi8-r", "0xf6:\n    @@.\n\n0xc6:\n    .@\n"},
        {"windows-1251", "0xc6:\n    @@.\n\n0xf4:\n    .@\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string yaff =
            "name: t\nencoding: " + std::string(c.encoding) + "\nascent: 5\n\n" + c.glyphs;
        FontReadNotes notes;
        auto read = ReadAs(FontFormat::Yaff, BytesOf(yaff), &notes, Cyrillic());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()[0xC6].Width, 3);
        EXPECT_EQ(read.value()[0xF4].Width, 2);
        EXPECT_TRUE(notes.byCharacters);
        EXPECT_EQ(notes.baseline, 5);
    }
    // A console font as monobit writes it: each glyph under its place in the font beside the
    // characters it draws, which say where it goes, at each of their codes.
    const std::string console =
        "encoding: unicode\n\n'-':\nu+2013:\n0x2d:\n    @@\n\nu+00b0:\n0xf8:\n    @.\n\n"
        "u+2591:\n0xb0:\n    .@\n";
    auto placed = ReadAs(FontFormat::Yaff, BytesOf(console));
    ASSERT_TRUE(placed.ok()) << placed.error();
    EXPECT_EQ(placed.value()['-'].Width, 2);
    EXPECT_EQ(placed.value()[0x96].Width, 2);              // the Western en dash
    EXPECT_TRUE(placed.value()[0xB0].Pixels.IsInk(0, 0));  // the degree sign, not the shade
    EXPECT_TRUE(placed.value()[0xF8].IsEmpty());

    // An encoding that is not known keeps the codepoints as codes, and is named.
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Yaff, BytesOf("encoding: made-up\n\n0x41:\n    @\n"), &notes,
                       Cyrillic());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()[0x41].Width, 1);
    EXPECT_EQ(notes.unknownCharset, "made-up");
}

TEST(Pcf, ReadsEveryLayoutAtTheScriptsCodesOnItsAscent) {
    testing::PcfBuilder font("KOI8", "R", 6);
    font.Add(PcfGlyph{0x41, 0, 4, 5, 6, 0, {".##.", "#..#", "#..#", "####", "#..#", "#..#"}})
        .Add(PcfGlyph{
            0xF6,
            -1,
            9,
            9,
            4,
            2,
            {"#........#", ".#......#.", "..#....#..", "...#..#...", "....##....", "#########."}})
        .Add(PcfGlyph{0x9A, 0, 0, 4, 0, 0, {}});  // no-break space: Cyrillic 0xA0
    const testing::PcfLayout layouts[] = {
        {},
        {.msbFirstBytes = false, .msbFirstBits = false, .padBytes = 1, .compressedMetrics = false},
        {.msbFirstBytes = false, .msbFirstBits = true, .padBytes = 4, .unitBytes = 4},
        {.msbFirstBytes = true, .msbFirstBits = false, .padBytes = 2, .unitBytes = 2},
    };
    for (const testing::PcfLayout& layout : layouts) {
        SCOPED_TRACE(std::to_string(layout.padBytes) + " " + std::to_string(layout.unitBytes) +
                     (layout.msbFirstBits ? " msbit" : " lsbit"));
        FontReadNotes notes;
        auto read = ReadAs(FontFormat::Pcf, font.Build(layout), &notes, Cyrillic());
        ASSERT_TRUE(read.ok()) << read.error();
        const Glyph& a = read.value()['A'];
        EXPECT_EQ(a.Width, 5);  // the advance kept by a transparent column
        EXPECT_EQ(a.Height, 6);
        EXPECT_EQ(a.ScreenY, 0);
        EXPECT_TRUE(a.Pixels.IsInk(1, 0) && !a.Pixels.IsInk(0, 0) && a.Pixels.IsInk(3, 3));
        const Glyph& zhe = read.value()[0xC6];  // KOI8-R 0xF6 is Ж
        EXPECT_EQ(zhe.ScreenX, 0);              // moved right from -1, keeping the advance
        EXPECT_EQ(zhe.ScreenY, 6 - 4);
        EXPECT_TRUE(zhe.Pixels.IsInk(0, 0) && zhe.Pixels.IsInk(9, 0) && zhe.Pixels.IsInk(8, 5));
        EXPECT_FALSE(zhe.Pixels.IsInk(9, 5));
        EXPECT_EQ(read.value()[0xA0].Width, 4);
        EXPECT_EQ(notes.baseline, 6);
        EXPECT_TRUE(notes.byCharacters);
    }
}

TEST(Pcf, DamagedFilesAreRefusedWithAMessage) {
    testing::PcfBuilder font("ISO8859", "1", 2);
    font.Add(PcfGlyph{0x41, 0, 2, 2, 2, 0, {"##", "#."}});
    const Bytes good = font.Build();
    Bytes outside = good;
    outside[8 + 12] = 0xFF, outside[8 + 15] = 0x7F;  // the first table's offset
    Bytes tooWide = testing::PcfBuilder("ISO8859", "1", 2)
                        .Add(PcfGlyph{0x41, 0, 300, 300, 1, 0, {std::string(300, '#')}})
                        .Build({.compressedMetrics = false});
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes(good.begin(), good.begin() + good.size() / 2), "end early"},
        {outside, "a table lies outside the file"},
        {tooWide, "code 65: Width 300"},
        {BytesOf("STARTFONT 2.1\n"), "does not begin with the PCF mark"},
    };
    for (const auto& [bytes, message] : cases) {
        auto read = ReadAs(FontFormat::Pcf, bytes);
        ASSERT_FALSE(read.ok()) << message;
        EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
    }
}

class InstalledPcf : public testing::ScratchTest {};

// X11's own fonts, where they are installed: each reads as pcf2bdf's BDF of it reads.
TEST_F(InstalledPcf, ReadsAsItsBdfSource) {
    const std::filesystem::path folder = "/usr/share/fonts/X11/misc";
    if (!std::filesystem::is_directory(folder) ||
        std::system("command -v pcf2bdf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no X11 fonts or no pcf2bdf";
    int compared = 0;
    for (const char* name : {"ter-u16b_iso-8859-5.pcf.gz", "ter-u16n_koi8-r.pcf.gz",
                             "6x13-ISO8859-7.pcf.gz", "9x15.pcf.gz", "k14.pcf.gz"}) {
        const std::filesystem::path pcf = folder / name;
        if (!std::filesystem::exists(pcf)) continue;
        SCOPED_TRACE(name);
        const std::filesystem::path bdf = folder_ / "font.bdf";
        const std::string command =
            "pcf2bdf -o '" + bdf.string() + "' '" + pcf.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        for (const char* script : {"Western", "Cyrillic", "Greek", "Japanese"}) {
            FontReadNotes pcfNotes, bdfNotes;
            auto fromPcf = ReadFontFileAs(FontFormat::Pcf, pcf,
                                          ReadingThroughScript(*ScriptNamed(script)), &pcfNotes);
            auto fromBdf = ReadFontFileAs(FontFormat::Bdf, bdf,
                                          ReadingThroughScript(*ScriptNamed(script)), &bdfNotes);
            ASSERT_EQ(fromPcf.ok(), fromBdf.ok()) << fromPcf.error() << " / " << fromBdf.error();
            if (!fromPcf.ok()) continue;
            EXPECT_TRUE(fromPcf.value() == fromBdf.value()) << script;
            EXPECT_EQ(pcfNotes.baseline, bdfNotes.baseline);
            ++compared;
        }
    }
    if (compared == 0) GTEST_SKIP() << "none of the fonts is installed";
}

TEST(UnifontHex, GlyphsLandAtTheScriptsCodesInTheirCells) {
    const std::string hex =
        "0041:0000000018242442427E424242420000\n"
        "0416:0000000092499249924954385438543854389249924992499249000000000000\n"
        "0628:00000000000000000000000000000000\n";
    FontReadNotes notes;
    auto read = ReadAs(FontFormat::Hex, BytesOf(hex), &notes, Cyrillic());
    ASSERT_TRUE(read.ok()) << read.error();
    const Glyph& a = read.value()['A'];
    EXPECT_EQ(a.Width, 8);
    EXPECT_EQ(a.Height, 16);
    EXPECT_EQ(a.ScreenY, 0);
    EXPECT_TRUE(a.Pixels.IsInk(3, 4) && a.Pixels.IsInk(4, 4) && !a.Pixels.IsInk(2, 4));
    const Glyph& zhe = read.value()[0xC6];
    EXPECT_EQ(zhe.Width, 16);
    EXPECT_TRUE(zhe.Pixels.IsInk(0, 2) && zhe.Pixels.IsInk(15, 2) && !zhe.Pixels.IsInk(1, 2));
    EXPECT_TRUE(Mentions(notes.adjustments, "1 character has no code in the Cyrillic script"));
    EXPECT_EQ(notes.baseline, std::nullopt);  // the file states none: the ink tells

    for (const auto& [text, message] :
         {std::pair{"0041:0000\n", "line 1: a glyph's rows need"},
          std::pair{"0041:00000000182424424\n", "line 1: a glyph's rows need"},
          std::pair{"0041:0000000018242442427E424242420000\nxyz\n", "line 2: not a glyph line"},
          std::pair{"110000:00000000000000000000000000000000\n", "line 1: not a glyph line"}}) {
        auto bad = ReadAs(FontFormat::Hex, BytesOf(text));
        ASSERT_FALSE(bad.ok()) << text;
        EXPECT_NE(bad.error().find(message), std::string::npos) << bad.error();
    }
}

// gzip-packed fonts are told by their names and read as the plain ones; a name that ends in
// ".gz" is written packed.
class PackedFonts : public testing::ScratchTest {};

TEST_F(PackedFonts, ReadAndWrittenByTheirNames) {
    const std::string bdf = Bdf("ISO8859", "5", 0xB6, 0xE4);
    const Bytes packed = Gzip(BytesOf(bdf)).value();
    for (const char* name : {"font.bdf.gz", "FONT.BDF.GZ"}) {
        const std::filesystem::path path = folder_ / name;
        ASSERT_TRUE(testing::WriteFile(path, packed));
        ASSERT_EQ(FontFormatOf(path), FontFormat::Bdf);
        auto read = ReadFontFileAs(FontFormat::Bdf, path, ReadingThroughScript(Cyrillic()));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value() ==
                    ReadAs(FontFormat::Bdf, BytesOf(bdf), nullptr, Cyrillic()).value());
    }
    for (const char* name : {"a.yaff.gz", "a.psfu", "a.psfu.gz", "a.pcf.gz", "a.hex.gz"})
        EXPECT_TRUE(FontFormatOf(name).has_value()) << name;
    EXPECT_EQ(FontFormatOf("a.ldc.gz"), std::nullopt);  // the font file is read in place
    EXPECT_EQ(FontFormatOf("a.fnt.gz"), std::nullopt);  // a description beside its pages

    const GlyphTable table = ReadAs(FontFormat::Bdf, BytesOf(bdf), nullptr, Cyrillic()).value();
    const std::filesystem::path written = folder_ / "out.yaff.gz";
    ASSERT_TRUE(WriteFontFileAs(FontFormat::Yaff, written, table).ok());
    EXPECT_TRUE(IsGzip(testing::ReadFile(written)));
    auto back = ReadFontFileAs(FontFormat::Yaff, written);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back.value() == table);
}

}  // namespace
}  // namespace orvex
