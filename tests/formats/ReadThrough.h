#pragma once

#include <span>

#include "formats/FontFormats.h"
#include "formats/ScriptGlyphs.h"

namespace orvex::testing {

// Reads bytes as the window and the tool read a file: through the formats' table, with the
// characters of a font labelled by them placed at their codes in a script (Western unless
// told).
inline Result<GlyphTable> ReadAs(FontFormat format, std::span<const std::uint8_t> bytes,
                                 FontReadNotes* notes = nullptr,
                                 const Script& script = WesternScript()) {
    return DecodeFontAs(format, bytes, ReadingThroughScript(script), notes);
}

}  // namespace orvex::testing
