/*
 * Checks that converting a font loses nothing and that a table the font file cannot hold is
 * refused. Sample tables are first encoded as a font file and decoded again; that decoded table is
 * what gets converted, and the file's bytes are what the way back must reproduce. The trip is made
 * with the default labels and, for the two text formats, through the characters of each script,
 * where writer and reader have to use the same one. The remaining tests cover encoding errors and
 * the lookup of formats by name and file extension.
 */
#include <gtest/gtest.h>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "formats/ScriptGlyphs.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::SampleFont;
using testing::SampleFonts;

constexpr FontFormat kFormats[] = {FontFormat::Ldc, FontFormat::Bdf, FontFormat::Yaff,
                                   FontFormat::PngSheet};

// The promise of every format: a font file converted to it and back is the same file.
TEST(FontFormats, FontFileConvertsToEveryFormatAndBackByteForByte) {
    for (const SampleFont& sample : SampleFonts()) {
        const Bytes ldc = EncodeFont(sample.table).value();
        const GlyphTable read = DecodeFont(ldc).value();
        for (FontFormat format : kFormats) {
            SCOPED_TRACE(std::string(sample.name) + " as " +
                         std::string(FontFormatInfo(format).name));
            auto encoded = EncodeFontAs(format, read);
            ASSERT_TRUE(encoded.ok()) << encoded.error();
            FontReadNotes notes;
            auto decoded = DecodeFontAs(format, encoded.value(), {}, &notes);
            ASSERT_TRUE(decoded.ok()) << decoded.error();
            // Equal bytes are not enough: the reader must also report no skipped code and no
            // adjustment.
            EXPECT_EQ(notes.skippedCodes, 0);
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
            EXPECT_EQ(EncodeFont(decoded.value()).value(), ldc);
            EXPECT_TRUE(decoded.value() == read);
        }
    }
}

// Labelled by the characters of any script, the text formats still give back the same
// file: the codes without a character of their own keep their code in the file.
TEST(FontFormats, TextFormatsLabelledThroughEveryScriptConvertBackByteForByte) {
    for (const SampleFont& sample : SampleFonts()) {
        const Bytes ldc = EncodeFont(sample.table).value();
        const GlyphTable read = DecodeFont(ldc).value();
        for (const Script& script : Scripts()) {
            for (FontFormat format : {FontFormat::Bdf, FontFormat::Yaff}) {
                SCOPED_TRACE(std::string(sample.name) + " as " +
                             std::string(FontFormatInfo(format).name) + " in " + script.caption);
                auto encoded = EncodeFontAs(format, read, WritingThroughScript(script));
                ASSERT_TRUE(encoded.ok()) << encoded.error();
                // The labels must change the file. If both encodings were equal, the way back
                // would pass without showing anything about reading through a script.
                ASSERT_NE(encoded.value(), EncodeFontAs(format, read).value());
                FontReadNotes notes;
                auto decoded =
                    DecodeFontAs(format, encoded.value(), ReadingThroughScript(script), &notes);
                ASSERT_TRUE(decoded.ok()) << decoded.error();
                EXPECT_EQ(notes.skippedCodes, 0);
                EXPECT_TRUE(notes.adjustments.empty()) << notes.adjustments.front();
                EXPECT_EQ(EncodeFont(decoded.value()).value(), ldc);
            }
        }
    }
}

TEST(FontFormats, EveryFormatRefusesWhatTheFontFileCannotHold) {
    GlyphTable negative;
    negative[66] = testing::PatternGlyph(3, 3, -3, 0, 0);
    GlyphTable wide;
    wide[67] = testing::PatternGlyph(256, 1, 0, 0, 0);
    GlyphTable tooManyRuns;  // 255 columns, ink first, changing at every pixel
    tooManyRuns[68] = Glyph{PixelGrid(255, 1), 255, 1, 0, 0};
    // Ink on columns 0, 2, ... 254 leaves a gap between each two, which makes 255 runs of one
    // pixel. The expected message counts 256, one more than the row's own runs, though the width
    // of 255 is not what is refused.
    for (int x = 0; x < 255; x += 2) tooManyRuns[68].Pixels.Set(x, 0, PixelGrid::kInk);
    const std::pair<const GlyphTable*, const char*> cases[] = {
        {&negative, "glyph 66: Screen X is -3"},
        {&wide, "glyph 67: Width is 256"},
        {&tooManyRuns, "glyph 68, row 0: it needs 256 runs"}};
    for (FontFormat format : kFormats) {
        for (const auto& [table, message] : cases) {
            // The same message is expected from each format, so a text format or a sheet may not
            // accept a glyph just because it could describe it.
            auto encoded = EncodeFontAs(format, *table);
            ASSERT_FALSE(encoded.ok()) << FontFormatInfo(format).name << ": " << message;
            EXPECT_NE(encoded.error().find(message), std::string::npos) << encoded.error();
        }
    }
}

TEST(FontFormats, NamesAndExtensions) {
    EXPECT_EQ(FontFormatNamed("BDF"), FontFormat::Bdf);
    EXPECT_EQ(FontFormatNamed("Yaff"), FontFormat::Yaff);
    EXPECT_EQ(FontFormatNamed("png"), FontFormat::PngSheet);
    EXPECT_EQ(FontFormatNamed("ldc"), FontFormat::Ldc);
    EXPECT_EQ(FontFormatNamed("ttf"), std::nullopt);
    EXPECT_EQ(FontFormatOf("fonts/GAME.LDC"), FontFormat::Ldc);
    EXPECT_EQ(FontFormatOf("sheet.PNG"), FontFormat::PngSheet);
    EXPECT_EQ(FontFormatOf("font.yaff"), FontFormat::Yaff);
    EXPECT_EQ(FontFormatOf("font"), std::nullopt);
    // A name that is nothing but an extension gives no format, just as ".hqr" below is no archive.
    EXPECT_EQ(FontFormatOf(".bdf"), std::nullopt);
    for (const FontFormatEntry& entry : FontFormats()) {
        EXPECT_EQ(FontFormatNamed(entry.name), entry.format);
        // Compares addresses, not contents: FontFormatInfo has to return the entry in the table
        // itself, so a copy with equal fields would fail.
        EXPECT_EQ(&FontFormatInfo(entry.format), &entry);
        for (std::string_view extension : entry.extensions)
            EXPECT_EQ(FontFormatOf("font" + std::string(extension)), entry.format) << extension;
    }
    // The archive is told apart before any format, by its own extension.
    EXPECT_TRUE(IsArchiveName("game/RESS.HQR"));
    EXPECT_TRUE(IsArchiveName("ress.hqr"));
    EXPECT_FALSE(IsArchiveName("ress.hqr.xyz.bak"));
    EXPECT_FALSE(IsArchiveName(".hqr"));
    EXPECT_EQ(FontFormatOf("ress.hqr"), std::nullopt);
}

}  // namespace
}  // namespace orvex
