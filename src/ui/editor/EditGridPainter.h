#pragma once

#include <QImage>
#include <QRect>

#include "font/Glyph.h"

namespace orvex {

inline constexpr QRgb kEditGridLineColor = 0x909090;
inline constexpr QRgb kEditInkColor = 0x000000;

// Paints the whole editing canvas for glyph: the background, a black 7 x 7 square inside
// each ink cell within Width x Height, grey vertical lines at x = 8i for i = 0..Width across
// the canvas's full height and grey horizontal lines at y = 8j for j = 0..Height across its
// full width. Whatever the metrics, only pixels of the canvas are touched; a negative Width
// or Height has no columns or rows and so no lines in that direction.
void PaintEditGrid(QImage& canvas, const Glyph& glyph, QRgb background);

// Paints only the pixels of area (cut to the canvas), each exactly as PaintEditGrid paints it,
// so that a changed cell can be redrawn without the rest.
void PaintEditGridArea(QImage& canvas, const Glyph& glyph, QRgb background, const QRect& area);

// The 8 x 8 square of cell (x, y): its top and left grid lines and its inside.
QRect EditCellSquare(int x, int y);

}  // namespace orvex
