#include "render/GlyphInk.h"

#include <algorithm>

namespace orvex {

void PlotGlyphInk(QImage& image, int originX, int originY, const Glyph& glyph, QRgb ink) {
    if (glyph.IsEmpty()) return;
    // Only the cells that land on the image are visited; the rest would be cut off anyway.
    const int firstX = std::max(0, -originX);
    const int lastX = std::min<int>(glyph.Width, image.width() - originX);
    const int firstY = std::max(0, -originY);
    const int lastY = std::min<int>(glyph.Height, image.height() - originY);
    for (int y = firstY; y < lastY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(originY + y));
        for (int x = firstX; x < lastX; ++x)
            if (glyph.Pixels.IsInk(x, y)) line[originX + x] = ink;
    }
}

}  // namespace orvex
