#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/BaselineGlyphs.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// A font whose glyphs are labelled by the characters they draw rather than by the game's
// codes, as Unicode fonts are: the form every reader of such a font hands back, so that one
// function turns any of them into codes.
struct LabelledGlyph {
    BaselineGlyph glyph;           // its code is set only when the glyph is placed
    std::vector<char32_t> labels;  // in the font's order; a glyph may draw several characters
};

struct LabelledFont {
    std::vector<LabelledGlyph> glyphs;
    std::optional<int> ascent;  // the baseline's distance below the line's top, when known
    // Whether the labels are Unicode characters; otherwise they are the game's codes already
    // (a font without a character map, or a file written with codes).
    bool unicode = true;
};

// The game's code of a Unicode character, or nothing when the code page has none.
using CodeOfCharacter = std::function<std::optional<int>(char32_t)>;

// Places the glyphs on their baseline (PlaceOnBaseline) at the codes of their labels: each
// Unicode label through codeOf, each code label as it is. A glyph lands at every code its
// labels give; where several glyphs give one code the first is kept. Glyphs that land
// nowhere are counted in notes' skippedCodes, and the characters without a code noted in
// one line naming `pageName` ("the Western script").
Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, const CodeOfCharacter& codeOf,
                                       const std::string& pageName, FontReadNotes* notes);
// The same with the Unicode characters U+0000 to U+00FF standing for the codes 0 to 255, for
// callers that know no script.
Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, FontReadNotes* notes);

}  // namespace orvex
