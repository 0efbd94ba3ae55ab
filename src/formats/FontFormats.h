#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"
#include "base/SaveFile.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"
#include "formats/PngSheet.h"

namespace orvex {

// The font formats the editor and the tool read and write. Everything that names, lists or
// chooses a format (the file dialogs' filters, the tool's --from and --to, the messages that
// list the formats, the choice by extension) is made from the table FontFormats().
//
// To add a format:
//   1. add its value to the enum FontFormat;
//   2. write its reader, its writer or both (a format may be only read or only written);
//   3. add one entry to the table in FontFormats.cpp, in the enum's order, with its name,
//      extensions, labels, reader and writer.
// Nothing else changes: the window, the tool and their messages take it from the table.
enum class FontFormat { Ldc, Bdf, Yaff, PngSheet, Psf, BmFont, Pcf, Hex };

// For PNG sheets from elsewhere: their layout and ink (PngSheetReading). For fonts labelled
// by Unicode: the code of each character in a script, named scriptTitle ("the Western
// script"); without one, U+0000 to U+00FF stand for the codes 0 to 255.
struct FontReadOptions {
    PngSheetReading sheet{};
    CodeOfCharacter codeOf{};
    std::string scriptTitle{};
};

// For the formats that can label glyphs by Unicode (BDF, yaff, BMFont): the character each
// code stands for in a script, to write it beside or in place of the code; none writes the
// codes alone. A format that leaves out the codes without a character of their own lists
// them in codesLeftOut, when given.
struct FontWriteOptions {
    CharacterOfCode characterOf{};
    std::vector<int>* codesLeftOut = nullptr;
};

// A reader takes the whole font from the source, or fails with nothing made; a writer makes
// the whole file's bytes, or fails with nothing encoded.
using FontReader = Result<GlyphTable> (*)(ByteSource& source, const FontReadOptions& options,
                                          FontReadNotes* notes);
using FontWriter = Result<std::vector<std::uint8_t>> (*)(const GlyphTable& table,
                                                         const FontWriteOptions& options);
// The same by path, for a format whose font spans several files (a description and its
// pages); a writer puts all of them in place or none.
using FontFileReader = Result<GlyphTable> (*)(const std::filesystem::path& path,
                                              const FontReadOptions& options, FontReadNotes* notes);
using FontFileWriter = Status (*)(const std::filesystem::path& path, const GlyphTable& table,
                                  const FontWriteOptions& options, SaveNotes* notes);
// The files on disk that a read of path takes, or that a write to path may replace or remove,
// path among them.
using FontFileList = std::vector<std::filesystem::path> (*)(const std::filesystem::path& path);

struct FontFormatEntry {
    FontFormat format;
    // On the command line, in any case: "bdf".
    std::string_view name;
    // In a list of formats, "BDF, yaff and PNG fonts": "BDF".
    std::string_view title;
    // A file dialog's description of the format's files: "BDF fonts".
    std::string_view label;
    // With the dot, in lower case (a file name matches in any case); the first one is the one
    // a new file is given.
    std::span<const std::string_view> extensions;
    FontReader read = nullptr;   // none: the format is never read
    FontWriter write = nullptr;  // none: the format is never written
    // In place of read and write, for a format of several files.
    FontFileReader readFile = nullptr;
    FontFileWriter writeFile = nullptr;
    // For a format of several files, which files a read and a write of a path touch; none:
    // the path alone.
    FontFileList filesRead = nullptr;
    FontFileList filesWritten = nullptr;
    // Its glyphs may be labelled by Unicode characters, which are written through a script
    // (FontWriteOptions) and read through one (FontReadOptions).
    bool unicodeLabels = false;
    // A format of other tools, offered by the window's Export and Import From File; the
    // game's own font file has the window's Open and Save instead.
    bool foreign = true;
};

// Every format, in the enum's order.
std::span<const FontFormatEntry> FontFormats();
const FontFormatEntry& FontFormatInfo(FontFormat format);

inline bool IsRead(FontFormat format) {
    return FontFormatInfo(format).read != nullptr || FontFormatInfo(format).readFile != nullptr;
}
inline bool IsWritten(FontFormat format) {
    return FontFormatInfo(format).write != nullptr || FontFormatInfo(format).writeFile != nullptr;
}

// By name ("bdf"), in any case.
std::optional<FontFormat> FontFormatNamed(std::string_view name);
// By the path's extension, in any case; one of two parts (".psf.gz") too, and any of a format
// read whole followed by ".gz" (".bdf.gz"), as gzip packs it.
std::optional<FontFormat> FontFormatOf(const std::filesystem::path& path);

// The files a read of path in the format takes, and those a write to path may replace or
// remove: path alone, or for a format of several files every one of them (a BMFont's pages),
// so that a command never writes over one of its inputs and the window asks before it
// replaces any of them.
std::vector<std::filesystem::path> FilesReadAs(FontFormat format,
                                               const std::filesystem::path& path);
std::vector<std::filesystem::path> FilesWrittenAs(FontFormat format,
                                                  const std::filesystem::path& path);

// Whether a file is taken for the game's archive rather than a font: its name ends in ".hqr",
// in any case.
bool IsArchiveName(const std::filesystem::path& path);

// Fail, with nothing read, for a format that is never read. Bytes packed with gzip are
// unpacked first, in every format read whole.
Result<GlyphTable> DecodeFontAs(FontFormat format, std::span<const std::uint8_t> bytes,
                                const FontReadOptions& options = {},
                                FontReadNotes* notes = nullptr);
// Fails, with nothing encoded, for a font the font file cannot hold (CheckFontFits), in
// every format alike, and for a format that is never written.
Result<std::vector<std::uint8_t>> EncodeFontAs(FontFormat format, const GlyphTable& table,
                                               const FontWriteOptions& options = {});

Result<GlyphTable> ReadFontFileAs(FontFormat format, const std::filesystem::path& path,
                                  const FontReadOptions& options = {},
                                  FontReadNotes* notes = nullptr);
// Writes to a new file beside path and puts it in path's place only when complete, so a
// refused or failed write leaves any former file as it was; a name that ends in ".gz" gets
// the bytes packed with gzip. After a write, notes gets what it
// could not keep of the former files (SaveNotes).
Status WriteFontFileAs(FontFormat format, const std::filesystem::path& path,
                       const GlyphTable& table, SaveNotes* notes = nullptr,
                       const FontWriteOptions& options = {});

}  // namespace orvex
