#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/SaveFile.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// The bitmap font description that game engines read: a ".fnt" file (lines of text, XML or
// binary; BmFontDescription.h) and its glyphs in PNG pages beside it. We write the text form
// with white glyphs on transparency (the glyph in the alpha channel, the colours set to one),
// every code as a char line with its box, on a line 38 high whose base is the row the
// font's letters stand on (WrittenBaseline): x/y the box on its page, xoffset = ScreenX,
// yoffset = ScreenY, xadvance = ScreenX + Width. Such a file reads back to the same glyphs,
// as do those written with the base at the line's bottom before.

struct BmFontFiles {
    std::vector<std::uint8_t> description;         // the .fnt
    std::vector<std::vector<std::uint8_t>> pages;  // page N's PNG
    std::vector<int> codesLeftOut;                 // codes with no character of their own
};

// The file name of page N, as the description names it.
using PageNamer = std::function<std::string(int page)>;

// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits). The
// glyphs go on as few pages as hold them, each at most 2048 pixels a side. With characterOf,
// codes without a character, or whose character an earlier code took, are left out and
// listed.
Result<BmFontFiles> EncodeBmFont(const GlyphTable& table, const std::string& face,
                                 const PageNamer& pageFile,
                                 const CharacterOfCode& characterOf = {});

// The bytes of a page the description names, or why they cannot be had.
using PageReader = std::function<Result<std::vector<std::uint8_t>>(const std::string& file)>;

// Reads a description in any of its forms and its pages. A char's id labels its glyph: a
// character when the info says unicode=1, else a code. The base is the baseline the file
// states, which placing the glyphs hands on in notes; not so a base and a line height both
// of 38, where our files put the base before, whatever the letters stood on: there the ink
// tells the baseline. The common line's channel fields say where the glyph is: a pixel is
// ink where every channel said to hold the glyph is bright (a page without an alpha channel
// gives its grey level for alpha, as 8-bit pages hold the one channel that varies); where no
// channel is said to, by the PNG sheet's rule, dark and opaque. A font whose glyphs' images
// hold no ink although something is drawn in them is refused with the likely cause, as are
// pages packed into colour channels (packed=1); images with nothing drawn (all one fully
// transparent pixel, as the writer leaves glyphs without ink) are blank glyphs.
Result<LabelledFont> DecodeBmFontGlyphs(std::span<const std::uint8_t> description,
                                        const PageReader& readPage, FontReadNotes* notes = nullptr);

// Writes the description and its pages through SaveFile, so that every state on the disk,
// also after a crash at any point, holds a description and the pages it names: the pages
// go under names the former description does not use ("font_0.png" and "font_0b.png" in
// turn), the description goes into place after them, and the former pages of ours go only
// after that. A failure leaves the former files as they were.
Status WriteBmFontFiles(const std::filesystem::path& description, const GlyphTable& table,
                        const CharacterOfCode& characterOf = {},
                        std::vector<int>* codesLeftOut = nullptr, SaveNotes* notes = nullptr);
// Reads a description and the pages it names in its own folder. A page named by an
// absolute path or one that climbs out of the folder ("..") is refused.
Result<LabelledFont> ReadBmFontGlyphs(const std::filesystem::path& description,
                                      FontReadNotes* notes = nullptr);

// The files a read of the description takes: itself and the pages it names.
std::vector<std::filesystem::path> BmFontFilesRead(const std::filesystem::path& description);
// The files a write to the description may replace or remove: itself and every page of
// ours beside it ("font_N.png", "font_Nb.png").
std::vector<std::filesystem::path> BmFontFilesWritten(const std::filesystem::path& description);

}  // namespace orvex
