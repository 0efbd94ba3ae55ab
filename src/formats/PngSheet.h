#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// A PNG sheet: the 256 codes in a 16 x 16 grid of equal cells, code 16 * row + column,
// each glyph drawn at (ScreenX, ScreenY) in its cell, ink black on white. A pixel is ink
// when it is dark and opaque. Our sheets carry every glyph's exact metrics in a text chunk
// and read back to the same glyphs; ink drawn outside a glyph's recorded box widens the box.
// A sheet from elsewhere is cut into cells of cellWidth x cellHeight (0: the image's size
// divided by 16), each glyph's box the bounding box of the ink in its cell; our own sheets
// keep the cells their metrics give.
Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes, int cellWidth = 0,
                                  int cellHeight = 0, FontReadNotes* notes = nullptr);
// How a sheet from elsewhere is read: its cells (0: the image's size divided by 16); with
// cellAdvance each glyph as wide as the rest of its cell right of its ink, so that the
// advance is the cell's width (monospace sheets, and an empty cell a space of that width);
// and the luminance below which an opaque pixel is ink (1: only black), to tell grid lines
// and shading drawn in a pixel editor from the glyphs. Our own sheets keep their metrics.
struct PngSheetReading {
    int cellWidth = 0;
    int cellHeight = 0;
    bool cellAdvance = false;
    int inkThreshold = 128;
};
Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes,
                                  const PngSheetReading& reading, FontReadNotes* notes = nullptr);
// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits).
Result<std::vector<std::uint8_t>> EncodePngSheet(const GlyphTable& table);

}  // namespace orvex
