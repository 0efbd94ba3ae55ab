#include "formats/SheetInkMap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>

namespace orvex {

namespace {

struct Shades {
    std::int64_t dark = 0, opaque = 0;
};

// Where part `index` of a number read from `count` parts of `bits` bits each, as they lie in
// memory, sits in the number.
constexpr int PartShift(int index, int count, int bits) {
    return bits * (std::endian::native == std::endian::little ? index : count - 1 - index);
}

// One pixel's verdicts, 1 or 0 each: its ink, and whether it is opaque and whether dark.
struct Verdict {
    unsigned ink, opaque, dark;
};

// A pixel by SheetInk's rule, its comparisons written as sign bits so that the work is the
// arithmetic alone: ink where luminance - bound < 0, the sign turned over (flip) for light
// ink. The pixel is its four bytes as they lie in memory, read as one number. Unsigned, the
// arithmetic needs no overflow checks under the sanitizers.
inline Verdict Classify(std::uint32_t bytes, unsigned bound, unsigned flip) {
    static_assert(sizeof(Rgba) == 4 && offsetof(Rgba, red) == 0 && offsetof(Rgba, green) == 1 &&
                  offsetof(Rgba, blue) == 2 && offsetof(Rgba, alpha) == 3);
    const auto channel = [bytes](int index) {
        return std::uint8_t(bytes >> PartShift(index, 4, 8));
    };
    const auto luminance = unsigned(SheetLuminance({channel(0), channel(1), channel(2), 255}));
    const unsigned opaque = channel(3) >> 7u;  // alpha of 128 and more
    return {((luminance - bound) ^ flip) >> 31u & opaque, opaque, (luminance >> 7u ^ 1u) & opaque};
}

// The ink of `count` pixels by SheetInk's rule, 1 or 0 each, and how many of them are opaque
// and how many dark. This runs once for every pixel of a sheet, and under the sanitizers every
// load and store is checked: the pixels are read two to a load and their ink stored eight at
// a time, the last ones one by one.
Shades ClassifyPixels(const Rgba* pixels, std::uint8_t* out, int count, SheetInk rule) {
    // Dark ink below the threshold, light ink from as far above black as the threshold lies
    // below white.
    const auto bound = unsigned(rule.lightInk ? 256 - rule.threshold : rule.threshold);
    const unsigned flip = rule.lightInk ? ~0u : 0u;
    unsigned opaqueCount = 0, darkCount = 0;
    const auto ink = [&](std::uint32_t pixel) {
        const Verdict verdict = Classify(pixel, bound, flip);
        opaqueCount += verdict.opaque;
        darkCount += verdict.dark;
        return std::uint64_t(verdict.ink);
    };
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint64_t eight = 0;
#pragma GCC unroll 4
        for (int i = 0; i < 8; i += 2) {
            std::uint64_t two;
            std::memcpy(&two, pixels + x + i, sizeof two);
            eight |= ink(std::uint32_t(two >> PartShift(0, 2, 32))) << PartShift(i, 8, 8);
            eight |= ink(std::uint32_t(two >> PartShift(1, 2, 32))) << PartShift(i + 1, 8, 8);
        }
        std::memcpy(out + x, &eight, sizeof eight);
    }
    for (; x < count; ++x) {
        std::uint32_t one;
        std::memcpy(&one, pixels + x, sizeof one);
        out[x] = std::uint8_t(ink(one));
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
