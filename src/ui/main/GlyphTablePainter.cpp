/*
 * Lays out and paints the table of all glyphs, each in a cell with its hexadecimal code above it.
 * GlyphTableLayout derives one box size from the whole table, so every glyph sits on a common
 * origin and cells can be repainted singly. The two paint functions work in table coordinates and
 * subtract canvasOrigin, so a canvas may show just a part of the table. Pixels are written
 * directly as 32-bit values, and a QPainter is used only for the labels and the current cell's
 * mark.
 */
#include "ui/main/GlyphTablePainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <climits>

namespace orvex {

namespace {

constexpr int kPadding = 2;  // blank pixels left and right of a cell's label and glyph
constexpr int kBoxStep = 8;
// These colours have no alpha bits, which suits an image format that ignores alpha; the canvas
// must store 32 bits per pixel.
constexpr QRgb kBackground = 0xFFFFFFu;
constexpr QRgb kChosenBackground = 0xCCE0FFu;
constexpr QRgb kInk = 0x000000u;
constexpr QRgb kGridLine = 0xD0D0D0u;
constexpr QRgb kLabelText = 0x6A6A6Au;
constexpr QRgb kCurrentMark = 0x1E5AC8u;

int FloorDiv(int a, int b) {
    // Plain division rounds towards zero, which would put pixels just left of the origin in column
    // 0. Here -5 by 4 gives -((5 + 3) / 4) = -2. The divisor must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void Fill(QImage& image, QRect area, QRgb colour) {
    // Clipping first makes the raw writes below stay in the image; an area wholly outside becomes
    // empty and the loop does not run.
    area &= image.rect();
    uchar* const pixels = image.bits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels + image.bytesPerLine() * y);
        std::fill(line + area.left(), line + area.right() + 1, colour);
    }
}

// The glyph's ink, each pixel `scale` x `scale` pixels of the image with the glyph's top-left
// pixel at `origin`, cut off at `clip`. Only the rows and columns that land inside are read,
// a word of the grid at a time, and each run of ink is filled at once.
void PlotInk(QImage& image, QPoint origin, const Glyph& glyph, int scale, QRect clip) {
    clip &= image.rect();
    if (glyph.IsEmpty() || clip.isEmpty()) return;
    const PixelGrid& grid = glyph.Pixels;
    const int columns = std::min<int>(glyph.Width, grid.Columns());
    const int rows = std::min<int>(glyph.Height, grid.Rows());
    // Converts the clip's edges back to glyph rows: with the clip's top at 10, the origin at 4 and
    // scale 4, the first row is 6 / 4 = 1, which is partly visible. The end values are exclusive,
    // hence the + 1.
    const int firstRow = std::max(0, FloorDiv(clip.top() - origin.y(), scale));
    const int endRow = std::min(rows, FloorDiv(clip.bottom() - origin.y(), scale) + 1);
    const int firstColumn = std::max(0, FloorDiv(clip.left() - origin.x(), scale));
    const int endColumn = std::min(columns, FloorDiv(clip.right() - origin.x(), scale) + 1);
    if (firstColumn >= endColumn) return;
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint64_t* words = grid.RowWords(y);
        const int top = std::max(origin.y() + y * scale, clip.top());
        const int bottom = std::min(origin.y() + (y + 1) * scale - 1, clip.bottom());
        for (int word = firstColumn / 64; word * 64 < endColumn; ++word) {
            std::uint64_t bits = words[word];
            // Bit 0 is a word's leftmost column. With firstColumn 70, word 1 loses its bits 0 to
            // 5. The shift stays below 64 because the loop starts at the word holding firstColumn.
            if (word * 64 < firstColumn) bits &= ~0ull << (firstColumn - word * 64);
            // Drops the columns from endColumn on: for 70, word 1 keeps bits 0 to 5. A full word
            // is left out of this, as shifting by 64 is undefined.
            if (endColumn - word * 64 < 64) bits &= (1ull << (endColumn - word * 64)) - 1;
            while (bits != 0) {
                // For bits 110110 the first run starts at 1 with length 2; clearing it leaves
                // 110000, whose run starts at 4. A run reaching bit 63 clears the word without a
                // shift by 64. Ink that crosses into the next word is filled as two adjoining
                // pieces.
                const int start = std::countr_zero(bits);
                const int length = std::countr_one(bits >> start);
                bits &= length + start >= 64 ? 0 : ~0ull << (start + length);
                const int x = word * 64 + start;
                const int left = std::max(origin.x() + x * scale, clip.left());
                const int right = std::min(origin.x() + (x + length) * scale - 1, clip.right());
                for (int py = top; py <= bottom; ++py) {
                    auto* line = reinterpret_cast<QRgb*>(pixels + stride * py);
                    std::fill(line + left, line + right + 1, kInk);
                }
            }
        }
    }
}

}  // namespace

GlyphTableLabels::GlyphTableLabels(const QFont& font) : font_(font) {
    const QFontMetrics metrics(font_);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        // Two upper-case hexadecimal digits, so code 10 reads 0A. The labels are added in code
        // order, and size_ grows to fit the largest.
        const QString label = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        size_ = size_.expandedTo(QSize(metrics.horizontalAdvance(label), metrics.height()));
        QStaticText& text = texts_.emplace_back(label);
        text.setTextFormat(Qt::PlainText);
        // Prepared with the same font that PaintGlyphTableCells sets on its painter, so the text
        // layout is done once here and not at each paint.
        text.prepare(QTransform(), font_);
    }
}

