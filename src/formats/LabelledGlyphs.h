#pragma once

#include <array>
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
    // Whether the file states the baseline (rather than the reader guessing it from the ink).
    bool baselineStated = false;
    // Whether the labels are Unicode characters; otherwise they are the game's codes already
    // (a font without a character map, or a file written with codes).
    bool unicode = true;
};

// The game's code of a Unicode character, or nothing when the code page has none.
using CodeOfCharacter = std::function<std::optional<int>(char32_t)>;
// The Unicode character a code stands for, or nothing when it has none of its own.
using CharacterOfCode = std::function<std::optional<char32_t>(int code)>;

// How a reader of a font labelled by Unicode turns its characters into codes: through codeOf,
// named pageName in notes ("the Western script"); without codeOf, U+0000 to U+00FF stand
// for the codes 0 to 255.
struct UnicodeCodes {
    CodeOfCharacter codeOf;
    std::string pageName;

    std::optional<int> CodeOf(char32_t character) const;
    std::string PageName() const;
};

// The character each code is written under: characterOf's, except where it gives none or an
// earlier code took the same character, so that the characters read back to their codes.
std::array<std::optional<char32_t>, GlyphTable::kGlyphCount> CharactersOfCodes(
    const CharacterOfCode& characterOf);

// Notes that `characters` distinct characters had no code in pageName, and that `glyphs`
// glyphs drawing only such characters were left out.
void NoteCharactersWithoutCode(std::size_t characters, int glyphs, const std::string& pageName,
                               FontReadNotes& notes);

// Places the glyphs on their baseline (PlaceOnBaseline) at the codes of their labels: each
// Unicode label through codeOf, each code label as it is. A glyph lands at every code its
// labels give; where several glyphs give one code the first is kept. Glyphs labelled by
// codes outside 0 to 255 are counted in notes' skippedCodes; glyphs whose characters have
// no code are noted in one line naming `pageName` ("the Western script"), and when no glyph is
// left, the font is refused as one read through the wrong script (NoGlyphThroughScript). A
// glyph without labels stands for nothing and is left out silently.
Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, const CodeOfCharacter& codeOf,
                                       const std::string& pageName, FontReadNotes* notes);
// The same with the Unicode characters U+0000 to U+00FF standing for the codes 0 to 255, for
// callers that know no script.
Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, FontReadNotes* notes);

}  // namespace orvex
