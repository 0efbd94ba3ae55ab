#pragma once

#include <QRgb>

namespace orvex {

// Whether a pixel of a font image is ink: dark and opaque. Light, grey and transparent
// pixels are the paper, so a sheet drawn in any colours on any light background reads.
inline bool IsSheetInk(QRgb pixel) {
    const int luminance = (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
    return qAlpha(pixel) >= 128 && luminance < 128;
}

}  // namespace orvex
