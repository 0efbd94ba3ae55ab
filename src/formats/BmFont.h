#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/SaveFile.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// The text form of the bitmap font description that game engines read: a ".fnt" file of
// "info", "common", "page", "chars" and "char" lines, and its glyphs in PNG pages beside it.
// We write one page of white glyphs on transparency (the glyph in the alpha channel, the
// colours set to one), every code as a char line with its box, on a line 38 high whose base
// is our baseline: x/y the box on the page, xoffset = ScreenX, yoffset = ScreenY, xadvance
// = ScreenX + Width. Such a file reads back to the same glyphs.

struct BmFontFiles {
    std::vector<std::uint8_t> description;  // the .fnt
    std::vector<std::uint8_t> page;         // its one page, a PNG
    std::vector<int> codesLeftOut;          // codes with no character of their own
};

// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits). With
// characterOf, codes without a character, or whose character an earlier code took, are left
// out and listed.
Result<BmFontFiles> EncodeBmFont(const GlyphTable& table, const std::string& face,
                                 const std::string& pageFile,
                                 const CharacterOfCode& characterOf = {});

// The bytes of a page the description names, or why they cannot be had.
using PageReader = std::function<Result<std::vector<std::uint8_t>>(const std::string& file)>;

// Reads a text description and its pages. A char's id labels its glyph: a character when
// the info line says unicode=1, else a code. A page pixel is ink by the PNG sheet's rule,
// dark and opaque; where the common line says the glyph is in the alpha channel of a page
// that has one, its opacity alone decides. Binary and XML descriptions are refused.
Result<LabelledFont> DecodeBmFontGlyphs(std::span<const std::uint8_t> description,
                                        const PageReader& readPage, FontReadNotes* notes = nullptr);
// The same, placed at codes: ids as codes, or Unicode ids U+0000 to U+00FF as codes.
Result<GlyphTable> DecodeBmFont(std::span<const std::uint8_t> description,
                                const PageReader& readPage, FontReadNotes* notes = nullptr);

// The page file beside a description: "font.fnt" has "font_0.png".
std::string BmFontPageFile(const std::filesystem::path& description);

// Writes the description and its page through SaveFile; each goes into place only when both
// are complete and on the disk, so a failure leaves the former files as they were.
Status WriteBmFontFiles(const std::filesystem::path& description, const GlyphTable& table,
                        const CharacterOfCode& characterOf = {},
                        std::vector<int>* codesLeftOut = nullptr, SaveNotes* notes = nullptr);
// Reads a description and the pages it names in its own folder. A page named by an
// absolute path or one that climbs out of the folder ("..") is refused.
Result<LabelledFont> ReadBmFontGlyphs(const std::filesystem::path& description,
                                      FontReadNotes* notes = nullptr);
Result<GlyphTable> ReadBmFontFile(const std::filesystem::path& description,
                                  FontReadNotes* notes = nullptr);

}  // namespace orvex
