#pragma once

#include <QImage>

#include "font/GlyphTable.h"
#include "font/SampleLine.h"

namespace orvex::tool {

// The sample line drawn as the main window's line shows it, in an image of the line's extent:
// black ink on white, or on transparency. Ink left of or above the origin is cut off.
QImage DrawSampleLine(const GlyphTable& table, const SampleLine& line, bool transparent);

}  // namespace orvex::tool
