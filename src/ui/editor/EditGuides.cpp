/*
 * Turns rows of the text line into grid lines of the glyph by subtracting ScreenY: with ScreenY 3,
 * the top becomes -3.
 */
#include "ui/editor/EditGuides.h"

namespace orvex {

std::vector<EditGuide> LineGuides(const Glyph& glyph, std::optional<int> baseline) {
    std::vector<EditGuide> guides{{0 - glyph.ScreenY, kEditLineGuideColor},
                                  {kLineHeight - glyph.ScreenY, kEditLineGuideColor}};
    if (baseline) guides.push_back({*baseline - glyph.ScreenY, kEditBaselineGuideColor});
    return guides;
}

}  // namespace orvex
