#pragma once

#include <optional>

#include "base/Result.h"
#include "charset/Scripts.h"
#include "font/GlyphTable.h"
#include "formats/FontFormats.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// The Western script, which fonts labelled by Unicode are read through unless told otherwise.
const Script& WesternScript();

// The Unicode character a code stands for in a script, or nothing where its code page has
// none; the symbol set's codes stand for the private-use characters of symbol fonts.
std::optional<char32_t> CharacterInScript(const Script& script, int code);

// The codes of characters in a script, as the font readers take them.
CodeOfCharacter CodesInScript(const Script& script);

// The characters codes stand for in a script, as the font writers take them: only where the
// character's code in the script is that code again, so that a font written with them reads
// back through the script to the same codes.
CharacterOfCode CharactersInScript(const Script& script);

// Writing options that label each code by its character in a script.
FontWriteOptions WritingThroughScript(const Script& script);

// Reading options that place fonts labelled by Unicode at the codes of a script.
FontReadOptions ReadingThroughScript(const Script& script, FontReadOptions options = {});

}  // namespace orvex
