#pragma once

// How the operations on glyphs are made: one step per chosen glyph, all or nothing.

#include <utility>

#include "base/Result.h"
#include "font/FontFile.h"
#include "ops/CodeSet.h"
#include "ops/GlyphChanges.h"
#include "ops/InkRows.h"

namespace orvex {

// The new glyphs of the chosen codes, in ascending order: make(glyph, code) gives each one
// as a Result<Glyph>. A glyph that fails, or that the font file cannot hold, ends the whole
// operation with its failure, so a caller never sees part of a result.
template <class Make>
Result<GlyphChanges> EachGlyph(const GlyphTable& table, const CodeSet& codes, Make make) {
    GlyphChanges changes;
    changes.reserve(std::size_t(codes.Count()));
    for (unsigned char code : codes.Codes()) {
        Result<Glyph> glyph = make(table[code], code);
        if (!glyph) return glyph.failure();
        if (Status fits = CheckGlyphFits(glyph.value(), code); !fits) return fits.failure();
        changes.push_back({code, std::move(glyph).value()});
    }
    return changes;
}

// A new glyph of the given box whose cell (x, y) is ink where inkAt(x, y) says so. The box is
// checked first, so that a size the font file cannot hold fails before any grid is made.
template <class InkAt>
Result<Glyph> Drawn(const GlyphBox& box, int code, InkAt inkAt) {
    if (Status fits = CheckBoxFits(box, code); !fits) return fits.failure();
    Glyph glyph{PixelGrid(box.width, box.height), std::int16_t(box.width), std::int16_t(box.height),
                std::int16_t(box.screenX), std::int16_t(box.screenY)};
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (inkAt(x, y)) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

inline GlyphBox BoxOf(const Glyph& glyph) {
    return {glyph.Width, glyph.Height, glyph.ScreenX, glyph.ScreenY};
}

}  // namespace orvex