GlyphTableLayout::GlyphTableLayout(const GlyphTable& table, int scale, QSize label)
    : scale_(std::max(scale, 1)), label_(label) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        // Empty glyphs have no ink and must not stretch the common box.
        if (glyph.IsEmpty()) continue;
        left = std::min<int>(left, glyph.ScreenX);
        top = std::min<int>(top, glyph.ScreenY);
        right = std::max(right, glyph.ScreenX + glyph.Width);
        bottom = std::max(bottom, glyph.ScreenY + glyph.Height);
    }
    // A table with only empty glyphs never touched the limits; zeros keep the subtractions below
    // from overflowing.
    if (left == INT_MAX) left = top = right = bottom = 0;
    lineCorner_ = QPoint(left, top);
    // The box grows in steps of kBoxStep pixels, so that a transform that widens the glyphs by
    // a column or two leaves the grid as it was and only its cells are drawn again.
    const auto extent = [&](int pixels) {
        // Rounds up to a multiple of 8: 9 pixels at scale 2 are 18, which becomes 24. Where the
        // clamp to kMostBox makes the box smaller than the glyphs, painting cuts them at its edge.
        const int stepped = (pixels * scale_ + kBoxStep - 1) / kBoxStep * kBoxStep;
        return std::clamp(stepped, kLeastBox * scale_, kMostBox);
    };
    box_ = QSize(extent(right - left), extent(bottom - top));
    // The leading 1 is the grid line at the cell's left or top. A box 24 wide with a label 14 wide
    // gives 1 + 2 + 24 + 2 = 29.
    pitch_ = QSize(1 + kPadding + std::max(box_.width(), label_.width()) + kPadding,
                   1 + label_.height() + box_.height() + kPadding);
}

QSize GlyphTableLayout::Size() const {
    // kColumns serves as the number of rows too. The extra pixel is the closing line at the right
    // and bottom.
    return QSize(kColumns * pitch_.width() + 1, kColumns * pitch_.height() + 1);
}

QRect GlyphTableLayout::Cell(int code) const {
    const int column = code % kColumns;
    const int row = code / kColumns;
    // Leaves out the grid lines: with a pitch of 29, column 2 has its line at 58 and its cell from
    // 59 to 86, just before the line at 87.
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
    // Gives the spot where screen position (0, 0) falls, which may lie outside the box. With the
    // corner at (-1, 2), scale 2 and the box at (10, 20) it is (12, 16), so a glyph placed at (-1,
    // 2) lands exactly on the box's corner.
    return Box(code).topLeft() - lineCorner_ * scale_;
}

std::optional<int> GlyphTableLayout::CodeAt(QPoint point) const {
    // Tested before dividing, as a small negative coordinate would round to column or row 0. A
    // point on a grid line counts to the cell right of or below it.
    if (point.x() < 0 || point.y() < 0) return std::nullopt;
    const int column = point.x() / pitch_.width();
    const int row = point.y() / pitch_.height();
    if (column >= kColumns || row >= kColumns) return std::nullopt;
    return row * kColumns + column;
}

void PaintGlyphTableLines(QImage& canvas, QPoint canvasOrigin, const GlyphTableLayout& layout) {
    const QSize size = layout.Size();
    const QSize pitch = layout.Pitch();
    for (int i = 0; i <= GlyphTableLayout::kColumns; ++i) {
        Fill(canvas, QRect(i * pitch.width(), 0, 1, size.height()).translated(-canvasOrigin),
             kGridLine);
        Fill(canvas, QRect(0, i * pitch.height(), size.width(), 1).translated(-canvasOrigin),
             kGridLine);
    }
}

// Repaints just the given codes. When the choice or the current cell moves, `codes` must hold the
// old cells as well as the new ones, or the old highlighting stays.
void PaintGlyphTableCells(QImage& canvas, QPoint canvasOrigin, const GlyphTable& table,
                          const GlyphTableLayout& layout, const GlyphTableLook& look,
                          const GlyphTableLabels& labels, const CodeSet& codes) {
    const QRect shown(canvasOrigin, canvas.size());
    std::vector<int> drawn;
    for (unsigned char code : codes.Codes()) {
        const QRect cell = layout.Cell(code);
        if (!cell.intersects(shown)) continue;
        drawn.push_back(code);
        // Filling the whole cell also erases its former label, ink and mark, so this comes before
        // anything is drawn in it.
        Fill(canvas, cell.translated(-canvasOrigin),
             look.chosen.Contains(code) ? kChosenBackground : kBackground);
        const Glyph& glyph = table[code];
        const QPoint placed = QPoint(glyph.ScreenX, glyph.ScreenY) * layout.Scale();
        PlotInk(canvas, layout.GlyphOrigin(code) + placed - canvasOrigin, glyph, layout.Scale(),
                layout.Box(code).translated(-canvasOrigin));
    }
    // All direct pixel writes are finished by now, so one painter can be opened for every label
    // together.
    if (drawn.empty()) return;
    QPainter painter(&canvas);
    painter.translate(-canvasOrigin);
    painter.setFont(labels.Font());
    painter.setPen(QColor(kLabelText));
    for (int code : drawn) painter.drawStaticText(layout.Label(code).topLeft(), labels.Of(code));
    // The mark is drawn last, over the contents, and only if its cell was repainted in this call.
    if (std::find(drawn.begin(), drawn.end(), look.current) != drawn.end()) {
        painter.setPen(QColor(kCurrentMark));
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the given width and height; the
        // adjustment keeps the mark off the grid lines, which a cell's repaint would not restore.
        painter.drawRect(layout.Cell(look.current).adjusted(0, 0, -1, -1));
    }
}

}  // namespace orvex
