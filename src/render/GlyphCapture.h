#pragma once

#include <QImage>

#include "font/Glyph.h"

namespace orvex {

// How a captured glyph is placed vertically. Standard: every glyph starts at the canvas's
// row 1 with ScreenY 0, so glyphs keep their vertical relation through their blank top rows.
// Professional: the blank rows above the glyph are cut off and counted in ScreenY instead.
enum class Placement { Standard, Professional };

// Turns a character drawn at the canvas's top-left corner into a glyph. Any pixel other than
// pure white is ink. The glyph covers columns 1 to R and rows 1 (or, professionally, the first
// ink row) to B, R and B being the right-most and bottom-most ink (at least 1 each); column 0
// and row 0 never reach it. A professional glyph without ink is 8 blank rows high, and one that
// would be a single row high keeps the standard rows.
Glyph CaptureCanvasGlyph(const QImage& canvas, Placement placement);

}  // namespace orvex
