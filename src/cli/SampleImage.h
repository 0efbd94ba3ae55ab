#pragma once

#include "font/GlyphTable.h"
#include "font/SampleLine.h"
#include "formats/PngImage.h"

namespace orvex::tool {

// The sample line drawn as the main window's line shows it, in an image of the line's extent
// with every pixel enlarged to scale x scale: black ink on white, or on transparency. Ink left
// of or above the origin is cut off.
IndexedImage DrawSampleLine(const GlyphTable& table, const SampleLine& line, bool transparent,
                            int scale = 1);

}  // namespace orvex::tool
