#pragma once

#include <QImage>
#include <QRect>

#include "font/Glyph.h"

namespace orvex {

// A glyph at its own size and at twice it, side by side from the canvas's top-left corner,
// as the game shows it and a little larger: the editor's live view of the glyph being drawn,
// and its view of the reference glyph. What does not fit the canvas is cut off.
void PaintGlyphScales(QImage& canvas, const Glyph& glyph, QRgb background, QRgb ink);

// Paints only cell (x, y) of both pictures, as PaintGlyphScales does; gives the canvas pixels
// it covers, empty when none.
QRect PaintGlyphScalesCell(QImage& canvas, const Glyph& glyph, int x, int y, QRgb background,
                           QRgb ink);

}  // namespace orvex
