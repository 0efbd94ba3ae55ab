#include "ui/editor/GlyphScales.h"

#include <algorithm>

#include "ops/InkRows.h"

namespace orvex {

namespace {

constexpr int kMargin = 2;
constexpr int kGap = 6;

// The left edge of the picture at a scale: the one at its own size (scale 1), or the one at
// twice it (scale 2), which stands right of the first.
int PictureLeft(const Glyph& glyph, int scale) {
    return scale == 1 ? kMargin : kMargin + std::max<int>(glyph.Width, 0) + kGap;
}

// The canvas pixels of cell (x, y) at a scale.
QRect CellPixels(const Glyph& glyph, int x, int y, int scale) {
    return QRect(PictureLeft(glyph, scale) + x * scale, kMargin + y * scale, scale, scale);
}

}  // namespace

void PaintGlyphScales(QImage& canvas, const Glyph& glyph, QRgb background, QRgb ink) {
    canvas.fill(QColor(background));
    if (canvas.isNull() || glyph.IsEmpty()) return;
    Q_ASSERT(canvas.depth() == 32);
    // Only the canvas's pixels are visited, however large the glyph.
    uchar* bits = canvas.bits();
    for (int scale : {1, 2}) {
        const int left = PictureLeft(glyph, scale);
        const int right = std::min(canvas.width(), left + scale * glyph.Width);
        const int bottom = std::min(canvas.height(), kMargin + scale * glyph.Height);
        for (int py = kMargin; py < bottom; ++py) {
            auto* line = reinterpret_cast<QRgb*>(bits + std::ptrdiff_t(py) * canvas.bytesPerLine());
            const int y = (py - kMargin) / scale;
            for (int px = left; px < right; ++px)
                if (glyph.Pixels.IsInk((px - left) / scale, y)) line[px] = 0xFF000000u | ink;
        }
    }
}

QRect PaintGlyphScalesCell(QImage& canvas, const Glyph& glyph, int x, int y, QRgb background,
                           QRgb ink) {
    if (x < 0 || y < 0 || x >= glyph.Width || y >= glyph.Height) return {};
    QRect covered;
    const QRgb color = 0xFF000000u | (InkAt(glyph, x, y) ? ink : background);
    for (int scale : {1, 2}) {
        const QRect pixels = CellPixels(glyph, x, y, scale) & canvas.rect();
        for (int py = pixels.top(); py <= pixels.bottom(); ++py)
            std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(py)) + pixels.left(),
                        pixels.width(), color);
        covered |= pixels;
    }
    return covered;
}

}  // namespace orvex
