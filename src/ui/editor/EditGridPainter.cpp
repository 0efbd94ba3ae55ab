#include "ui/editor/EditGridPainter.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// A run of pixels of one scanline: `width` pixels from surface column `left` on.
struct Span {
    QRgb* pixels;
    int left;
    int width;

    // Sets the pixels from..to-1, cut to the span.
    void Fill(int from, int to, QRgb color) const {
        from = std::max(from, left);
        to = std::min(to, left + width);
        if (from < to) std::fill(pixels + (from - left), pixels + (to - left), color);
    }
    void Set(int x, QRgb color) const {
        if (x >= left && x < left + width) pixels[x - left] = color;
    }
};

// One scanline through the inside of cell row `row`: background, the ink, reference or
// selection of that row's cells, the vertical grid lines and the selection's sides. Each of
// the inside's scanlines is a copy of it, so a large glyph costs little more than filling
// the canvas once.
void MakeCellRowLine(const Span& line, const Painting& p, int row) {
    const int zoom = p.look.zoom;
    const int right = line.left + line.width;  // one past the last column
    std::fill(line.pixels, line.pixels + line.width, Opaque(p.look.background));
    const Glyph& glyph = p.glyph;
    const QRect& outline = p.outline;
    if (row < glyph.Height) {
        const int columns = std::min<int>(glyph.Width, (right + zoom - 1) / zoom);
        const Glyph* reference = p.look.reference;
        const QPoint offset = p.look.referenceOffset;
        const bool selectedRow = row >= outline.top() && row <= outline.bottom();
        for (int x = line.left / zoom; x < columns; ++x) {
            QRgb color;
            if (glyph.Pixels.IsInk(x, row))
                color = kEditInkColor;
            else if (reference && InkAt(*reference, x - offset.x(), row - offset.y()))
                color = kEditReferenceColor;
            else if (selectedRow && x >= outline.left() && x <= outline.right())
                color = kEditSelectedCellColor;
            else
                continue;
            line.Fill(x * zoom + 1, x * zoom + zoom, Opaque(color));
        }
    }
    if (glyph.Width >= 0) {
        const int lastLine = std::min<int>(glyph.Width, (right - 1) / zoom);
        for (int i = (line.left + zoom - 1) / zoom; i <= lastLine; ++i)
            line.pixels[i * zoom - line.left] = Opaque(kEditGridLineColor);
    }
    if (!outline.isEmpty() && row >= outline.top() && row <= outline.bottom()) {
        line.Set(outline.left() * zoom, Opaque(kEditSelectionColor));
        line.Set((outline.right() + 1) * zoom, Opaque(kEditSelectionColor));
    }
}

// The scanline of the horizontal grid line above cell row `row`, 0 to Height: grey, or a
// guide's colour, with the selection's top or bottom edge, or its sides, over it.
void MakeGridLine(const Span& line, const Painting& p, int row) {
    QRgb color = kEditGridLineColor;
    for (const EditGuide& guide : p.look.guides)
        if (guide.gridLine == row) color = guide.color;
    std::fill(line.pixels, line.pixels + line.width, Opaque(color));
    const QRect& outline = p.outline;
    const int zoom = p.look.zoom;
    if (outline.isEmpty() || row < outline.top() || row > outline.bottom() + 1) return;
    if (row == outline.top() || row == outline.bottom() + 1) {
        line.Fill(outline.left() * zoom, (outline.right() + 1) * zoom + 1,
                  Opaque(kEditSelectionColor));
    } else {
        line.Set(outline.left() * zoom, Opaque(kEditSelectionColor));
        line.Set((outline.right() + 1) * zoom, Opaque(kEditSelectionColor));
    }
}

}  // namespace

void PaintEditGrid(QImage& canvas, const Glyph& glyph, const EditGridLook& look) {
    PaintEditGridArea(canvas, glyph, look, QRect(look.canvasOrigin, canvas.size()));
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
    const QPoint origin = look.canvasOrigin;
    const QRect painted = area & QRect(origin, canvas.size());
    if (canvas.isNull() || painted.isEmpty() || look.zoom < 1) return;
    Q_ASSERT(canvas.depth() == 32);

    const Painting p{glyph, look,
                     look.selection & QRect(0, 0, std::max<int>(glyph.Width, 0),
                                            std::max<int>(glyph.Height, 0))};
    const int zoom = look.zoom;
    // The pixels of surface row y, from the painted area's left on.
    const auto row = [&](int y) {
        return Span{reinterpret_cast<QRgb*>(canvas.scanLine(y - origin.y())) +
                        (painted.left() - origin.x()),
                    painted.left(), painted.width()};
    };
    std::vector<QRgb> cellLine(static_cast<std::size_t>(painted.width()));
    const Span cellSpan{cellLine.data(), painted.left(), painted.width()};
    const std::size_t lineBytes = cellLine.size() * sizeof(QRgb);
    for (int cellRow = painted.top() / zoom; cellRow * zoom <= painted.bottom(); ++cellRow) {
        const int lineY = cellRow * zoom;
        int top = std::max(lineY, painted.top());
        const int bottom = std::min(lineY + zoom, painted.bottom() + 1);
        if (top == lineY && glyph.Height >= 0 && cellRow <= glyph.Height)
            MakeGridLine(row(top++), p, cellRow);
        if (top >= bottom) continue;
        MakeCellRowLine(cellSpan, p, cellRow);
        for (int y = top; y < bottom; ++y) std::memcpy(row(y).pixels, cellLine.data(), lineBytes);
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
