#pragma once

#include <QImage>

#include "font/Glyph.h"

namespace orvex {

// Sets the pixels under the glyph's ink cells to `ink`, with its top-left cell at (originX,
// originY); transparent cells are left alone and cells off the image are cut off. The image is
// one of 32 bits a pixel (RGB32 or ARGB32).
void PlotGlyphInk(QImage& image, int originX, int originY, const Glyph& glyph, QRgb ink);

}  // namespace orvex
