#pragma once

#include "formats/PngImage.h"

namespace orvex {

// A pixel's brightness from 0 (black) to 255 (white), its alpha left aside.
// In unsigned arithmetic, which cannot overflow here, so that the sanitizers' overflow checks
// stay out of the loops that call it for every pixel.
inline int SheetLuminance(Rgba pixel) {
    return int((299u * pixel.red + 587u * pixel.green + 114u * pixel.blue) / 1000u);
}

// Whether a pixel of a font image is ink: opaque and darker than the threshold (a luminance
// of 0 to 255). Light, grey and transparent pixels are the paper, so a sheet drawn in any
// colours on any light background reads; a lower threshold leaves grey grid lines out. On
// dark paper (lightInk) the rule turns over: opaque and as much lighter than black as the
// threshold is darker than white, so that white glyphs on black read alike.
struct SheetInk {
    static constexpr int kDefaultThreshold = 128;
    int threshold = kDefaultThreshold;
    bool lightInk = false;
    bool operator()(Rgba pixel) const {
        const int luminance = SheetLuminance(pixel);
        return pixel.alpha >= 128 &&
               (lightInk ? luminance >= 256 - threshold : luminance < threshold);
    }
};

inline bool IsSheetInk(Rgba pixel) {
    return SheetInk{}(pixel);
}

}  // namespace orvex
