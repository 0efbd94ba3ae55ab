#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "formats/PngImage.h"
#include "formats/SheetInk.h"

namespace orvex {

// Which pixels of a sheet are ink by SheetInk's rule, decided once for each pixel: a byte a
// pixel, 1 for ink and 0 for paper, so that the cells' ink is found by scanning bytes.
class SheetInkMap {
public:
    // The area from the image's top left corner in which the paper is told dark or light.
    struct PaperArea {
        int right = 0, bottom = 0;
    };

    // The ink by the threshold: dark on light paper, or, where paperArea is given and most
    // opaque pixels in it are dark, light on dark paper. Fails when the map, a byte a pixel,
    // does not fit in the memory at hand.
    static Result<SheetInkMap> Of(const RgbaImage& image, int threshold,
                                  std::optional<PaperArea> paperArea);

    bool LightInk() const { return lightInk_; }
    const std::uint8_t* Row(int y) const {
        return ink_.data() + std::size_t(y) * std::size_t(width_);
    }

private:
    SheetInkMap(const RgbaImage& image, int threshold, std::optional<PaperArea> paperArea);
    std::uint8_t* Row(int y) { return ink_.data() + std::size_t(y) * std::size_t(width_); }

    int width_ = 0;
    bool lightInk_ = false;
    UnsetBuffer<std::uint8_t> ink_;
};

}  // namespace orvex
