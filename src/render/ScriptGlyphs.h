#pragma once

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"
#include "render/Scripts.h"

namespace orvex {

// The Western script, which fonts labelled by Unicode are read through unless told otherwise.
const Script& WesternScript();

// Places a font labelled by Unicode at the codes its characters have in a script (Western
// when none is given), as PlaceLabelledGlyphs describes; a font labelled by codes lands at
// its codes whatever the script.
Result<GlyphTable> PlaceThroughScript(const LabelledFont& font, const Script* script = nullptr,
                                      FontReadNotes* notes = nullptr);

}  // namespace orvex
