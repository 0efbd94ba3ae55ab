/*
 * Collects glyphs through Add and has Build write them out as one complete font image. Build lets
 * one private method make each table in memory, then writes a contents list with their sizes and
 * offsets, then the tables themselves. Metrics, bitmap offsets and encoding indices all follow the
 * order in which glyphs were added, so a glyph's position is its number throughout. Build changes
 * nothing, so it can be called again with another layout.
 */
#pragma once

// Small PCF fonts for tests and fuzz seeds, built byte by byte in any of the format's layouts,
// as X11's compiler writes them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/Bytes.h"

namespace orvex::testing {

// Nothing checks the rows against the box: a reader takes the height from ascent + descent and the
// width from right - left, so the rows have to agree with both.
struct PcfGlyph {
    int encoding;  // the code in the font's character set
    int left, right, advance, ascent, descent;
    std::vector<std::string> rows;  // '#' is ink, one string a row of right - left columns
};

struct PcfLayout {
    bool msbFirstBytes = true;
    bool msbFirstBits = true;
    int padBytes = 4;  // 1, 2, 4 or 8
    int unitBytes = 1;
    bool compressedMetrics = true;
};

class PcfBuilder {
public:
    PcfBuilder(std::string registry, std::string encoding, int ascent)
        : registry_(std::move(registry)), encoding_(std::move(encoding)), ascent_(ascent) {}
    PcfBuilder& Add(PcfGlyph glyph) {
        glyphs_.push_back(std::move(glyph));
        return *this;
    }
    Bytes Build(const PcfLayout& layout = {}) const {
        const std::uint32_t format = (layout.msbFirstBytes ? 4u : 0u) |
                                     (layout.msbFirstBits ? 8u : 0u) | Log2(layout.padBytes) |
                                     Log2(layout.unitBytes) << 4;
        std::vector<std::pair<std::uint32_t, Bytes>> tables = {{1, Properties(format)},
                                                               {2, Accelerators(format)},
                                                               {4, Metrics(format, layout)},
                                                               {8, Bitmaps(format, layout)},
                                                               {32, Encodings(format)}};
        Bytes out = {1, 'f', 'c', 'p'};
        Le(out, std::uint32_t(tables.size()));
        // Offsets count from the start of the file, past an 8-byte head and 16 bytes for each
        // entry: five tables put the first at 88.
        std::uint32_t offset = std::uint32_t(8 + 16 * tables.size());
        for (const auto& [type, bytes] : tables) {
            Le(out, type);
            // The compressed flag belongs to the metrics alone and has to match the format word
            // that Metrics puts at the start of its table.
            Le(out, format | (type == 4 && layout.compressedMetrics ? 0x100u : 0u));
            Le(out, std::uint32_t(bytes.size()));
            Le(out, offset);
            offset += std::uint32_t(bytes.size());
        }
        for (const auto& [type, bytes] : tables) out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    }

private:
    static std::uint32_t Log2(int n) {
        std::uint32_t log = 0;
        while ((1 << log) < n) ++log;
        return log;
    }
    // Little-endian whatever the layout, for the contents list and the format word opening each
    // table: a reader needs that word before it can know the order of the rest.
    static void Le(Bytes& out, std::uint32_t value, int size = 4) {
        for (int i = 0; i < size; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
    }
    // Follows the format's byte order: 0x0102 in two bytes becomes 01 02 with flag 4 set, else 02
    // 01. Negative values keep their low two's complement bytes.
    static void Put(Bytes& out, std::uint32_t format, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            out.push_back(std::uint8_t(value >> (8 * ((format & 4) ? size - 1 - i : i))));
    }
    Bytes Properties(std::uint32_t format) const {
        Bytes out;
        Le(out, format);
        Put(out, format, 3, 4);
        const std::string strings = std::string("CHARSET_REGISTRY") + '\0' + registry_ + '\0' +
                                    "CHARSET_ENCODING" + '\0' + encoding_ + '\0' + "FONT_ASCENT" +
                                    '\0';
        // Positions in the string block, where a zero byte ends each string. With an eight-letter
        // registry and a one-letter encoding, the encoding's name starts at 26, its value at 43
        // and FONT_ASCENT at 45.
        const std::uint32_t registryAt = 17, encodingName = std::uint32_t(18 + registry_.size());
        const std::uint32_t encodingAt = encodingName + 17;
        const std::uint32_t ascentName = std::uint32_t(encodingAt + encoding_.size() + 1);
        for (auto [name, isString, value] :
             {std::tuple{0u, 1, registryAt}, std::tuple{encodingName, 1, encodingAt},
              std::tuple{ascentName, 0, std::uint32_t(ascent_)}}) {
            Put(out, format, name, 4);
            out.push_back(std::uint8_t(isString));
            Put(out, format, value, 4);
        }
        out.push_back(0);  // padding of three properties to four bytes
        Put(out, format, std::uint32_t(strings.size()), 4);
        out.insert(out.end(), strings.begin(), strings.end());
        return out;
    }
    Bytes Accelerators(std::uint32_t format) const {
        Bytes out;
        Le(out, format);
        out.insert(out.end(), 8, 0);
        Put(out, format, std::uint32_t(ascent_), 4);
        Put(out, format, 0, 4);        // descent
        Put(out, format, 0, 4);        // overlap
        out.insert(out.end(), 24, 0);  // the bounds
        return out;
    }
    Bytes Metrics(std::uint32_t format, const PcfLayout& layout) const {
        Bytes out;
        Le(out, format | (layout.compressedMetrics ? 0x100u : 0u));
        if (layout.compressedMetrics) {
            Put(out, format, std::uint32_t(glyphs_.size()), 2);
            // Each value takes one byte biased by 0x80, so it has to lie in -128..127: -1 becomes
            // 0x7F.
            for (const PcfGlyph& g : glyphs_)
                for (int v : {g.left, g.right, g.advance, g.ascent, g.descent})
                    out.push_back(std::uint8_t(v + 0x80));
        } else {
            Put(out, format, std::uint32_t(glyphs_.size()), 4);
            for (const PcfGlyph& g : glyphs_) {
                for (int v : {g.left, g.right, g.advance, g.ascent, g.descent})
                    Put(out, format, std::uint32_t(v), 2);
                Put(out, format, 0, 2);
            }
        }
        return out;
    }
    Bytes Bitmaps(std::uint32_t format, const PcfLayout& layout) const {
        Bytes data;
        std::vector<std::uint32_t> offsets;
        for (const PcfGlyph& g : glyphs_) {
            offsets.push_back(std::uint32_t(data.size()));
            const std::size_t rowBytes = (std::size_t(g.right - g.left) + 7) / 8;
            const std::size_t pad = std::size_t(layout.padBytes),
                              unit = std::size_t(layout.unitBytes);
            // Rounds up to the padding: nine columns need two bytes, which a padding of four makes
            // four.
            const std::size_t stride = (rowBytes + pad - 1) / pad * pad;
            for (const std::string& row : g.rows) {
                Bytes bytes(stride, 0);
                for (std::size_t x = 0; x < row.size(); ++x)
                    if (row[x] == '#')
                        bytes[x / 8] |=
                            std::uint8_t(layout.msbFirstBits ? 0x80 >> (x % 8) : 1 << (x % 8));
                // The pixels above run byte by byte from the left; where bit and byte order
                // disagree, each unit is stored reversed, so units of two turn A B C D into B A D
                // C.
                if (unit > 1 && layout.msbFirstBits != layout.msbFirstBytes)
                    for (std::size_t at = 0; at + unit <= stride; at += unit)
                        std::reverse(bytes.begin() + std::ptrdiff_t(at),
                                     bytes.begin() + std::ptrdiff_t(at + unit));
                data.insert(data.end(), bytes.begin(), bytes.end());
            }
        }
        Bytes out;
        Le(out, format);
        Put(out, format, std::uint32_t(glyphs_.size()), 4);
        for (std::uint32_t offset : offsets) Put(out, format, offset, 4);
        // The format has a size slot for each padding of 1, 2, 4 and 8; all get the same size, so
        // the slot for the layout's own padding holds the real length.
        for (int i = 0; i < 4; ++i) Put(out, format, std::uint32_t(data.size()), 4);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    Bytes Encodings(std::uint32_t format) const {
        int low = 0xFFFF, high = 0;
        for (const PcfGlyph& g : glyphs_)
            low = std::min(low, g.encoding), high = std::max(high, g.encoding);
        // The table covers whole rows of 256 codes: codes 0x41 and 0x141 give rows 0 to 1 and 512
        // entries.
        const int firstRow = low >> 8, lastRow = high >> 8;
        Bytes out;
        Le(out, format);
        for (int v : {0, 255, firstRow, lastRow, 0}) Put(out, format, std::uint32_t(v), 2);
        for (int code = firstRow << 8; code <= (lastRow << 8 | 255); ++code) {
            // 0xFFFF marks a code without a glyph. The scan runs to the end, so of two glyphs with
            // the same code the later one wins.
            std::uint32_t index = 0xFFFF;
            for (std::size_t i = 0; i < glyphs_.size(); ++i)
                if (glyphs_[i].encoding == code) index = std::uint32_t(i);
            Put(out, format, index, 2);
        }
        return out;
    }

    std::string registry_, encoding_;
    int ascent_;
    std::vector<PcfGlyph> glyphs_;
};

}  // namespace orvex::testing
