#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace orvex {

// gzip, as fonts are shipped compressed (".pcf.gz", ".psf.gz", ".bdf.gz").
inline bool IsGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// The bytes of a gzip file, every member in turn; refused, with nothing kept, when they are
// damaged or would unpack to more than `largest` bytes.
Result<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> packed, std::size_t largest);
// The bytes packed as one gzip member.
Result<std::vector<std::uint8_t>> Gzip(std::span<const std::uint8_t> bytes);

}  // namespace orvex
