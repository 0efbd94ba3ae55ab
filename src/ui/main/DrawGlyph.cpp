#include "ui/main/DrawGlyph.h"

#include <algorithm>

#include "ui/common/DrawingSurface.h"

namespace orvex {

void DrawGlyph(DrawingSurface& surface, int originX, int originY, const Glyph& glyph) {
    if (glyph.IsEmpty()) return;
    QImage& canvas = surface.Canvas();
    const QRgb ink = surface.ForeColor().rgb();
    // Only the cells that land on the canvas are visited; the rest would be cut off anyway.
    const int firstX = std::max(0, -originX);
    const int lastX = std::min<int>(glyph.Width, canvas.width() - originX);
    const int firstY = std::max(0, -originY);
    const int lastY = std::min<int>(glyph.Height, canvas.height() - originY);
    for (int y = firstY; y < lastY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(originY + y));
        for (int x = firstX; x < lastX; ++x)
            if (glyph.Pixels.IsInk(x, y)) line[originX + x] = ink;
    }
    surface.update();
}

}  // namespace orvex
