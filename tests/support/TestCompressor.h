/*
 * Turns the data into groups of up to eight tokens behind a flag byte, each token either one
 * literal byte or a two-byte reference into the last 4096 bytes. At each position it follows the
 * chain of earlier places that share the next two bytes, takes the longest match or else a
 * literal, and enters the positions it passed into the chains.
 */
#pragma once

// A small compressor for the archive's two schemes, for tests only: greedy, with hash chains
// over two-byte prefixes, so that large round trips stay quick.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace orvex::testing {

inline std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data, int scheme) {
    const std::size_t minLength = std::size_t(1 + scheme);
    const std::size_t maxLength = std::size_t(16 + scheme);
    constexpr std::size_t kMaxDistance = 4096;
    constexpr int kChainLimit = 128;
    constexpr std::size_t kNone = SIZE_MAX;

    std::vector<std::size_t> head(65536, kNone);
    std::vector<std::size_t> previous(data.size(), kNone);
    auto key = [&](std::size_t at) {
        return std::size_t(data[at]) | std::size_t(data[at + 1]) << 8;
    };
    auto remember = [&](std::size_t at) {
        if (at + 1 >= data.size()) return;
        previous[at] = head[key(at)];
        head[key(at)] = at;
    };

    std::vector<std::uint8_t> out;
    std::size_t flagAt = 0;
    int tokens = 8;
    std::size_t i = 0;
    while (i < data.size()) {
        if (tokens == 8) {
            flagAt = out.size();
            out.push_back(0);
            tokens = 0;
        }
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (i + 1 < data.size()) {
            int chain = 0;
            // The chain runs from the newest place to the oldest, so equal lengths keep the
            // nearest. A match may run past i into bytes it produces itself: four equal bytes
            // become one literal and a match of length 3 at distance 1.
            for (std::size_t j = head[key(i)];
                 j != kNone && i - j <= kMaxDistance && chain < kChainLimit;
                 j = previous[j], ++chain) {
                std::size_t length = 0;
                while (length < maxLength && i + length < data.size() &&
                       data[j + length] == data[i + length])
                    ++length;
                if (length > bestLength) bestLength = length, bestDistance = i - j;
            }
        }
        if (bestLength >= minLength) {
            // Distance - 1 fills the upper 12 bits and the length above the minimum the lower 4:
            // scheme 1, distance 5 and length 3 give 0x41, stored as 41 00.
            const unsigned word =
                unsigned(bestDistance - 1) << 4 | unsigned(bestLength - minLength);
            out.push_back(std::uint8_t(word & 0xFF));
            out.push_back(std::uint8_t(word >> 8));
            for (std::size_t k = 0; k < bestLength; ++k) remember(i + k);
            i += bestLength;
        } else {
            out[flagAt] |= std::uint8_t(1u << tokens);
            out.push_back(data[i]);
            remember(i);
            ++i;
        }
        ++tokens;
    }
    return out;
}

}  // namespace orvex::testing
