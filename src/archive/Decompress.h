#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "archive/BlockCopy.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// The archive's compression: a run of groups, each a flag byte and up to eight tokens, one per
// flag bit from the lowest up. A set bit is a literal byte; a clear bit a reference, a 16-bit
// little-endian word w that copies (w & 15) + 1 + scheme bytes, one at a time, from
// (w >> 4) + 1 bytes back in the output, so a copy may repeat the bytes it is producing.
// The data ends where the input ends, possibly inside a group.

// The scheme an entry's compression byte (header byte 8, not 0) selects: 1 for 1, else 2.
int SchemeForCompressionByte(std::uint8_t compressionByte);

inline constexpr std::int64_t kNoOutputLimit = std::numeric_limits<std::int64_t>::max();

// Unpacks the count compressed bytes at offset of source with scheme 1 or 2 into out, as it
// goes: the input is read and the output written in pieces, so memory stays small whatever
// the sizes. Output up to 256 KiB is written in one piece at the end. With pendingEvents
// given, the input is read in blocks of 1024 bytes and pendingEvents runs after each. Fails on
// a reference whose word is cut off by the end of the input or that reaches before the start
// of the output, on input that cannot be read, and as soon as the output passes maxOutput
// bytes; what was written to out before a failure is for the caller to drop.
Status DecompressTo(ByteSource& source, std::int64_t offset, std::int64_t count, int scheme,
                    ByteSink& out, std::int64_t maxOutput = kNoOutputLimit,
                    const PendingEvents& pendingEvents = {});

// Unpacks the same into memory, each output byte written once, where it stays in the result.
// expectedSize (an entry's UnpackedSize; 0 for none) is the room made at first, no more than
// the input can give: a guess, never a bound, as the output is as long as the data makes it
// and grows past a guess too short. Fails, with no output, where DecompressTo fails; memory
// then stays within maxOutput and a few bytes.
Result<std::vector<std::uint8_t>> DecompressWhole(ByteSource& source, std::int64_t offset,
                                                  std::int64_t count, int scheme,
                                                  std::int64_t expectedSize = 0,
                                                  std::int64_t maxOutput = kNoOutputLimit,
                                                  const PendingEvents& pendingEvents = {});

// Unpacks a whole compressed entry held in memory (DecompressWhole).
Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> input, int scheme,
                                             std::int64_t expectedSize = 0);

}  // namespace orvex
