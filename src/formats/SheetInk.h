#pragma once

#include <QRgb>

namespace orvex {

// Whether a pixel of a font image is ink: opaque and darker than the threshold (a luminance
// of 0 to 255). Light, grey and transparent pixels are the paper, so a sheet drawn in any
// colours on any light background reads; a lower threshold leaves grey grid lines out.
struct SheetInk {
    static constexpr int kDefaultThreshold = 128;
    int threshold = kDefaultThreshold;
    bool operator()(QRgb pixel) const {
        const int luminance = (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
        return qAlpha(pixel) >= 128 && luminance < threshold;
    }
};

inline bool IsSheetInk(QRgb pixel) {
    return SheetInk{}(pixel);
}

}  // namespace orvex
