/*
 * Turns a drawn canvas into a glyph by treating every pixel that is not white as ink.
 * CaptureCanvasGlyph first finds the farthest ink to the right and below, then lets the placement
 * decide how many rows to cut off above, and last copies the cells. Canvas row 0 and column 0 lie
 * outside the glyph: its first cell is read from canvas pixel 1, 1.
 */
#include "ui/import/GlyphCapture.h"

#include <algorithm>

namespace orvex {

namespace {

// Leaves out the alpha byte, so white counts as blank whatever its alpha.
constexpr QRgb kColourBits = 0xFFFFFFu;
constexpr QRgb kWhite = 0xFFFFFFu;
constexpr int kBlankProfessionalHeight = 8;

// A canvas of 32-bit pixels, read a row at a time.
class CanvasInk {
public:
    explicit CanvasInk(const QImage& canvas)
        : canvas_(canvas.format() == QImage::Format_RGB32 ||
                          canvas.format() == QImage::Format_ARGB32
                      ? canvas
                      : canvas.convertToFormat(QImage::Format_RGB32)) {}

    int Width() const { return canvas_.width(); }
    int Height() const { return canvas_.height(); }
    const QRgb* Row(int y) const { return reinterpret_cast<const QRgb*>(canvas_.constScanLine(y)); }
    static bool IsInk(QRgb pixel) { return (pixel & kColourBits) != kWhite; }

private:
    QImage canvas_;
};

// The first row with ink in columns 1 to right, or -1 when there is none.
int FirstInkRow(const CanvasInk& ink, int right) {
    const int lastColumn = std::min(right, ink.Width() - 1);
    for (int y = 0; y < ink.Height(); ++y) {
        const QRgb* row = ink.Row(y);
        for (int x = 1; x <= lastColumn; ++x)
            if (CanvasInk::IsInk(row[x])) return y;
    }
    return -1;
}

}  // namespace

Glyph CaptureCanvasGlyph(const QImage& canvas, Placement placement) {
    const CanvasInk ink(canvas);

    // Starting at 1 gives even a blank canvas a glyph of at least one column.
    int right = 1;
    int bottom = 1;
    for (int y = 0; y < ink.Height(); ++y) {
        const QRgb* row = ink.Row(y);
        for (int x = 0; x < ink.Width(); ++x) {
            if (!CanvasInk::IsInk(row[x])) continue;
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }

    // Rows below row 1 that the professional placement cuts off above the glyph.
    int skipped = 0;
    int height = bottom;
    int screenY = 0;
    if (placement == Placement::Professional) {
        const int top = FirstInkRow(ink, right);
        // With ink from row 5 to row 12, 4 rows are skipped, ScreenY is 4 and the height is 8. The
        // value -1 marks a canvas without ink from column 1 on, which becomes a blank glyph 8 rows
        // high.
        skipped = top >= 1 ? top - 1 : top == 0 ? 0 : -1;
        screenY = skipped;
        height = bottom - skipped;
        if (skipped < 0) {
            skipped = 0;
            screenY = 0;
            bottom = kBlankProfessionalHeight;
            height = bottom;
        }
        // A single row of ink keeps the rows above it: ink only in row 5 gives height 5 and
        // ScreenY 0.
        if (height == 1) {
            screenY = 0;
            height = bottom;
            skipped = 0;
        }
    }

    Glyph glyph;
    glyph.Width = static_cast<std::int16_t>(right);
    glyph.Height = static_cast<std::int16_t>(height);
    glyph.ScreenX = 0;
    glyph.ScreenY = static_cast<std::int16_t>(screenY);
    glyph.Pixels = PixelGrid(right, height);
    for (int y = 0; y < height; ++y) {
        const int canvasY = y + skipped + 1;
        // The blank height of 8 can reach past a low canvas; the remaining rows stay as PixelGrid
        // made them.
        if (canvasY >= ink.Height()) break;
        const QRgb* row = ink.Row(canvasY);
        const int columns = std::min(right, ink.Width() - 1);
        for (int x = 0; x < columns; ++x)
            if (CanvasInk::IsInk(row[x + 1])) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return glyph;
}

}  // namespace orvex
