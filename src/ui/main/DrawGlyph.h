#pragma once

#include "font/Glyph.h"

namespace orvex {

class DrawingSurface;

// Plots the glyph's ink pixels with its top-left cell at the origin, in the surface's
// foreground colour; transparent cells are left alone. ScreenX and ScreenY are not applied.
void DrawGlyph(DrawingSurface& surface, int originX, int originY, const Glyph& glyph);

}  // namespace orvex
