#pragma once

// Bytes for tests: the one alias, text as bytes, and sample data.

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A pseudo-random run of bytes with repeats in it, so that it compresses a little.
inline Bytes SampleBytes(std::size_t count, std::uint32_t seed) {
    Bytes bytes;
    bytes.reserve(count);
    std::uint32_t state = seed * 2654435761u + 1;
    while (bytes.size() < count) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 28) < 5 && bytes.size() > 64) {  // repeat a piece from further back
            const std::size_t back = 1 + (state >> 8) % 64, length = 3 + (state >> 16) % 20;
            for (std::size_t k = 0; k < length && bytes.size() < count; ++k)
                bytes.push_back(bytes[bytes.size() - back]);
        } else {
            bytes.push_back(std::uint8_t(state >> 20));
        }
    }
    return bytes;
}

}  // namespace orvex::testing
