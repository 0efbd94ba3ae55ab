#include "ui/editor/GlyphScales.h"

#include <QPainter>
#include <algorithm>

#include "ops/InkRows.h"

namespace orvex {

namespace {

constexpr int kMargin = 2;
constexpr int kGap = 6;

// The canvas pixels of cell (x, y) at a scale: in the picture at its own size (scale 1) or in
// the one at twice it (scale 2), which stands right of the first.
QRect CellPixels(const Glyph& glyph, int x, int y, int scale) {
    const int left = scale == 1 ? kMargin : kMargin + std::max<int>(glyph.Width, 0) + kGap;
    return QRect(left + x * scale, kMargin + y * scale, scale, scale);
}

}  // namespace

void PaintGlyphScales(QImage& canvas, const Glyph& glyph, QRgb background, QRgb ink) {
    canvas.fill(QColor(background));
    // Only the cells that reach the canvas are visited, however large the glyph.
    for (int scale : {1, 2}) {
        const QRect first = CellPixels(glyph, 0, 0, scale);
        const int columns = std::min<int>(glyph.Width, (canvas.width() - first.left()) / scale + 1);
        const int rows = std::min<int>(glyph.Height, (canvas.height() - first.top()) / scale + 1);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (InkAt(glyph, x, y)) {
                    const QRect pixels = CellPixels(glyph, x, y, scale) & canvas.rect();
                    for (int py = pixels.top(); py <= pixels.bottom(); ++py)
                        std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(py)) + pixels.left(),
                                    pixels.width(), 0xFF000000u | ink);
                }
    }
}

QRect PaintGlyphScalesCell(QImage& canvas, const Glyph& glyph, int x, int y, QRgb background,
                           QRgb ink) {
    if (x < 0 || y < 0 || x >= glyph.Width || y >= glyph.Height) return {};
    QRect covered;
    QPainter painter(&canvas);
    const QColor color(InkAt(glyph, x, y) ? ink : background);
    for (int scale : {1, 2}) {
        const QRect pixels = CellPixels(glyph, x, y, scale) & canvas.rect();
        if (pixels.isEmpty()) continue;
        painter.fillRect(pixels, color);
        covered |= pixels;
    }
    return covered;
}

}  // namespace orvex
