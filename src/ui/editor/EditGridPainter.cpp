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

// One scanline through the inside of cell row `row`, for the canvas columns from `left` on
// (line[0] is column left): background, the ink of that row's cells and the vertical grid
// lines. Each of the seven scanlines of the row is a copy of it, so a large glyph costs
// little more than filling the canvas once.
void MakeCellRowLine(std::vector<QRgb>& line, int left, const Glyph& glyph, int row,
                     QRgb background) {
    const int right = left + int(line.size());  // one past the last column
    std::fill(line.begin(), line.end(), background);
    if (row < glyph.Height) {
        const int columns = std::min<int>(glyph.Width, (right + kEditCellSize - 1) / kEditCellSize);
        for (int x = left / kEditCellSize; x < columns; ++x) {
            if (!glyph.Pixels.IsInk(x, row)) continue;
            const int from = std::max(x * kEditCellSize + 1, left);
            const int to = std::min(x * kEditCellSize + kEditCellSize, right);
            if (from < to)
                std::fill(line.begin() + (from - left), line.begin() + (to - left),
                          Opaque(kEditInkColor));
        }
    }
    if (glyph.Width < 0) return;
    const int lastLine = std::min<int>(glyph.Width, (right - 1) / kEditCellSize);
    for (int i = (left + kEditCellSize - 1) / kEditCellSize; i <= lastLine; ++i)
        line[std::size_t(i * kEditCellSize - left)] = Opaque(kEditGridLineColor);
}

}  // namespace

void PaintEditGrid(QImage& canvas, const Glyph& glyph, QRgb background) {
    PaintEditGridArea(canvas, glyph, background, canvas.rect());
}

void PaintEditGridArea(QImage& canvas, const Glyph& glyph, QRgb background, const QRect& area) {
    const QRect painted = area & canvas.rect();
    if (canvas.isNull() || painted.isEmpty()) return;
    Q_ASSERT(canvas.depth() == 32);

    const int left = painted.left();
    std::vector<QRgb> cellLine(static_cast<std::size_t>(painted.width()));
    const std::size_t lineBytes = cellLine.size() * sizeof(QRgb);
    for (int row = painted.top() / kEditCellSize; row * kEditCellSize <= painted.bottom(); ++row) {
        MakeCellRowLine(cellLine, left, glyph, row, Opaque(background));
        const int lineY = row * kEditCellSize;
        const int top = std::max(lineY, painted.top());
        const int bottom = std::min(lineY + kEditCellSize, painted.bottom() + 1);
        for (int y = top; y < bottom; ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(canvas.scanLine(y)) + left;
            const bool gridLine = y == lineY && glyph.Height >= 0 && row <= glyph.Height;
            if (gridLine)
                std::fill(pixels, pixels + cellLine.size(), Opaque(kEditGridLineColor));
            else
                std::memcpy(pixels, cellLine.data(), lineBytes);
        }
    }
}

QRect EditCellSquare(int x, int y) {
    return QRect(x * kEditCellSize, y * kEditCellSize, kEditCellSize, kEditCellSize);
}

}  // namespace orvex
