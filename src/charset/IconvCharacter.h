#pragma once

#include <iconv.h>

#include <optional>
#include <span>

namespace orvex {

// The one character that a code's bytes convert to through `cd` (opened to kIconvCharacters), from
// the initial state; nothing when the bytes are not one whole character (an unassigned byte,
// a lead byte without its second, two characters).
std::optional<char32_t> IconvCharacter(iconv_t cd, std::span<const char> bytes);

// The conversion to characters that IconvCharacter takes, opened once for a converter. UCS-4
// is built into the C library, where UTF-32 is a module loaded at the first conversion: that
// load would cost every run of the tool a noticeable part of its start. IconvCharacter refuses
// what UTF-32 could not hold.
constexpr const char* kIconvCharacters = "UCS-4LE";

}  // namespace orvex
