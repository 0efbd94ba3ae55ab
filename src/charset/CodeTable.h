#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/Result.h"
#include "charset/Scripts.h"

namespace orvex {

// A code table: the character at each of the game's codes, for a release that lays out its
// letters in a byte layout of its own. One mapping a line, "0xNN 0xUUUU" (a code and the
// Unicode character it stands for, in hexadecimal), as the mapping files of the Unicode
// consortium give them; "#" begins a comment, and a code without a character beside it, or
// not listed at all, stands for none. Read as a Script named `name`, it serves wherever one of
// the import's scripts does. A code given twice, a code above 0xFF, a character that is no
// Unicode character and a table without any mapping are refused with the line.
Result<Script> ReadCodeTable(std::span<const std::uint8_t> bytes, const std::string& name);
// The same from a file, named by its file name.
Result<Script> ReadCodeTableFile(const std::filesystem::path& path);

}  // namespace orvex
