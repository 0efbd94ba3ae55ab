#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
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
// keep the cells their metrics give. A sheet of ours that an image program enlarged by whole
// times is read at its metrics' size; one whose size its metrics cannot give is refused.
Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes, int cellWidth = 0,
                                  int cellHeight = 0, FontReadNotes* notes = nullptr);
// How a sheet from elsewhere is read: its grid of columns x rows cells, the first cell holding
// firstCode and the rest the codes after it, row after row (codes past 255 are left out);
// the cells' size (0: the image's size, less the margins and the spacing, divided among the
// cells); the pixels between cells (spacing) and around the grid (margin, on every side);
// with cellAdvance each glyph as wide as the rest of its cell right of its ink, so that the
// advance is the cell's width (monospace sheets, and an empty cell a space of that width);
// and the luminance below which an opaque pixel is ink (1: only black), to tell grid lines
// and shading drawn in a pixel editor from the glyphs. On a sheet whose paper is mostly dark
// the light pixels are the ink. Our own sheets keep their metrics.
struct PngSheetReading {
    int cellWidth = 0;
    int cellHeight = 0;
    bool cellAdvance = false;
    int inkThreshold = 128;
    int columns = 16;
    int rows = 16;
    int firstCode = 0;
    int spacingX = 0, spacingY = 0;
    int marginX = 0, marginY = 0;
};
Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes,
                                  const PngSheetReading& reading, FontReadNotes* notes = nullptr);
// The parts of a sheet's layout given as two whole numbers, as written: the grid and the
// cell size with an 'x' between them ("16x6", "8x12"), the spacing and the margin with a comma
// ("1,1"); each number from least to most, and where the two go in the reading.
struct SheetPairField {
    char separator;
    int least, most;
    int PngSheetReading::*first;
    int PngSheetReading::*second;
};
inline constexpr SheetPairField kSheetGrid{'x', 1, 256, &PngSheetReading::columns,
                                           &PngSheetReading::rows};
inline constexpr SheetPairField kSheetCell{'x', 1, 4096, &PngSheetReading::cellWidth,
                                           &PngSheetReading::cellHeight};
inline constexpr SheetPairField kSheetSpacing{',', 0, 4096, &PngSheetReading::spacingX,
                                              &PngSheetReading::spacingY};
inline constexpr SheetPairField kSheetMargin{',', 0, 4096, &PngSheetReading::marginX,
                                             &PngSheetReading::marginY};
// Reads the field as written into the reading; false, leaving the reading as it was, for any
// other text.
bool ReadSheetPair(std::string_view text, const SheetPairField& field, PngSheetReading& reading);

// Whether a file is a whole PNG image without our sheets' metrics: a sheet from elsewhere,
// whose layout must be given (PngSheetReading). Our own sheets, and files that are no PNG
// image at all, need none.
bool IsSheetFromElsewhere(std::span<const std::uint8_t> bytes);

// Fails, writing nothing, for a font that the font file cannot hold (CheckFontFits).
Result<std::vector<std::uint8_t>> EncodePngSheet(const GlyphTable& table);

}  // namespace orvex
