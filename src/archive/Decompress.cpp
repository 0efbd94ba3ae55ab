#include "archive/Decompress.h"

#include <string>

namespace orvex {

int SchemeForCompressionByte(std::uint8_t compressionByte) {
    return compressionByte == 1 ? 1 : 2;
}

Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> input, int scheme) {
    using Unpacked = Result<std::vector<std::uint8_t>>;
    std::vector<std::uint8_t> output;
    std::size_t p = 0;
    while (p < input.size()) {
        unsigned flags = input[p++];
        // The group's first token is decoded even when the flag byte was the last byte:
        // a literal then appends nothing, a reference is cut off.
        for (int token = 0; token < 8; ++token, flags >>= 1) {
            if (token > 0 && p >= input.size()) break;
            if (flags & 1u) {
                if (p < input.size()) output.push_back(input[p]);
                ++p;
                continue;
            }
            if (p + 1 >= input.size())
                return Unpacked::Failure("the compressed data ends inside a reference at byte " +
                                         std::to_string(p));
            const unsigned word = input[p] | unsigned(input[p + 1]) << 8;
            const std::size_t length = (word & 15u) + 1 + unsigned(scheme);
            const std::size_t distance = (word >> 4) + 1;
            if (distance > output.size())
                return Unpacked::Failure("the compressed data refers " + std::to_string(distance) +
                                         " bytes back at byte " + std::to_string(p) +
                                         ", before the start of its output");
            p += 2;
            const std::size_t base = output.size() - distance;
            for (std::size_t k = 0; k < length; ++k) {
                const std::uint8_t byte = output[base + k];
                output.push_back(byte);
            }
        }
    }
    return output;
}

}  // namespace orvex
