#include "ui/editor/EditGridPainter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/editor/EditGrid.h"

namespace orvex {

namespace {

constexpr QRgb Opaque(QRgb rgb) {
    return 0xFF000000u | rgb;
}

// One scanline through the inside of cell row `row`: background, the ink of that row's cells
// and the vertical grid lines. Each of the seven scanlines of the row is a copy of it, so a
// large glyph costs little more than filling the canvas once.
void MakeCellRowLine(std::vector<QRgb>& line, const Glyph& glyph, int row, QRgb background) {
    const int width = int(line.size());
    std::fill(line.begin(), line.end(), background);
    if (row < glyph.Height) {
        const int columns = std::min<int>(glyph.Width, (width + kEditCellSize - 1) / kEditCellSize);
        for (int x = 0; x < columns; ++x) {
            if (!glyph.Pixels.IsInk(x, row)) continue;
            const int from = x * kEditCellSize + 1;
            const int to = std::min(from + kEditCellSize - 1, width);
            std::fill(line.begin() + from, line.begin() + to, Opaque(kEditInkColor));
        }
    }
    if (glyph.Width < 0) return;
    const int lastLine = std::min<int>(glyph.Width, (width - 1) / kEditCellSize);
    for (int i = 0; i <= lastLine; ++i)
        line[std::size_t(i) * kEditCellSize] = Opaque(kEditGridLineColor);
}

}  // namespace

void PaintEditGrid(QImage& canvas, const Glyph& glyph, QRgb background) {
    const int width = canvas.width();
    const int height = canvas.height();
    if (canvas.isNull() || width <= 0 || height <= 0) return;
    Q_ASSERT(canvas.depth() == 32);

    std::vector<QRgb> cellLine(static_cast<std::size_t>(width));
    const std::size_t lineBytes = std::size_t(width) * sizeof(QRgb);
    for (int row = 0; row * kEditCellSize < height; ++row) {
        MakeCellRowLine(cellLine, glyph, row, Opaque(background));
        const int top = row * kEditCellSize;
        const int bottom = std::min(top + kEditCellSize, height);
        for (int y = top; y < bottom; ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            const bool gridLine = y == top && glyph.Height >= 0 && row <= glyph.Height;
            if (gridLine)
                std::fill(pixels, pixels + width, Opaque(kEditGridLineColor));
            else
                std::memcpy(pixels, cellLine.data(), lineBytes);
        }
    }
}

}  // namespace orvex
