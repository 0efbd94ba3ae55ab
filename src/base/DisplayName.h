#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvex {

// The well-formed UTF-8 sequence at the start of text: its length in bytes (0 when text does
// not start with one: a stray byte, an overlong form, a surrogate, a value past U+10FFFF, or a
// sequence cut off) and the character it spells.
struct Utf8Char {
    std::size_t length = 0;
    char32_t value = 0;
};
Utf8Char FirstUtf8Char(std::string_view text);

// A file name as every message of the program prints it: as it is when it is printable
// UTF-8, else quoted with its control characters and stray bytes escaped ($'a\nb',
// $'\xe9t\xe9'), so that a name can neither break a message's line nor garble a terminal.
std::string DisplayName(const std::filesystem::path& file);

// A message's text made safe for a terminal: printable UTF-8 stays, every control character
// and every byte that is no part of a UTF-8 character becomes \n, \t or \xNN. A name already
// given by DisplayName passes unchanged.
std::string TerminalSafe(std::string_view text);

}  // namespace orvex
