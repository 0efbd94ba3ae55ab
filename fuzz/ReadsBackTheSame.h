#pragma once

// The promise every reader of a font from elsewhere keeps: a file is refused with a message,
// or it reads into a font that the font file can hold, that writes back in the same format
// and reads again to the same glyphs and the same bytes.
#include "FuzzSupport.h"
#include "font/FontFile.h"
#include "formats/LabelledGlyphs.h"

namespace orvex::fuzzing {

template <class Decode, class Encode>
void CheckReadsBackTheSame(const Result<GlyphTable>& read, Decode decode, Encode encode) {
    if (!read.ok()) {
        ORVEX_PROMISE(!read.error().empty());
        return;
    }
    const GlyphTable& table = read.value();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        ORVEX_PROMISE(glyph.IsEmpty() || (glyph.Pixels.Columns() >= glyph.Width &&
                                          glyph.Pixels.Rows() >= glyph.Height));
    }
    ORVEX_PROMISE(CheckFontFits(table).ok());
    // The writer is a function of the table alone, so a file that reads back to the same
    // table also writes again to the same bytes.
    auto written = encode(table);
    ORVEX_PROMISE(written.ok());
    auto again = decode(written.value());
    ORVEX_PROMISE(again.ok() && again.value() == table);
}

// A script for the readers and writers of Unicode labels, without the code pages: ASCII as
// itself, 0xC0 to 0xFF as U+0410 to U+044F, the codes between without a character.
inline std::optional<char32_t> FuzzCharacterOf(int code) {
    if (code < 0x80) return char32_t(code);
    if (code >= 0xC0) return char32_t(0x410 + code - 0xC0);
    return std::nullopt;
}

inline UnicodeCodes FuzzScript() {
    return {[](char32_t c) -> std::optional<int> {
                if (c < 0x80) return int(c);
                if (c >= 0x410 && c < 0x450) return int(c - 0x410 + 0xC0);
                return std::nullopt;
            },
            "the fuzz script"};
}

}  // namespace orvex::fuzzing
