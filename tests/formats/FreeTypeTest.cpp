// A BDF we write, opened by FreeType: every glyph shows the same pixels, placed where the
// game places them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"

namespace orvex {
namespace {

class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::vector<std::uint8_t>& bytes) {
        if (FT_Init_FreeType(&library_) != 0) return;
        FT_New_Memory_Face(library_, bytes.data(), FT_Long(bytes.size()), 0, &face_);
    }
    ~FreeTypeFace() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void ExpectFreeTypeSeesTheSame(const GlyphTable& table) {
    const auto bdf = EncodeFontAs(FontFormat::Bdf, table);
    ASSERT_TRUE(bdf.ok()) << bdf.error();
    FreeTypeFace face(bdf.value());
    ASSERT_NE(face.face(), nullptr);
    FT_Face ft = face.face();
    ASSERT_EQ(ft->num_fixed_sizes, 1);
    ASSERT_EQ(FT_Select_Size(ft, 0), 0);
    ASSERT_GE(ft->num_charmaps, 1);
    ASSERT_EQ(FT_Set_Charmap(ft, ft->charmaps[0]), 0);
    EXPECT_EQ(ft->size->metrics.ascender >> 6, kLineHeight);

    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Glyph& glyph = table[code];
        const FT_UInt index = FT_Get_Char_Index(ft, FT_ULong(code));
        ASSERT_NE(index, 0u);
        ASSERT_EQ(FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const FT_GlyphSlot slot = ft->glyph;
        EXPECT_EQ(slot->advance.x >> 6, glyph.ScreenX + glyph.Width);
        if (glyph.IsEmpty()) continue;
        const FT_Bitmap& bitmap = slot->bitmap;
        ASSERT_EQ(int(bitmap.width), glyph.Width);
        ASSERT_EQ(int(bitmap.rows), glyph.Height);
        EXPECT_EQ(slot->bitmap_left, glyph.ScreenX);
        EXPECT_EQ(slot->bitmap_top, kLineHeight - glyph.ScreenY);
        for (int y = 0; y < glyph.Height; ++y) {
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            for (int x = 0; x < glyph.Width; ++x)
                ASSERT_EQ((row[x / 8] >> (7 - x % 8) & 1) != 0, glyph.Pixels.IsInk(x, y))
                    << "at " << x << ", " << y;
        }
    }
}

TEST(FreeType, OpensOurBdfWithTheSameBitmaps) {
    for (const GlyphTable& font : {testing::EdgeCaseFont(), testing::DenseFont()})
        ExpectFreeTypeSeesTheSame(DecodeFont(EncodeFont(font).value()).value());
}

}  // namespace
}  // namespace orvex
