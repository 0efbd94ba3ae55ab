#include "cli/SampleImage.h"

#include <algorithm>

namespace orvex::tool {

QImage DrawSampleLine(const GlyphTable& table, const SampleLine& line, bool transparent) {
    QImage image(line.width, line.height, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    const QRgb ink = qRgb(0, 0, 0);
    for (const GlyphPlacement& placed : line.glyphs) {
        const Glyph& glyph = table[placed.code];
        if (glyph.IsEmpty()) continue;
        const int lastX = std::min<int>(glyph.Width, image.width() - placed.x);
        const int lastY = std::min<int>(glyph.Height, image.height() - placed.y);
        for (int y = std::max(0, -placed.y); y < lastY; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(placed.y + y));
            for (int x = std::max(0, -placed.x); x < lastX; ++x)
                if (glyph.Pixels.IsInk(x, y)) row[placed.x + x] = ink;
        }
    }
    return image;
}

}  // namespace orvex::tool
