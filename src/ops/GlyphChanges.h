#pragma once

#include <vector>

#include "font/GlyphTable.h"

namespace orvex {

// The outcome of an operation on some glyphs: the new glyph of each code it chose, for the
// caller to put into its table in one step (and to take back in one, in the window).
struct GlyphChange {
    unsigned char code = 0;
    Glyph glyph;
    bool operator==(const GlyphChange&) const = default;
};
using GlyphChanges = std::vector<GlyphChange>;

inline void ApplyChanges(GlyphTable& table, const GlyphChanges& changes) {
    for (const GlyphChange& change : changes) table[change.code] = change.glyph;
}

}  // namespace orvex
