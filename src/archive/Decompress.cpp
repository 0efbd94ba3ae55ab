#include "archive/Decompress.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace orvex {

namespace {

// The longest run one token appends, and the room kept behind the output's end: enough for a
// whole group of eight tokens written with fixed-size copies, which may store up to 24 bytes
// for a token, so a group needs one room check only.
constexpr std::size_t kLongestToken = 18;
constexpr std::size_t kLongestStore = 24;
constexpr std::size_t kSlack = 7 * kLongestToken + kLongestStore;

// The output grows by appending; it is written through a pointer into a buffer that is
// enlarged ahead of need, and cut to the bytes appended at the end.
class Output {
public:
    explicit Output(std::size_t expected) : bytes_(std::max<std::size_t>(expected, 256)) {}

    std::size_t size() const { return size_; }
    std::uint8_t* end() { return bytes_.data() + size_; }
    void MakeRoom() {
        if (bytes_.size() - size_ < kSlack) bytes_.resize(bytes_.size() * 2);
    }
    void Grow(std::size_t count) { size_ += count; }
    std::vector<std::uint8_t> Take() && {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

// Appends `length` bytes read from `distance` bytes back, each read seeing the bytes the
// copy has already appended, as a byte-by-byte copy does. Copies are of fixed sizes, and the
// spare bytes they store past `length` land in the slack, to be overwritten by what follows.
void CopyBack(std::uint8_t* to, std::size_t distance, std::size_t length) {
    const std::uint8_t* from = to - distance;
    if (distance >= kLongestToken) {
        // No overlap.
        std::memcpy(to, from, 16);
        std::memcpy(to + 16, from + 16, 2);
    } else if (distance == 1) {
        std::memset(to, from[0], kLongestToken);
    } else if (distance >= 8) {
        // Each eight bytes read were appended before they are read.
        for (std::size_t k = 0; k < length; k += 8) std::memcpy(to + k, from + k, 8);
    } else {
        for (std::size_t k = 0; k < length; ++k) to[k] = from[k];
    }
}

}  // namespace

int SchemeForCompressionByte(std::uint8_t compressionByte) {
    return compressionByte == 1 ? 1 : 2;
}

Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> input, int scheme) {
    using Unpacked = Result<std::vector<std::uint8_t>>;
    const std::uint8_t* in = input.data();
    const std::size_t size = input.size();
    const std::size_t lengthBase = 1 + unsigned(scheme);
    Output output(size * 3);
    std::size_t p = 0;
    while (p < size) {
        unsigned flags = in[p++];
        // Eight literals in a row, all within the input: one copy.
        if (flags == 0xFF && size - p >= 8) {
            output.MakeRoom();
            std::memcpy(output.end(), in + p, 8);
            output.Grow(8);
            p += 8;
            continue;
        }
        // The group's first token is decoded even when the flag byte was the last byte:
        // a literal then appends nothing, a reference is cut off.
        output.MakeRoom();
        for (int token = 0; token < 8; ++token, flags >>= 1) {
            if (token > 0 && p >= size) break;
            if (flags & 1u) {
                if (p < size) {
                    *output.end() = in[p];
                    output.Grow(1);
                }
                ++p;
                continue;
            }
            if (p + 1 >= size)
                return Unpacked::Fail("the compressed data ends inside a reference at byte " +
                                      std::to_string(p));
            const unsigned word = in[p] | unsigned(in[p + 1]) << 8;
            const std::size_t length = (word & 15u) + lengthBase;
            const std::size_t distance = (word >> 4) + 1;
            if (distance > output.size())
                return Unpacked::Fail("the compressed data refers " + std::to_string(distance) +
                                      " bytes back at byte " + std::to_string(p) +
                                      ", before the start of its output");
            p += 2;
            CopyBack(output.end(), distance, length);
            output.Grow(length);
        }
    }
    return std::move(output).Take();
}

}  // namespace orvex
