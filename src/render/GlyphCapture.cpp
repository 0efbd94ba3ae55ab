#include "render/GlyphCapture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvex {

namespace {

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
                      : canvas.convertToFormat(QImage::Format_RGB32)),
          bits_(canvas_.constBits()),
          stride_(canvas_.bytesPerLine()),
          width_(canvas_.width()),
          height_(canvas_.height()),
          opaque_(canvas_.format() == QImage::Format_RGB32) {
        if (opaque_) white_.assign(std::size_t(width_), kOpaqueWhite);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const QRgb* Row(int y) const {
        return reinterpret_cast<const QRgb*>(bits_ + std::ptrdiff_t(y) * stride_);
    }
    static bool IsInk(QRgb pixel) { return (pixel & kColourBits) != kWhite; }
    // Whether any of the pixels from..to-1 of a row is ink. Most rows of a canvas hold none,
    // so this is what a capture spends its time on: an opaque canvas's pixels are white only
    // as 0xFFFFFFFF, and the row is compared with a white one by the C library's vectorised
    // comparison; otherwise one AND over them all, which the compiler makes wide too.
    bool AnyInk(const QRgb* row, int from, int to) const {
        if (from >= to) return false;
        if (opaque_)
            return std::memcmp(row + from, white_.data(), std::size_t(to - from) * sizeof(QRgb));
        QRgb all = ~QRgb(0);
        for (int x = from; x < to; ++x) all &= row[x];
        return IsInk(all);
    }

private:
    static constexpr QRgb kOpaqueWhite = 0xFFFFFFFFu;
    QImage canvas_;
    const uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
    bool opaque_;  // RGB32, whose alpha is always 0xFF
    std::vector<QRgb> white_;
};

// The right-most ink column of a row beyond column `after`, or `after` when there is none.
int RightmostInkAfter(const CanvasInk& ink, const QRgb* row, int after) {
    const int width = ink.Width();
    if (!ink.AnyInk(row, after + 1, width)) return after;
    int x = width - 1;
    while (!CanvasInk::IsInk(row[x])) --x;
    return x;
}

// The first row with ink in columns 1 to right, or -1 when there is none.
int FirstInkRow(const CanvasInk& ink, int right) {
    const int lastColumn = std::min(right, ink.Width() - 1);
    const int height = ink.Height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = ink.Row(y);
        for (int x = 1; x <= lastColumn; ++x)
            if (CanvasInk::IsInk(row[x])) return y;
    }
    return -1;
}

}  // namespace

Glyph CaptureCanvasGlyph(const QImage& canvas, Placement placement) {
    const CanvasInk ink(canvas);

    // A row with any ink moves the bottom down to it, and ink right of the right-most found
    // so far moves the right edge.
    int right = 1;
    int bottom = 1;
    const int canvasWidth = ink.Width();
    const int canvasHeight = ink.Height();
    for (int y = 0; y < canvasHeight; ++y) {
        const QRgb* row = ink.Row(y);
        if (!ink.AnyInk(row, 0, canvasWidth)) continue;
        bottom = std::max(bottom, y);
        right = RightmostInkAfter(ink, row, right);
    }

    // Rows below row 1 that the professional placement cuts off above the glyph.
    int skipped = 0;
    int height = bottom;
    int screenY = 0;
    if (placement == Placement::Professional) {
        const int top = FirstInkRow(ink, right);
        skipped = top >= 1 ? top - 1 : top == 0 ? 0 : -1;
        screenY = skipped;
        height = bottom - skipped;
        if (skipped < 0) {
            skipped = 0;
            screenY = 0;
            bottom = kBlankProfessionalHeight;
            height = bottom;
        }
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
    const int columns = std::min(right, canvasWidth - 1);
    for (int y = 0; y < glyph.Height; ++y) {
        const int canvasY = y + skipped + 1;
        if (canvasY >= canvasHeight) break;
        const QRgb* row = ink.Row(canvasY);
        for (int x = 0; x < columns; ++x)
            if (CanvasInk::IsInk(row[x + 1])) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return glyph;
}

}  // namespace orvex
