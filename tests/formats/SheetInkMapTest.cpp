// The sheet's ink map against the rule it stands for: every pixel as SheetInk says, at every
// threshold, on light and dark paper, whatever the row's length.
#include <gtest/gtest.h>

#include "formats/SheetInkMap.h"

namespace orvex {
namespace {

// width x height pixels, each pixel(x, y).
template <class PixelAt>
RgbaImage Image(int width, int height, PixelAt pixel) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = pixel(x, y);
    return image;
}

TEST(SheetInkMap, HoldsTheRulesVerdictOnEveryPixel) {
    // Below 400 rows of paper, every grey level (a grey's luminance is its level) at four
    // opacities, and colours, in rows of 13, which the map does not take in whole steps.
    const std::uint8_t alphas[] = {255, 128, 127, 0};
    for (const int threshold : {1, 90, 128, 129, 200, 256}) {
        for (const bool darkPaper : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "threshold " << threshold << ", dark paper " << darkPaper);
            const std::uint8_t paper = darkPaper ? 0 : 255;
            const RgbaImage sheet = Image(13, 560, [&](int x, int y) {
                const int i = (y - 400) * 13 + x;
                const auto level = std::uint8_t(i % 256);
                if (i < 0) return Rgba{paper, paper, paper, 255};
                if (i >= 1024) return Rgba{std::uint8_t(i * 37), std::uint8_t(i * 91), level, 255};
                return Rgba{level, level, level, alphas[i / 256]};
            });
            const SheetInkMap map =
                SheetInkMap::Of(sheet, threshold, SheetInkMap::PaperArea{13, 560}).value();
            ASSERT_EQ(map.LightInk(), darkPaper);
            const SheetInk rule{threshold, darkPaper};
            for (int y = 0; y < sheet.height; ++y)
                for (int x = 0; x < sheet.width; ++x)
                    ASSERT_EQ(map.Row(y)[x], rule(sheet.At(x, y)) ? 1 : 0) << x << ", " << y;
        }
    }
}

// The paper is told by its area alone, and by its opaque pixels: what lies outside or shows
// through does not count.
TEST(SheetInkMap, TellsThePaperByTheOpaquePixelsOfItsArea) {
    const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    struct Case {
        const char* what;
        Rgba inside, outside;
        std::optional<SheetInkMap::PaperArea> area;
        bool lightInk;
    };
    const Case cases[] = {
        {"black area", black, white, SheetInkMap::PaperArea{5, 4}, true},
        {"white area in black", white, black, SheetInkMap::PaperArea{5, 4}, false},
        {"transparent black area", clear, white, SheetInkMap::PaperArea{5, 4}, false},
        {"no area", black, black, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RgbaImage image =
            Image(20, 9, [&](int x, int y) { return x < 5 && y < 4 ? c.inside : c.outside; });
        EXPECT_EQ(SheetInkMap::Of(image, 128, c.area).value().LightInk(), c.lightInk);
    }
}

}  // namespace
}  // namespace orvex
