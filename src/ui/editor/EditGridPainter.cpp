#include "ui/editor/EditGridPainter.h"

#include <algorithm>
#include <cstring>

#include "ops/InkRows.h"

namespace orvex {

namespace {

constexpr QRgb Opaque(QRgb rgb) {
    return 0xFF000000u | rgb;
}

// What one paint needs besides the glyph: the look, and the selection's outline cut to the
// glyph's cells, where it is drawn.
struct Painting {
    const Glyph& glyph;
    const EditGridLook& look;
    QRect outline;
};

// Fills the pixels from..to-1 of the scanline that starts at canvas column left, cut to it.
void FillSpan(std::vector<QRgb>& line, int left, int from, int to, QRgb color) {
    const int right = left + int(line.size());
    from = std::max(from, left);
    to = std::min(to, right);
    if (from < to) std::fill(line.begin() + (from - left), line.begin() + (to - left), color);
}

void SetPixel(std::vector<QRgb>& line, int left, int x, QRgb color) {
    if (x >= left && x < left + int(line.size())) line[std::size_t(x - left)] = color;
}

// One scanline through the inside of cell row `row`, for the canvas columns from `left` on
// (line[0] is column left): background, the ink, reference or selection of that row's
// cells, the vertical grid lines and the selection's sides. Each of the inside's scanlines is a
// copy of it, so a large glyph costs little more than filling the canvas once.
void MakeCellRowLine(std::vector<QRgb>& line, int left, const Painting& p, int row) {
    const int zoom = p.look.zoom;
    const int right = left + int(line.size());  // one past the last column
    std::fill(line.begin(), line.end(), Opaque(p.look.background));
    const Glyph& glyph = p.glyph;
    if (row < glyph.Height) {
        const int columns = std::min<int>(glyph.Width, (right + zoom - 1) / zoom);
        const Glyph* reference = p.look.reference;
        const QPoint offset = p.look.referenceOffset;
        const QRect& outline = p.outline;
        const bool selectedRow = row >= outline.top() && row <= outline.bottom();
        for (int x = left / zoom; x < columns; ++x) {
            QRgb color;
            if (glyph.Pixels.IsInk(x, row))
                color = kEditInkColor;
            else if (reference && InkAt(*reference, x - offset.x(), row - offset.y()))
                color = kEditReferenceColor;
            else if (selectedRow && x >= outline.left() && x <= outline.right())
                color = kEditSelectedCellColor;
            else
                continue;
            FillSpan(line, left, x * zoom + 1, x * zoom + zoom, Opaque(color));
        }
    }
    if (glyph.Width >= 0) {
        const int lastLine = std::min<int>(glyph.Width, (right - 1) / zoom);
        for (int i = (left + zoom - 1) / zoom; i <= lastLine; ++i)
            line[std::size_t(i * zoom - left)] = Opaque(kEditGridLineColor);
    }
    const QRect& outline = p.outline;
    if (!outline.isEmpty() && row >= outline.top() && row <= outline.bottom()) {
        SetPixel(line, left, outline.left() * zoom, Opaque(kEditSelectionColor));
        SetPixel(line, left, (outline.right() + 1) * zoom, Opaque(kEditSelectionColor));
    }
}

// The scanline of the horizontal grid line above cell row `row`, 0 to Height: grey, or a
// guide's colour, with the selection's top or bottom edge, or its sides, over it.
void MakeGridLine(std::vector<QRgb>& line, int left, const Painting& p, int row) {
    QRgb color = kEditGridLineColor;
    for (const EditGuide& guide : p.look.guides)
        if (guide.gridLine == row) color = guide.color;
    std::fill(line.begin(), line.end(), Opaque(color));
    const QRect& outline = p.outline;
    const int zoom = p.look.zoom;
    if (outline.isEmpty() || row < outline.top() || row > outline.bottom() + 1) return;
    if (row == outline.top() || row == outline.bottom() + 1) {
        FillSpan(line, left, outline.left() * zoom, (outline.right() + 1) * zoom + 1,
                 Opaque(kEditSelectionColor));
    } else {
        SetPixel(line, left, outline.left() * zoom, Opaque(kEditSelectionColor));
        SetPixel(line, left, (outline.right() + 1) * zoom, Opaque(kEditSelectionColor));
    }
}

}  // namespace

void PaintEditGrid(QImage& canvas, const Glyph& glyph, const EditGridLook& look) {
    PaintEditGridArea(canvas, glyph, look, canvas.rect());
}

void PaintEditGrid(QImage& canvas, const Glyph& glyph, QRgb background) {
    EditGridLook look;
    look.background = background;
    PaintEditGrid(canvas, glyph, look);
}

void PaintEditGridArea(QImage& canvas, const Glyph& glyph, QRgb background, const QRect& area) {
    EditGridLook look;
    look.background = background;
    PaintEditGridArea(canvas, glyph, look, area);
}

void PaintEditGridArea(QImage& canvas, const Glyph& glyph, const EditGridLook& look,
                       const QRect& area) {
    const QRect painted = area & canvas.rect();
    if (canvas.isNull() || painted.isEmpty() || look.zoom < 1) return;
    Q_ASSERT(canvas.depth() == 32);

    const Painting p{glyph, look,
                     look.selection & QRect(0, 0, std::max<int>(glyph.Width, 0),
                                            std::max<int>(glyph.Height, 0))};
    const int zoom = look.zoom;
    const int left = painted.left();
    std::vector<QRgb> cellLine(static_cast<std::size_t>(painted.width()));
    std::vector<QRgb> gridLine(cellLine.size());
    const std::size_t lineBytes = cellLine.size() * sizeof(QRgb);
    for (int row = painted.top() / zoom; row * zoom <= painted.bottom(); ++row) {
        MakeCellRowLine(cellLine, left, p, row);
        const int lineY = row * zoom;
        const bool hasGridLine = glyph.Height >= 0 && row <= glyph.Height;
        if (hasGridLine && lineY >= painted.top()) MakeGridLine(gridLine, left, p, row);
        const int top = std::max(lineY, painted.top());
        const int bottom = std::min(lineY + zoom, painted.bottom() + 1);
        for (int y = top; y < bottom; ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(canvas.scanLine(y)) + left;
            const bool onGridLine = y == lineY && hasGridLine;
            std::memcpy(pixels, onGridLine ? gridLine.data() : cellLine.data(), lineBytes);
        }
    }
}

QRect EditCellSquare(int x, int y, int zoom) {
    return QRect(x * zoom, y * zoom, zoom, zoom);
}

QRect EditCellsArea(const QRect& cells, int zoom) {
    if (cells.isEmpty()) return {};
    return QRect(cells.left() * zoom, cells.top() * zoom, cells.width() * zoom + 1,
                 cells.height() * zoom + 1);
}

}  // namespace orvex
