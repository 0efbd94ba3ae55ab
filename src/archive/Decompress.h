#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace orvex {

// The archive's compression: a run of groups, each a flag byte and up to eight tokens, one per
// flag bit from the lowest up. A set bit is a literal byte; a clear bit a reference, a 16-bit
// little-endian word w that copies (w & 15) + 1 + scheme bytes, one at a time, from
// (w >> 4) + 1 bytes back in the output, so a copy may repeat the bytes it is producing.
// The data ends where the input ends, possibly inside a group.

// The scheme an entry's compression byte (header byte 8, not 0) selects: 1 for 1, else 2.
int SchemeForCompressionByte(std::uint8_t compressionByte);

// Unpacks a whole compressed entry with scheme 1 or 2. The output is as long as the data
// makes it. Fails, with no output, on a reference whose word is cut off by the end of the
// input or that reaches before the start of the output.
Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> input, int scheme);

}  // namespace orvex
