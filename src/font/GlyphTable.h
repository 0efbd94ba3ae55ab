#pragma once

#include <cstddef>
#include <vector>

#include "font/Glyph.h"

namespace orvex {

// The font: one Glyph for each character code 0 to 255. The index is checked on every
// access; an index outside 0 to 255 stops the program instead of touching other memory, as
// does any access to a table whose glyphs were moved to another.
//
// The glyphs live on the heap: a table is handed up from reader to caller by moving it, and
// held by value it would weigh 12 KiB in every frame of the way.
class GlyphTable {
public:
    static constexpr int kGlyphCount = 256;

    GlyphTable() : glyphs_(kGlyphCount) {}

    static bool IsCode(int code) { return code >= 0 && code < kGlyphCount; }

    Glyph& operator[](int code) { return glyphs_[Checked(code)]; }
    const Glyph& operator[](int code) const { return glyphs_[Checked(code)]; }

    // The blank font: every glyph 0 x 0 at (0, 0) with a single transparent cell.
    void MakeBlank();

    bool operator==(const GlyphTable&) const = default;

private:
    // Inline, as every access passes through it; only the stop is out of line.
    std::size_t Checked(int code) const {
        if (!IsCode(code) || glyphs_.size() != kGlyphCount) StopOnBadAccess(code);
        return std::size_t(code);
    }
    [[noreturn]] void StopOnBadAccess(int code) const;
    std::vector<Glyph> glyphs_;
};

}  // namespace orvex
