#pragma once

#include <iconv.h>

#include <optional>
#include <span>

namespace orvex {

// The one character that a code's bytes convert to through `cd` (opened to "UTF-32LE"), from
// the initial state; nothing when the bytes are not one whole character (an unassigned byte,
// a lead byte without its second, two characters).
std::optional<char32_t> IconvCharacter(iconv_t cd, std::span<const char> bytes);

// The conversion to characters that IconvCharacter takes, opened once for a converter.
constexpr const char* kIconvCharacters = "UTF-32LE";

}  // namespace orvex
