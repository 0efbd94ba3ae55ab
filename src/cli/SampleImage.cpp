#include "cli/SampleImage.h"

#include "render/GlyphInk.h"

namespace orvex::tool {

QImage DrawSampleLine(const GlyphTable& table, const SampleLine& line, bool transparent) {
    QImage image(line.width, line.height, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    for (const GlyphPlacement& placed : line.glyphs)
        PlotGlyphInk(image, placed.x, placed.y, table[placed.code], qRgb(0, 0, 0));
    return image;
}

}  // namespace orvex::tool
