// Console fonts: both versions, plain and gzip, with their Unicode tables, placed at the
// codes of a script; damaged files refused with a message.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "formats/FontFormats.h"
#include "formats/Gzip.h"
#include "formats/PsfFont.h"
#include "formats/ReadThrough.h"
#include "formats/ScriptGlyphs.h"
#include "support/Files.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReadAs;

// Glyph n of the fixtures: a bar of ink n + 1 pixels wide on row 1, and a foot on the row
// above the baseline (row 5 of 8) in the first glyph only, so the baseline can be found.
constexpr int kHeight = 8;
Bytes GlyphRows(int n, int rowBytes) {
    Bytes rows(std::size_t(rowBytes * kHeight), 0);
    rows[std::size_t(rowBytes)] = std::uint8_t(0xFF00 >> (n + 1));
    if (n == 0) rows[std::size_t(rowBytes * 5)] = 0x81;
    return rows;
}

void Append(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// Four glyphs of 8 x 8: "A" (also Greek and Cyrillic capital A), "Ж", "é" with the sequence
// "e" + combining acute, and one without characters.
Bytes Psf2Fixture() {
    Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
    for (std::uint32_t value : {0u, 32u, 1u, 4u, 8u, std::uint32_t(kHeight), 8u})
        Append(bytes, value);
    for (int n = 0; n < 4; ++n) {
        const Bytes rows = GlyphRows(n, 1);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    const Bytes table = {'A',  0xCE, 0x91, 0xD0, 0x90, 0xFF,        // A, U+0391, U+0410
                         0xD0, 0x96, 0xFF,                          // U+0416
                         0xC3, 0xA9, 0xFE, 'e',  0xCC, 0x81, 0xFF,  // U+00E9, a sequence
                         0xFF};
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

// The same four glyphs in version 1's 256, the table in 16-bit units.
Bytes Psf1Fixture() {
    Bytes bytes = {0x36, 0x04, 0x02, std::uint8_t(kHeight)};
    for (int n = 0; n < 256; ++n) {
        const Bytes rows = n < 4 ? GlyphRows(n, 1) : Bytes(kHeight, 0);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    const auto unit = [&](std::uint16_t u) {
        bytes.push_back(std::uint8_t(u)), bytes.push_back(std::uint8_t(u >> 8));
    };
    for (std::uint16_t u :
         {0x41, 0x391, 0x410, 0xFFFF, 0x416, 0xFFFF, 0xE9, 0xFFFE, 0x65, 0x301, 0xFFFF})
        unit(u);
    for (int n = 3; n < 256; ++n) unit(0xFFFF);
    return bytes;
}

Bytes Gzipped(const Bytes& plain) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, uLong(plain.size())) + 32);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = uInt(plain.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Bytes Unpacked(const Bytes& bytes) {
    return IsGzip(bytes) ? Gunzip(bytes, std::size_t(64) << 20).value() : bytes;
}

int InkIn(const Glyph& glyph) {
    int ink = 0;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) ink += glyph.Pixels.IsInk(x, y);
    return ink;
}

TEST(PsfFont, BothVersionsPlainAndGzipReadWithTheirUnicodeTables) {
    const std::pair<const char*, Bytes> cases[] = {{"version 1", Psf1Fixture()},
                                                   {"version 2", Psf2Fixture()},
                                                   {"version 1, gzip", Gzipped(Psf1Fixture())},
                                                   {"version 2, gzip", Gzipped(Psf2Fixture())}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Result<LabelledFont> font = DecodePsf(Unpacked(bytes));
        ASSERT_TRUE(font.ok()) << font.error();
        ASSERT_GE(font->glyphs.size(), 4u);
        EXPECT_TRUE(font->unicode);
        EXPECT_EQ(font->glyphs[0].labels, (std::vector<char32_t>{U'A', 0x391, 0x410}));
        EXPECT_EQ(font->glyphs[1].labels, (std::vector<char32_t>{0x416}));
        EXPECT_EQ(font->glyphs[2].labels, (std::vector<char32_t>{0xE9}));  // not the sequence
        EXPECT_TRUE(font->glyphs[3].labels.empty());
        EXPECT_EQ(font->ascent, 6);  // the only capital's foot is on row 5

        const Script& cyrillic = *ScriptNamed("Cyrillic");
        FontReadNotes notes;
        Result<GlyphTable> table = ReadAs(FontFormat::Psf, bytes, &notes, cyrillic);
        ASSERT_TRUE(table.ok()) << table.error();
        // The whole cell is the box, hanging from the line's top.
        const Glyph& zhe = table.value()[0xC6];
        EXPECT_EQ(zhe.Width, 8);
        EXPECT_EQ(zhe.Height, kHeight);
        EXPECT_EQ(zhe.ScreenX, 0);
        EXPECT_EQ(zhe.ScreenY, 0);
        EXPECT_EQ(InkIn(zhe), 2);
        EXPECT_TRUE(zhe.Pixels.IsInk(0, 1) && zhe.Pixels.IsInk(1, 1));
        EXPECT_EQ(table.value()['A'], table.value()[0xC0]);  // Latin and Cyrillic A
        EXPECT_EQ(InkIn(table.value()['A']), 3);
        EXPECT_TRUE(table.value()[0xE9].IsEmpty());  // é has no code in Cyrillic
        EXPECT_EQ(notes.skippedCodes, 0);
        EXPECT_EQ(notes.adjustments,
                  std::vector<std::string>{
                      "2 characters have no code in the Cyrillic script; 1 glyph drawing only "
                      "such characters left out"});

        // The file states no baseline: the merge finds it in the ink.
        EXPECT_EQ(notes.baseline, std::nullopt);
        EXPECT_TRUE(notes.byCharacters);

        Result<GlyphTable> western = ReadAs(FontFormat::Psf, bytes);
        ASSERT_TRUE(western.ok());
        EXPECT_EQ(InkIn(western.value()[0xE9]), 3);
        EXPECT_TRUE(western.value()[0xC6].IsEmpty());
    }
}

TEST(PsfFont, WithoutATableGlyphNStandsForCodeN) {
    Bytes bytes = Psf2Fixture();
    bytes[12] = 0;  // no table flag; the table's bytes are then ignored
    Result<LabelledFont> font = DecodePsf(bytes);
    ASSERT_TRUE(font.ok()) << font.error();
    EXPECT_FALSE(font->unicode);
    FontReadNotes notes;
    Result<GlyphTable> table = ReadAs(FontFormat::Psf, bytes, &notes, *ScriptNamed("Cyrillic"));
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(InkIn(table.value()[1]), 2);
    EXPECT_FALSE(notes.byCharacters);
    EXPECT_EQ(font->ascent, kHeight);  // no capitals at their codes: the cell's bottom
}

// Cells wider than a byte, and than the 64 columns of one packed word: every column reads
// where its bit stands in the file, and the bits of the last byte past the cell's width are
// no ink.
TEST(PsfFont, RowsOfSeveralBytesKeepEveryColumn) {
    for (int width : {12, 70}) {
        SCOPED_TRACE(width);
        const int rowBytes = (width + 7) / 8;
        Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
        for (std::uint32_t value :
             {0u, 32u, 0u, 1u, std::uint32_t(rowBytes * 2), 2u, std::uint32_t(width)})
            Append(bytes, value);
        PixelGrid expected(width, 2);
        for (int y = 0; y < 2; ++y)
            for (int byte = 0; byte < rowBytes; ++byte) {
                const std::uint8_t bits = y == 0 ? 0xA5 : std::uint8_t(0x0F + 16 * byte);
                bytes.push_back(bits);
                for (int bit = 0; bit < 8 && byte * 8 + bit < width; ++bit)
                    if (bits & (0x80 >> bit)) expected.Set(byte * 8 + bit, y, PixelGrid::kInk);
            }
        Result<LabelledFont> font = DecodePsf(bytes);
        ASSERT_TRUE(font.ok()) << font.error();
        EXPECT_TRUE(font->glyphs[0].glyph.raster == expected);
    }
}

// A table of end marks alone, as monobit writes one, gives no glyph a character: glyph N is
// code N, in both versions.
TEST(PsfFont, ATableOfEndMarksAloneIsNoTable) {
    Bytes v2 = Psf2Fixture();
    v2.resize(32 + 4 * kHeight);
    v2.insert(v2.end(), 4, 0xFF);
    Bytes v1 = Psf1Fixture();
    v1.resize(4 + 256 * kHeight);
    for (int n = 0; n < 256; ++n) v1.insert(v1.end(), {0xFF, 0xFF});
    for (const Bytes& bytes : {v1, v2}) {
        Result<GlyphTable> table =
            ReadAs(FontFormat::Psf, bytes, nullptr, *ScriptNamed("Cyrillic"));
        ASSERT_TRUE(table.ok()) << table.error();
        for (int n = 0; n < 4; ++n) EXPECT_EQ(InkIn(table.value()[n]), n + 1 + (n == 0 ? 2 : 0));
    }
}

TEST(PsfFont, DamagedFilesAreRefusedWithAMessage) {
    const Bytes v2 = Psf2Fixture();
    Bytes hugeGlyphs = v2;
    hugeGlyphs[28] = 0, hugeGlyphs[29] = 1;  // 256 pixels wide
    Bytes manyGlyphs = v2;
    manyGlyphs[19] = 0x40;  // 2^30 glyphs
    Bytes wrongSize = v2;
    wrongSize[20] = 9;
    Bytes packedHalf = Gzipped(v2);
    packedHalf.resize(packedHalf.size() / 2);
    const Bytes bomb = Gzipped(Bytes(std::size_t(65) << 20, 0));
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes{0x36, 0x04, 0x00}, "header ends early"},
        {Bytes(v2.begin(), v2.begin() + 40), "the file ends before them"},
        {Bytes(v2.begin(), v2.end() - 3), "Unicode table ends at glyph 2"},
        {hugeGlyphs, "256 x 8 pixels"},
        {manyGlyphs, "console fonts hold at most 65536"},
        {wrongSize, "does not match 8 x 8"},
        {packedHalf, "ends early"},
        {bomb, "more than 64 MiB"},
        {Bytes{'P', 'S', 'F'}, "no console font header"}};
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        Result<GlyphTable> font = ReadAs(FontFormat::Psf, bytes);
        ASSERT_FALSE(font.ok());
        EXPECT_NE(font.error().find(message), std::string::npos) << font.error();
    }
}

