#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvex {

// Reads a typed text as a number the forgiving way: blanks, tabs and line feeds are ignored
// wherever they stand; then an optional sign, digits, an optional decimal point with digits
// and an optional exponent are taken, and reading stops at the first other character.
// "&H" followed by hexadecimal digits and "&O" followed by octal digits are read in that
// base. A text with no number reads as 0; so does any text read past its digits ("12px" is 12).
double ReadLenientNumber(std::string_view text);

// The number rounded to the nearest integer, halves to the even one, when that integer fits
// a 16-bit signed value; nothing otherwise.
std::optional<std::int16_t> RoundToInt16(double number);

}  // namespace orvex
