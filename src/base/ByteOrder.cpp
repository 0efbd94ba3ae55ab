/*
 * Converts between 32-bit values and their four bytes by shifting, so the results do not depend on
 * the machine's own byte order.
 */
#include "base/ByteOrder.h"

namespace orvex {

std::int32_t BytesToLong(std::span<const std::uint8_t, 4> bytes) {
    // Widening comes before the shift, since a byte promoted to int could be shifted into the sign
    // bit. FE FF FF FF gives 0xFFFFFFFE, which is -2.
    const std::uint32_t u = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                            std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(u);  // two's complement, well defined since C++20
}

std::array<std::uint8_t, 4> LongToBytes(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

std::uint32_t BigEndian32(std::span<const std::uint8_t, 4> bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

}  // namespace orvex
