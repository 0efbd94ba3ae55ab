#pragma once

#include <optional>

namespace orvex {

// The code chart of the classic symbol font: which character each one-byte code of the symbol
// character set stands for (code 0x61 is the Greek small alpha, 0xB3 the greater-or-equal
// sign). A font that is not itself symbol-encoded draws these characters for the codes.
std::optional<char32_t> SymbolChartCharacter(unsigned char code);
// The code whose chart character is `character`, or nothing when the chart lacks it.
std::optional<unsigned char> SymbolChartCode(char32_t character);

}  // namespace orvex
