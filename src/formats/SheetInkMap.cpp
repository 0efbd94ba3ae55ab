#include "formats/SheetInkMap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace orvex {

namespace {

struct Shades {
    std::int64_t dark = 0, opaque = 0;
};

// The ink of `count` pixels by SheetInk's rule, 1 or 0 each, and how many of them are opaque
// and how many dark. This runs once for every pixel of a sheet: the rule's comparisons are
// written as sign bits, and the pixels are taken eight at a time (the last ones padded with
// transparent pixels), so that the loop does little more than the arithmetic, in any build.
Shades ClassifyPixels(const Rgba* pixels, std::uint8_t* out, int count, SheetInk rule) {
    // Ink where luminance - bound < 0, the sign turned over for light ink: dark ink below
    // the threshold, light ink from as far above black as the threshold lies below white.
    const int bound = rule.lightInk ? 256 - rule.threshold : rule.threshold;
    const int flip = rule.lightInk ? -1 : 0;
    constexpr int kStep = 8;
    unsigned opaqueCount = 0, darkCount = 0;
    for (int x = 0; x < count; x += kStep) {
        const int n = std::min(kStep, count - x);
        std::uint8_t in[kStep * sizeof(Rgba)] = {};
        std::memcpy(in, pixels + x, std::size_t(n) * sizeof(Rgba));
        std::uint8_t ink[kStep];
#pragma GCC unroll 8
        for (int i = 0; i < kStep; ++i) {
            const std::uint8_t* channels = in + i * sizeof(Rgba);
            const Rgba pixel{channels[0], channels[1], channels[2], channels[3]};
            const int luminance = SheetLuminance(pixel);
            const int opaque = pixel.alpha >> 7;  // alpha of 128 and more
            opaqueCount += unsigned(opaque);
            darkCount += unsigned((luminance >> 7 ^ 1) & opaque);
            ink[i] = std::uint8_t(((luminance - bound) ^ flip) >> 31 & opaque);
        }
        std::memcpy(out + x, ink, std::size_t(n));
    }
    return {darkCount, opaqueCount};
}

}  // namespace

Result<SheetInkMap> SheetInkMap::Of(const RgbaImage& image, int threshold,
                                    std::optional<PaperArea> paperArea) {
    try {
        return SheetInkMap(image, threshold, paperArea);
    } catch (const std::bad_alloc&) {
        return Result<SheetInkMap>::Fail("the PNG image is too large for the memory at hand");
    }
}

SheetInkMap::SheetInkMap(const RgbaImage& image, int threshold, std::optional<PaperArea> paperArea)
    : width_(image.width) {
    ink_.resize(std::size_t(image.width) * std::size_t(image.height));
    // Dark ink on light paper first; a sheet whose paper proves dark is read again the other
    // way, so that the light sheets, nearly all of them, take one pass.
    Shades paper;
    for (int y = 0; y < image.height; ++y) {
        const int counted =
            paperArea && y < paperArea->bottom ? std::clamp(paperArea->right, 0, width_) : 0;
        const Shades shades = ClassifyPixels(&image.At(0, y), Row(y), counted, {threshold, false});
        paper.dark += shades.dark;
        paper.opaque += shades.opaque;
        ClassifyPixels(&image.At(counted, y), Row(y) + counted, width_ - counted,
                       {threshold, false});
    }
    // Most opaque pixels dark: more dark ones than light ones.
    lightInk_ = paperArea && paper.dark > paper.opaque - paper.dark;
    if (lightInk_)
        ClassifyPixels(image.pixels.data(), ink_.data(), int(ink_.size()), {threshold, true});
}

}  // namespace orvex
