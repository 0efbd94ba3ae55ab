#pragma once

// The promise every reader of a font from elsewhere keeps: a file is refused with a message,
// or it reads into a font that the font file can hold, that writes back in the same format
// and reads again to the same glyphs and the same bytes.
#include "FuzzSupport.h"
#include "font/FontFile.h"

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
    auto written = encode(table);
    ORVEX_PROMISE(written.ok());
    auto again = decode(written.value());
    ORVEX_PROMISE(again.ok() && again.value() == table);
    auto rewritten = encode(again.value());
    ORVEX_PROMISE(rewritten.ok() && rewritten.value() == written.value());
}

}  // namespace orvex::fuzzing
