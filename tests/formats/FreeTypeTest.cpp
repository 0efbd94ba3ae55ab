// A BDF we write, opened by FreeType: every glyph shows the same pixels, placed where the
// game places them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "formats/ScriptGlyphs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orvex {
namespace {

// Owns a FreeType library handle and the face opened from a font held in memory. The constructor
// reports nothing when a step fails, so a caller checks face() for null before using it.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::vector<std::uint8_t>& bytes) {
        if (FT_Init_FreeType(&library_) != 0) return;
        // FreeType reads the font from this buffer without copying it, so the vector passed in has
        // to outlive the object.
        FT_New_Memory_Face(library_, bytes.data(), FT_Long(bytes.size()), 0, &face_);
    }
    ~FreeTypeFace() {
        // The face goes first: FT_Done_FreeType also destroys the faces its library still holds,
        // which would leave this handle dangling.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The glyph FreeType loaded shows the glyph's pixels where the game places them, standing on
// the baseline `baseline` rows below the line's top.
void ExpectSlotShows(FT_Face ft, FT_UInt index, const Glyph& glyph, int baseline) {
    // Index 0 is FreeType's missing glyph, so a code or character absent from the character map
    // stops here.
    ASSERT_NE(index, 0u);
    ASSERT_EQ(FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_GlyphSlot slot = ft->glyph;
    // FreeType gives the advance in 1/64 pixel: 384 >> 6 is 6, right for a glyph with ScreenX 1
    // and Width 5. An empty glyph has its advance checked too, before the return below.
    EXPECT_EQ(slot->advance.x >> 6, glyph.ScreenX + glyph.Width);
    if (glyph.IsEmpty()) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    ASSERT_EQ(int(bitmap.width), glyph.Width);
    ASSERT_EQ(int(bitmap.rows), glyph.Height);
    EXPECT_EQ(slot->bitmap_left, glyph.ScreenX);
    // bitmap_top counts up from the baseline to the top row, ScreenY down from the line's top:
    // with a baseline of 20 and ScreenY 7 the expected value is 13.
    EXPECT_EQ(slot->bitmap_top, baseline - glyph.ScreenY);
    for (int y = 0; y < glyph.Height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        // One bit a pixel, the leftmost in the highest bit: x = 10 is read from byte 1, shifted
        // right by 5.
        for (int x = 0; x < glyph.Width; ++x)
            ASSERT_EQ((row[x / 8] >> (7 - x % 8) & 1) != 0, glyph.Pixels.IsInk(x, y))
                << "at " << x << ", " << y;
    }
}

void ExpectFreeTypeSeesTheSame(const GlyphTable& table) {
    const auto bdf = EncodeFontAs(FontFormat::Bdf, table);
    ASSERT_TRUE(bdf.ok()) << bdf.error();
    FreeTypeFace face(bdf.value());
    ASSERT_NE(face.face(), nullptr);
    FT_Face ft = face.face();
    ASSERT_EQ(ft->num_fixed_sizes, 1);
    ASSERT_EQ(FT_Select_Size(ft, 0), 0);
    ASSERT_GE(ft->num_charmaps, 1);
    // FreeType selects a character map by itself only when it finds a Unicode one, so the first
    // map is chosen here and the lookups below take the game's codes as they are.
    ASSERT_EQ(FT_Set_Charmap(ft, ft->charmaps[0]), 0);
    // The font's ascent and descent are the game's line, split at the letters' baseline.
    const int baseline = WrittenBaseline(table);
    EXPECT_EQ(ft->size->metrics.ascender >> 6, baseline);
    EXPECT_EQ(ft->size->metrics.height >> 6, kLineHeight);

    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        ExpectSlotShows(ft, FT_Get_Char_Index(ft, FT_ULong(code)), table[code], baseline);
    }
}

TEST(FreeType, OpensOurBdfWithTheSameBitmaps) {
    for (const GlyphTable& font : {testing::EdgeCaseFont(), testing::DenseFont()})
        ExpectFreeTypeSeesTheSame(DecodeFont(EncodeFont(font).value()).value());
}

// Labelled by a script's characters, the BDF has a Unicode character map that FreeType
// chooses by itself, so any program finds the letters.
TEST(FreeType, FindsTheCharactersOfOurUnicodeBdfWithoutChoosingACharmap) {
    GlyphTable table = testing::EdgeCaseFont();
    // The codes above ASCII that the cases look up get a 5 x 7 glyph here, so the check does not
    // depend on what the sample font has there.
    for (int code : {0x80, 0xC6, 0xD9}) table[code] = testing::PatternGlyph(5, 7, 1, 20, code);
    const struct {
        const char* script;
        char32_t character;
        int code;
    } cases[] = {{"Western", U'A', 'A'},
                 {"Western", U'\u20AC', 0x80},
                 {"Cyrillic", U'A', 'A'},
                 {"Cyrillic", U'\u0416', 0xC6},
                 {"Greek", U'\u03A9', 0xD9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " code " + std::to_string(c.code));
        const auto bdf =
            EncodeFontAs(FontFormat::Bdf, table, WritingThroughScript(*ScriptNamed(c.script)));
        ASSERT_TRUE(bdf.ok()) << bdf.error();
        FreeTypeFace face(bdf.value());
        ASSERT_NE(face.face(), nullptr);
        FT_Face ft = face.face();
        ASSERT_NE(ft->charmap, nullptr);
        EXPECT_EQ(ft->charmap->encoding, FT_ENCODING_UNICODE);
        ASSERT_EQ(FT_Select_Size(ft, 0), 0);
        // The lookup goes by character, the comparison by code: U+0416 must lead to the glyph at
        // 0xC6 under the Cyrillic script.
        ExpectSlotShows(ft, FT_Get_Char_Index(ft, FT_ULong(c.character)), table[c.code],
                        WrittenBaseline(table));
    }
}

// fontconfig takes our Unicode BDF as an installable font, under our family name.
TEST(FontConfig, AcceptsOurUnicodeBdf) {
    if (std::system("command -v fc-query >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "fc-query is not installed";
    const auto bdf = EncodeFontAs(FontFormat::Bdf, testing::EdgeCaseFont(),
                                  WritingThroughScript(WesternScript()));
    ASSERT_TRUE(bdf.ok()) << bdf.error();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("orvex-fc-" + std::to_string(::getpid()) + ".bdf");
    {
        // The stream's scope ends before fc-query runs, so the bytes are flushed and the file
        // closed by then.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bdf.value().data()),
                  std::streamsize(bdf.value().size()));
    }
    std::string output;
    // The single quotes keep the shell from taking the | in the format as a pipe.
    const std::string command =
        "fc-query --format='%{family}|%{fontformat}' '" + path.string() + "'";
    FILE* query = ::popen(command.c_str(), "r");
    ASSERT_NE(query, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, query)) output += buffer;
    const int status = ::pclose(query);
    std::filesystem::remove(path);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "Orvex|BDF");
}

}  // namespace
}  // namespace orvex
