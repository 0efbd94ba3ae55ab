#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// The font formats the editor and the tool read and write, chosen by name or extension.
enum class FontFormat { Ldc, Bdf, Yaff, PngSheet };

// "ldc", "bdf", "yaff" or "png", in any case.
std::optional<FontFormat> FontFormatNamed(std::string_view name);
// By the path's extension, the same names with a dot.
std::optional<FontFormat> FontFormatOf(const std::filesystem::path& path);
std::string_view FontFormatName(FontFormat format);

// For PNG sheets from elsewhere: the cell size, 0 for the image's size divided by 16.
struct FontReadOptions {
    int cellWidth = 0;
    int cellHeight = 0;
};

Result<GlyphTable> DecodeFontAs(FontFormat format, std::span<const std::uint8_t> bytes,
                                const FontReadOptions& options = {},
                                FontReadNotes* notes = nullptr);
// Fails, with nothing encoded, for a font the font file cannot hold (CheckFontFits), in
// every format alike.
Result<std::vector<std::uint8_t>> EncodeFontAs(FontFormat format, const GlyphTable& table);

Result<GlyphTable> ReadFontFileAs(FontFormat format, const std::filesystem::path& path,
                                  const FontReadOptions& options = {},
                                  FontReadNotes* notes = nullptr);
// Writes to a new file beside path and puts it in path's place only when complete, so a
// refused or failed write leaves any former file as it was.
Status WriteFontFileAs(FontFormat format, const std::filesystem::path& path,
                       const GlyphTable& table);

}  // namespace orvex
