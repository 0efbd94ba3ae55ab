#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontFormats.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"
#include "render/Scripts.h"

namespace orvex {

// A font file to take glyphs from: one of the table of formats (formats/FontFormats.h),
// placed at the codes it gives, or a font whose glyphs are labelled by characters, placed at
// the codes their characters have in a script.
struct GlyphSourceFormat {
    std::string_view name;   // on the command line: "psf"
    std::string_view title;  // in a list of formats: "PSF"
    std::string_view label;  // a file dialog's description: "Console fonts"
    // How the file's name ends, with the dot, in any case: ".psf.gz".
    std::span<const std::string_view> endings;
    std::optional<FontFormat> tableFormat;  // one of the table's formats
    // Otherwise, the reader of a font labelled by characters.
    Result<LabelledFont> (*readLabelled)(const std::filesystem::path& path,
                                         FontReadNotes* notes) = nullptr;
};

// The table's formats that are read, then the fonts labelled by characters.
std::span<const GlyphSourceFormat> GlyphSourceFormats();
// By name, in any case.
const GlyphSourceFormat* GlyphSourceFormatNamed(std::string_view name);
// By how the file's name ends, in any case; the longest ending wins.
const GlyphSourceFormat* GlyphSourceFormatOf(const std::filesystem::path& path);

// Reads the whole font from the file, or fails with nothing read. Glyphs labelled by
// characters land at their codes in `script`; glyphs labelled by codes at those codes.
Result<GlyphTable> ReadGlyphSource(const GlyphSourceFormat& format,
                                   const std::filesystem::path& path, const Script& script,
                                   FontReadNotes* notes = nullptr);

}  // namespace orvex
