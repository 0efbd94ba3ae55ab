// Reads arbitrary bytes as a font file, as File > Open does. A refused file must be refused as
// malformed, with a reason; a file that reads must give the glyphs a plain reading of the
// format gives, and must write back and read again to the same glyphs.
#include <array>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "font/FontFile.h"

namespace {

using orvex::Glyph;
using orvex::GlyphTable;

// The format read the plain way, straight from the bytes: nullopt where anything the reader
// needs lies outside them or a row runs past its glyph's width, and for a file that is no
// font: every glyph empty and read from inside the block table (a file of zeros).
std::optional<GlyphTable> ReadPlainly(std::span<const std::uint8_t> file) {
    auto inside = [&](std::int64_t at, std::int64_t count) {
        return at >= 0 && at + count <= std::int64_t(file.size());
    };
    GlyphTable table;
    bool onlyTable = true;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (!inside(4 * code, 4)) return std::nullopt;
        const std::int32_t offset = std::int32_t(
            std::uint32_t(file[4 * code]) | std::uint32_t(file[4 * code + 1]) << 8 |
            std::uint32_t(file[4 * code + 2]) << 16 | std::uint32_t(file[4 * code + 3]) << 24);
        if (!inside(offset, 4)) return std::nullopt;
        Glyph& glyph = table[code];
        glyph.Width = file[offset];
        glyph.Height = file[offset + 1];
        glyph.ScreenX = file[offset + 2];
        glyph.ScreenY = file[offset + 3];
        glyph.Pixels = orvex::PixelGrid(glyph.Width, glyph.Height);
        std::int64_t at = std::int64_t(offset) + 4;
        for (int y = 0; y < glyph.Height; ++y) {
            if (!inside(at, 1)) return std::nullopt;
            const int runs = file[at++];
            if (!inside(at, runs)) return std::nullopt;
            int x = 0;
            for (int i = 0; i < runs; ++i) {
                const int length = file[at++];
                if (x + length > glyph.Width) return std::nullopt;
                for (int k = 0; k < length; ++k, ++x)
                    if (i % 2 == 1) glyph.Pixels.Set(x, y, orvex::PixelGrid::kInk);
            }
        }
        onlyTable = onlyTable && offset < 1028 && glyph.IsEmpty();
    }
    if (onlyTable) return std::nullopt;
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    auto read = orvex::DecodeFont(file);
    const std::optional<GlyphTable> plain = ReadPlainly(file);
    ORVEX_PROMISE(read.ok() == plain.has_value());
    if (!read.ok()) {
        ORVEX_PROMISE(read.kind() == orvex::ErrorKind::BadData);
        ORVEX_PROMISE(!read.error().empty());
        return 0;
    }
    const GlyphTable table = std::move(read).value();
    ORVEX_PROMISE(table == *plain);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        if (!glyph.IsEmpty())
            ORVEX_PROMISE(glyph.Pixels.Columns() >= glyph.Width &&
                          glyph.Pixels.Rows() >= glyph.Height);
    }

    auto written = orvex::EncodeFont(table);
    ORVEX_PROMISE(written.ok());
    auto again = orvex::DecodeFont(written.value());
    ORVEX_PROMISE(again.ok() && again.value() == table);
    return 0;
}
