#include "formats/FontFormats.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ByteSource.h"
#include "base/SaveFile.h"
#include "font/FontFile.h"
#include "formats/BdfFont.h"
#include "formats/PngSheet.h"
#include "formats/YaffFont.h"

namespace orvex {

namespace {

constexpr std::array<std::pair<FontFormat, std::string_view>, 4> kNames{{
    {FontFormat::Ldc, "ldc"},
    {FontFormat::Bdf, "bdf"},
    {FontFormat::Yaff, "yaff"},
    {FontFormat::PngSheet, "png"},
}};

// Font files in these formats are small; a larger file is refused before it is read.
constexpr std::uintmax_t kLargestFile = 64u << 20;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lowered;
}

// The whole file, opened as the font file reader opens one: a folder, a pipe or a device is
// refused rather than waited on, and the messages leave naming the file to the caller.
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    using Bytes = std::vector<std::uint8_t>;
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    if (std::uintmax_t(source->Size()) > kLargestFile)
        return Result<Bytes>::Fail("it is larger than any font file (64 MiB)");
    Bytes bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<Bytes>::Fail("the file could not be read to its end");
    return bytes;
}

}  // namespace

std::optional<FontFormat> FontFormatNamed(std::string_view name) {
    const std::string lowered = Lowered(name);
    for (const auto& [format, formatName] : kNames)
        if (lowered == formatName) return format;
    return std::nullopt;
}

std::optional<FontFormat> FontFormatOf(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension.size() < 2) return std::nullopt;
    return FontFormatNamed(std::string_view(extension).substr(1));
}

std::string_view FontFormatName(FontFormat format) {
    for (const auto& [known, name] : kNames)
        if (known == format) return name;
    return "ldc";
}

Result<GlyphTable> DecodeFontAs(FontFormat format, std::span<const std::uint8_t> bytes,
                                const FontReadOptions& options, FontReadNotes* notes) {
    if (notes) *notes = {};
    switch (format) {
        case FontFormat::Ldc:
            return DecodeFont(bytes);
        case FontFormat::Bdf:
            return DecodeBdf(bytes, notes);
        case FontFormat::Yaff:
            return DecodeYaff(bytes, notes);
        case FontFormat::PngSheet:
            return DecodePngSheet(bytes, options.cellWidth, options.cellHeight, notes);
    }
    return Result<GlyphTable>::Fail("unknown font format");
}

Result<std::vector<std::uint8_t>> EncodeFontAs(FontFormat format, const GlyphTable& table) {
    switch (format) {
        case FontFormat::Ldc:
            return EncodeFont(table);
        case FontFormat::Bdf:
            return EncodeBdf(table);
        case FontFormat::Yaff:
            return EncodeYaff(table);
        case FontFormat::PngSheet:
            return EncodePngSheet(table);
    }
    return Result<std::vector<std::uint8_t>>::Fail("unknown font format");
}

Result<GlyphTable> ReadFontFileAs(FontFormat format, const std::filesystem::path& path,
                                  const FontReadOptions& options, FontReadNotes* notes) {
    if (format == FontFormat::Ldc) {
        if (notes) *notes = {};
        return LoadFontFile(path);
    }
    Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) return bytes.failure();
    return DecodeFontAs(format, bytes.value(), options, notes);
}

Status WriteFontFileAs(FontFormat format, const std::filesystem::path& path,
                       const GlyphTable& table) {
    Result<std::vector<std::uint8_t>> bytes = EncodeFontAs(format, table);
    if (!bytes) return bytes.failure();
    return SaveBytes(path, bytes.value());
}

}  // namespace orvex
