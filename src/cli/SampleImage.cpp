/*
 * Paints the placed glyphs of a laid-out line into a two-colour image, taking glyph cells clipped
 * to the line's extent and filling a scale x scale block for each inked one.
 */
#include "cli/SampleImage.h"

#include <algorithm>

namespace orvex::tool {

IndexedImage DrawSampleLine(const GlyphTable& table, const SampleLine& line, bool transparent,
                            int scale) {
    enum : std::uint8_t { kPaper, kInk };
    const Rgba paper = transparent ? Rgba{255, 255, 255, 0} : Rgba{255, 255, 255, 255};
    // kPaper and kInk are indexes into this palette, so its order must follow the enum.
    IndexedImage image(line.width * scale, line.height * scale, {paper, {0, 0, 0, 255}}, kPaper);
    for (const GlyphPlacement& placed : line.glyphs) {
        const Glyph& glyph = table[placed.code];
        if (glyph.IsEmpty()) continue;
        // Only the cells that land on the image are visited; the rest would be cut off anyway.
        const int firstX = std::max(0, -placed.x),
                  lastX = std::min<int>(glyph.Width, line.width - placed.x);
        const int firstY = std::max(0, -placed.y),
                  lastY = std::min<int>(glyph.Height, line.height - placed.y);
        for (int y = firstY; y < lastY; ++y)
            for (int x = firstX; x < lastX; ++x) {
                if (!glyph.Pixels.IsInk(x, y)) continue;
                // At scale 4, the cell at line position (2, 1) fills columns 8 to 11 of rows 4 to
                // 7.
                for (int row = 0; row < scale; ++row) {
                    std::uint8_t* at =
                        image.Row((placed.y + y) * scale + row) + (placed.x + x) * scale;
                    std::fill(at, at + scale, std::uint8_t(kInk));
                }
            }
    }
    return image;
}

}  // namespace orvex::tool
