#pragma once

#include <optional>

#include "base/Result.h"
#include "font/Glyph.h"

namespace orvex {

// The glyph with its box placed at (screenX, screenY), its ink moving with it. The font file
// holds no placement below 0, so blank columns left of the pen and blank rows above the
// line's top are cut from the box, which leaves the ink and the advance where the move put
// them. Nothing when ink would lie there.
std::optional<Glyph> PlacedAt(const Glyph& glyph, int screenX, int screenY);

// The glyph `down` rows lower (higher when negative), to stand on the font's baseline, the
// row `baseline` from the line's top; blank rows above the line's top are cut as PlacedAt
// cuts them. Fails, naming the glyph by its code, when its ink would rise above the line's top.
Result<Glyph> MovedOntoBaseline(const Glyph& glyph, int code, int down, int baseline);

}  // namespace orvex
