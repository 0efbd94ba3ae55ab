#pragma once

#include <array>

#include "font/Glyph.h"

namespace orvex {

// The font: one Glyph for each character code 0 to 255. The index is checked on every
// access; an index outside 0 to 255 stops the program instead of touching other memory.
class GlyphTable {
public:
    static constexpr int kGlyphCount = 256;

    static bool IsCode(int code) { return code >= 0 && code < kGlyphCount; }

    Glyph& operator[](int code) { return glyphs_[Checked(code)]; }
    const Glyph& operator[](int code) const { return glyphs_[Checked(code)]; }

    // The blank font: every glyph 0 x 0 at (0, 0) with a single transparent cell.
    void MakeBlank();

    bool operator==(const GlyphTable&) const = default;

private:
    // Inline, as every access passes through it; only the stop is out of line.
    static std::size_t Checked(int code) {
        if (!IsCode(code)) StopOutside(code);
        return std::size_t(code);
    }
    [[noreturn]] static void StopOutside(int code);
    std::array<Glyph, kGlyphCount> glyphs_;
};

}  // namespace orvex
