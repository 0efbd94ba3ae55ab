#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace orvex {

// A list of codes as modders write it: codes and ranges, decimal or hexadecimal, separated by
// commas ("32-126,0xA0-0xFF"), read into its codes in the order given. An empty list, or an
// empty or malformed part of one, fails naming that part: it never stands for every code.
Result<std::vector<unsigned char>> ParseCodeList(std::string_view list);

// Codes written as such a list, in hexadecimal, each run of consecutive codes as a range:
// {0x80, 0x82, 0x83, 0x84} gives "0x80,0x82-0x84". The codes are taken in increasing order,
// each once; none gives an empty text.
std::string FormatCodeList(std::span<const unsigned char> codes);

}  // namespace orvex