// Debian's console fonts, where they are installed: every one reads, and the Cyrillic ones
// give their letters at the Cyrillic script's codes.
TEST(PsfFont, DebiansConsoleFontsRead) {
    const std::filesystem::path folder = "/usr/share/consolefonts";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no console fonts installed";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".psf.gz") && !name.ends_with(".psf")) continue;
        SCOPED_TRACE(name);
        const Bytes bytes = testing::ReadFile(entry.path());
        Result<GlyphTable> table =
            ReadAs(FontFormat::Psf, bytes, nullptr, *ScriptNamed("Cyrillic"));
        // Cells wider than the font file holds are refused as such, not as damage.
        if (!table.ok()) {
            EXPECT_EQ(table.kind(), ErrorKind::DoesNotFit) << table.error();
            continue;
        }
        ++read;
        if (!name.starts_with("CyrSlav-Terminus") && !name.starts_with("Uni2-Terminus")) continue;
        Result<LabelledFont> font = DecodePsf(Unpacked(bytes));
        ASSERT_TRUE(font.ok()) << font.error();
        EXPECT_GT(InkIn(table.value()[0xC6]), 0);  // Ж
        EXPECT_GT(InkIn(table.value()['A']), 0);
        EXPECT_LT(font->ascent.value(), font->glyphs[0].glyph.height);  // above the bottom
    }
    if (read == 0) GTEST_SKIP() << "no console fonts installed";
}

}  // namespace
}  // namespace orvex
