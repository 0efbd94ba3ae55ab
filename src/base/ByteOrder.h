#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvex {

// Four little-endian bytes as a signed 32-bit value, and back. Exact for every value.
std::int32_t BytesToLong(std::span<const std::uint8_t, 4> bytes);
std::array<std::uint8_t, 4> LongToBytes(std::int32_t value);

// Four big-endian bytes as an unsigned 32-bit value, as PNG stores its numbers.
std::uint32_t BigEndian32(std::span<const std::uint8_t, 4> bytes);

}  // namespace orvex
