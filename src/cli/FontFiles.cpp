#include "cli/FontFiles.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/SaveFile.h"
#include "cli/Tool.h"
#include "formats/FontFormats.h"

namespace orvex::tool {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The format named on the command line, else the one of the file's extension.
FontFormat FormatFor(const std::filesystem::path& path, const std::string& given,
                     const char* option) {
    if (!given.empty()) {
        if (std::optional<FontFormat> format = FontFormatNamed(given)) return *format;
        throw UsageError("unknown font format \"" + given + "\" (choose " + FontFormatList() + ")");
    }
    if (std::optional<FontFormat> format = FontFormatOf(path)) return *format;
    throw UsageError(path.string() + ": cannot tell the font format from the name; give it with " +
                     option + " (" + FontFormatList() + ")");
}

// "8x12" as a cell size.
FontReadOptions CellOptions(const std::string& cell) {
    FontReadOptions options;
    if (cell.empty()) return options;
    int width = 0, height = 0;
    std::size_t used = 0;
    if (std::sscanf(cell.c_str(), "%dx%d%zn", &width, &height, &used) != 2 || used != cell.size() ||
        width < 1 || height < 1 || width > 4096 || height > 4096)
        throw UsageError("--cell: \"" + cell + "\" is no cell size such as 8x12");
    options.cellWidth = width;
    options.cellHeight = height;
    return options;
}

}  // namespace

void AddReadingOptions(CLI::App& app, FontReading& reading, const std::string& whose) {
    app.add_option("--from", reading.format, whose + " format, when its name does not tell")
        ->type_name("FORMAT");
    app.add_option("--cell", reading.cell, "the cell size WxH of an image sheet from elsewhere")
        ->type_name("WxH");
}

std::string FontFormatList() {
    std::string list;
    for (FontFormat format :
         {FontFormat::Ldc, FontFormat::Bdf, FontFormat::Yaff, FontFormat::PngSheet})
        list += (list.empty() ? "" : ", ") + std::string(FontFormatName(format));
    return list;
}

Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading) {
    const FontFormat format = FormatFor(path, reading.format, "--from");
    FontReadNotes notes;
    Result<GlyphTable> font = ReadFontFileAs(format, path, CellOptions(reading.cell), &notes);
    if (!font) return font;
    if (notes.skippedCodes > 0)
        Warn(path, std::to_string(notes.skippedCodes) +
                       " glyphs outside the codes 0 to 255 were left out");
    for (const std::string& adjustment : notes.adjustments) Warn(path, adjustment);
    return font;
}

Status WriteFont(const std::filesystem::path& path, const std::string& format,
                 const GlyphTable& table) {
    Result<std::vector<std::uint8_t>> bytes = EncodeFontAs(FormatFor(path, format, "--to"), table);
    if (!bytes) return bytes.failure();
    return SaveBytes(path, bytes.value());
}

bool IsArchiveName(const std::filesystem::path& path) {
    return Lowercase(path.extension().string()) == ".hqr";
}

}  // namespace orvex::tool
