#pragma once

#include <cstdint>

#include "font/PixelGrid.h"

namespace orvex {

// The game sets its lines of text this many pixels apart, each glyph hanging ScreenY rows
// below the top of its line.
constexpr int kLineHeight = 38;

// One character of the font. A value type: copying a Glyph copies its whole grid.
// The grid covers at least the cells 0..Width-1 x 0..Height-1 whenever both are positive.
struct Glyph {
    PixelGrid Pixels;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t ScreenX = 0;  // added to the pen position before the glyph is set in a line
    std::int16_t ScreenY = 0;  // rows between the top of the line and the glyph's top

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const Glyph&) const = default;
};

}  // namespace orvex
