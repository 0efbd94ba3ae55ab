/*
 * Draws one glyph's ink on a surface's canvas and then requests a repaint; an empty glyph causes
 * neither.
 */
#include "ui/main/DrawGlyph.h"

#include "render/GlyphInk.h"
#include "ui/common/DrawingSurface.h"

namespace orvex {

void DrawGlyph(DrawingSurface& surface, int originX, int originY, const Glyph& glyph) {
    if (glyph.IsEmpty()) return;
    PlotGlyphInk(surface.Canvas(), originX, originY, glyph, surface.ForeColor().rgb());
    surface.update();
}

}  // namespace orvex
