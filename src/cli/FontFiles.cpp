#include "cli/FontFiles.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "base/SaveFile.h"
#include "cli/Tool.h"
#include "formats/FontFormats.h"

namespace orvex::tool {

namespace {

bool Serves(FontFormat format, FormatUse use) {
    return use == FormatUse::Read ? IsRead(format) : IsWritten(format);
}

// The format named on the command line, else the one of the file's extension.
FontFormat FormatFor(const std::filesystem::path& path, const std::string& given, FormatUse use) {
    const char* option = use == FormatUse::Read ? "--from" : "--to";
    const std::optional<FontFormat> format =
        given.empty() ? FontFormatOf(path) : FontFormatNamed(given);
    if (!format && !given.empty())
        throw UsageError("unknown font format \"" + given + "\" (choose " + FontFormatList(use) +
                         ")");
    if (!format)
        throw UsageError(path.string() +
                         ": cannot tell the font format from the name; give it with " + option +
                         " (" + FontFormatList(use) + ")");
    if (!Serves(*format, use))
        throw UsageError(path.string() + ": fonts are not " +
                         (use == FormatUse::Read ? "read" : "written") + " as " +
                         std::string(FontFormatInfo(*format).title) +
                         "; give another format with " + option + " (" + FontFormatList(use) + ")");
    return *format;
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

std::string FontFormatList(FormatUse use) {
    std::string list;
    for (const FontFormatEntry& entry : FontFormats())
        if (Serves(entry.format, use)) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading) {
    const FontFormat format = FormatFor(path, reading.format, FormatUse::Read);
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
    Result<std::vector<std::uint8_t>> bytes =
        EncodeFontAs(FormatFor(path, format, FormatUse::Write), table);
    if (!bytes) return bytes.failure();
    return SaveBytes(path, bytes.value());
}

}  // namespace orvex::tool
