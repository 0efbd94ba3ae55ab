#pragma once

#include <QString>
#include <optional>

namespace orvex {

struct Script;

// A code of the font as typed: a decimal number ("198"), a hexadecimal one after 0x ("0xC6")
// or one character, read through the script ("Ж" in Cyrillic). Blanks around it do not count.
// Nothing when the text is none of these or names no code from 0 to 255.
std::optional<int> ReadCodeText(const QString& text, const Script& script);

// A code as the windows name it, in decimal and in hexadecimal: "198 (0xC6)".
QString CodeName(int code);
// The same with the character the code stands for in the script, as ReadCodeText reads it
// back: "198 (0xC6): Ж, U+0416"; a control character by its number alone.
QString CodeWithCharacter(int code, const Script& script);

}  // namespace orvex
