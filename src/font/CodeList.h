#pragma once

#include <string_view>
#include <vector>

#include "base/Result.h"

namespace orvex {

// A list of codes as modders write it: codes and ranges, decimal or hexadecimal, separated by
// commas ("32-126,0xA0-0xFF"), read into its codes in the order given. An empty list, or an
// empty or malformed part of one, fails naming that part: it never stands for every code.
Result<std::vector<unsigned char>> ParseCodeList(std::string_view list);

}  // namespace orvex
