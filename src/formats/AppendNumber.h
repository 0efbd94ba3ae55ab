#pragma once

#include <charconv>
#include <string>

namespace orvex {

// Writes a whole number in decimal at the end of a text, without a string of its own: the
// writers of text formats put hundreds of numbers in a file.
inline std::string& AppendNumber(std::string& text, long long value) {
    char digits[24];
    return text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace orvex
