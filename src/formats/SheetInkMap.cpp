#include "formats/SheetInkMap.h"

#include <algorithm>

namespace orvex {

namespace {

// A pixel's ink under both rules at once, from one computation of its luminance: kOnLight
// for dark ink on light paper, kOnDark for light ink on dark paper.
constexpr std::uint8_t kOnLight = 1, kOnDark = 2;

struct Shades {
    std::int64_t dark = 0, light = 0;
};

// Writes both rules' ink of a row's pixels [from, to), counting the opaque ones as dark or
// light when `shades` is given.
void ClassifyRow(const Rgba* pixels, std::uint8_t* out, int from, int to, int threshold,
                 Shades* shades) {
    for (int x = from; x < to; ++x) {
        const Rgba pixel = pixels[x];
        if (pixel.alpha < 128) {
            out[x] = 0;
            continue;
        }
        const int luminance = SheetLuminance(pixel);
        out[x] = std::uint8_t((luminance < threshold ? kOnLight : 0) |
                              (luminance >= 256 - threshold ? kOnDark : 0));
        if (shades) ++(luminance < 128 ? shades->dark : shades->light);
    }
}

}  // namespace

SheetInkMap::SheetInkMap(const RgbaImage& image, int threshold, std::optional<PaperArea> paperArea)
    : width_(image.width) {
    ink_.resize(std::size_t(image.width) * std::size_t(image.height));
    Shades shades;
    for (int y = 0; y < image.height; ++y) {
        const Rgba* pixels = &image.At(0, y);
        std::uint8_t* out = ink_.data() + std::size_t(y) * std::size_t(width_);
        const int counted =
            paperArea && y < paperArea->bottom ? std::clamp(paperArea->right, 0, width_) : 0;
        ClassifyRow(pixels, out, 0, counted, threshold, &shades);
        ClassifyRow(pixels, out, counted, width_, threshold, nullptr);
    }
    lightInk_ = paperArea && shades.dark > shades.light;
    const int shift = lightInk_ ? 1 : 0;
    for (std::uint8_t& pixel : ink_) pixel = std::uint8_t(pixel >> shift & 1);
}

}  // namespace orvex
