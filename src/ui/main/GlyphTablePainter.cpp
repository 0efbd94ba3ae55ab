#include "ui/main/GlyphTablePainter.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <climits>

namespace orvex {

namespace {

constexpr int kPadding = 2;  // blank pixels left and right of a cell's label and glyph
constexpr QRgb kBackground = 0xFFFFFFu;
constexpr QRgb kChosenBackground = 0xCCE0FFu;
constexpr QRgb kInk = 0x000000u;
constexpr QRgb kGridLine = 0xD0D0D0u;
constexpr QRgb kLabelText = 0x6A6A6Au;
constexpr QRgb kCurrentMark = 0x1E5AC8u;

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void Fill(QImage& image, QRect area, QRgb colour) {
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, colour);
    }
}

// The glyph's ink, each pixel `scale` x `scale` pixels of the image with the glyph's top-left
// pixel at `origin`, cut off at `clip`. Only the rows and columns that land inside are read,
// a word of the grid at a time.
void PlotInk(QImage& image, QPoint origin, const Glyph& glyph, int scale, QRect clip) {
    clip &= image.rect();
    if (glyph.IsEmpty() || clip.isEmpty()) return;
    const PixelGrid& grid = glyph.Pixels;
    const int columns = std::min<int>(glyph.Width, grid.Columns());
    const int rows = std::min<int>(glyph.Height, grid.Rows());
    const int firstRow = std::max(0, FloorDiv(clip.top() - origin.y(), scale));
    const int endRow = std::min(rows, FloorDiv(clip.bottom() - origin.y(), scale) + 1);
    const int firstColumn = std::max(0, FloorDiv(clip.left() - origin.x(), scale));
    const int endColumn = std::min(columns, FloorDiv(clip.right() - origin.x(), scale) + 1);
    if (firstColumn >= endColumn) return;
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint64_t* words = grid.RowWords(y);
        const int top = std::max(origin.y() + y * scale, clip.top());
        const int bottom = std::min(origin.y() + (y + 1) * scale - 1, clip.bottom());
        for (int word = firstColumn / 64; word * 64 < endColumn; ++word) {
            std::uint64_t bits = words[word];
            if (word * 64 < firstColumn) bits &= ~0ull << (firstColumn - word * 64);
            if (endColumn - word * 64 < 64) bits &= (1ull << (endColumn - word * 64)) - 1;
            while (bits != 0) {
                const int x = word * 64 + std::countr_zero(bits);
                bits &= bits - 1;
                const int left = std::max(origin.x() + x * scale, clip.left());
                const int right = std::min(origin.x() + (x + 1) * scale - 1, clip.right());
                for (int py = top; py <= bottom; ++py) {
                    auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
                    std::fill(line + left, line + right + 1, kInk);
                }
            }
        }
    }
}

}  // namespace

QString GlyphTableLabel(int code) {
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

GlyphTableLayout::GlyphTableLayout(const GlyphTable& table, int scale, QSize label)
    : scale_(std::max(scale, 1)), label_(label) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        if (glyph.IsEmpty()) continue;
        left = std::min<int>(left, glyph.ScreenX);
        top = std::min<int>(top, glyph.ScreenY);
        right = std::max(right, glyph.ScreenX + glyph.Width);
        bottom = std::max(bottom, glyph.ScreenY + glyph.Height);
    }
    if (left == INT_MAX) left = top = right = bottom = 0;
    lineCorner_ = QPoint(left, top);
    box_ = QSize(std::clamp((right - left) * scale_, kLeastBox * scale_, kMostBox),
                 std::clamp((bottom - top) * scale_, kLeastBox * scale_, kMostBox));
    pitch_ = QSize(1 + kPadding + std::max(box_.width(), label_.width()) + kPadding,
                   1 + label_.height() + box_.height() + kPadding);
}

QSize GlyphTableLayout::Size() const {
    return QSize(kColumns * pitch_.width() + 1, kColumns * pitch_.height() + 1);
}

QRect GlyphTableLayout::Cell(int code) const {
    const int column = code % kColumns;
    const int row = code / kColumns;
    return QRect(column * pitch_.width() + 1, row * pitch_.height() + 1, pitch_.width() - 1,
                 pitch_.height() - 1);
}

QRect GlyphTableLayout::Label(int code) const {
    return QRect(Cell(code).topLeft() + QPoint(kPadding, 0), label_);
}

QRect GlyphTableLayout::Box(int code) const {
    return QRect(Cell(code).topLeft() + QPoint(kPadding, label_.height()), box_);
}

QPoint GlyphTableLayout::GlyphOrigin(int code) const {
    return Box(code).topLeft() - lineCorner_ * scale_;
}

std::optional<int> GlyphTableLayout::CodeAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0) return std::nullopt;
    const int column = point.x() / pitch_.width();
    const int row = point.y() / pitch_.height();
    if (column >= kColumns || row >= kColumns) return std::nullopt;
    return row * kColumns + column;
}

void PaintGlyphTable(QImage& canvas, QPoint canvasOrigin, const GlyphTable& table,
                     const GlyphTableLayout& layout, const GlyphTableLook& look,
                     const QFont& labelFont, const CodeSet& codes) {
    const QRect shown(canvasOrigin, canvas.size());
    const auto onCanvas = [&](const QRect& area) { return area.translated(-canvasOrigin); };
    std::vector<int> drawn;
    for (unsigned char code : codes.Codes()) {
        const QRect cell = layout.Cell(code);
        if (!cell.intersects(shown)) continue;
        drawn.push_back(code);
        Fill(canvas, onCanvas(cell), look.chosen.Contains(code) ? kChosenBackground : kBackground);
        const Glyph& glyph = table[code];
        const QPoint placed = QPoint(glyph.ScreenX, glyph.ScreenY) * layout.Scale();
        PlotInk(canvas, layout.GlyphOrigin(code) + placed - canvasOrigin, glyph, layout.Scale(),
                onCanvas(layout.Box(code)));
    }
    if (codes == CodeSet::All()) {
        const QSize size = layout.Size();
        const QSize pitch = layout.Pitch();
        for (int i = 0; i <= GlyphTableLayout::kColumns; ++i) {
            Fill(canvas, onCanvas(QRect(i * pitch.width(), 0, 1, size.height())), kGridLine);
            Fill(canvas, onCanvas(QRect(0, i * pitch.height(), size.width(), 1)), kGridLine);
        }
    }
    if (drawn.empty()) return;
    QPainter painter(&canvas);
    painter.translate(-canvasOrigin);
    painter.setFont(labelFont);
    painter.setPen(QColor(kLabelText));
    for (int code : drawn)
        painter.drawText(layout.Label(code), Qt::AlignLeft | Qt::AlignTop, GlyphTableLabel(code));
    if (std::find(drawn.begin(), drawn.end(), look.current) != drawn.end()) {
        painter.setPen(QColor(kCurrentMark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout.Cell(look.current).adjusted(0, 0, -1, -1));
    }
}

}  // namespace orvex
