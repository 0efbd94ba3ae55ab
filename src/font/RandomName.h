#pragma once

#include <string>

namespace orvex {

// count letters, each drawn uniformly from 'a' to 'z'.
std::string RandomLetters(int count);

}  // namespace orvex
