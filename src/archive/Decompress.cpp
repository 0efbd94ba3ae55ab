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
// A group is a flag byte and at most eight two-byte references.
constexpr std::size_t kLongestGroup = 17;
// How far back a reference reaches at most, and so how much output must stay at hand.
constexpr std::size_t kWindow = 4096;
// Output is handed on in pieces of about this size, input read in blocks of kInputBlock.
constexpr std::size_t kOutputPiece = 256 * 1024;
constexpr std::size_t kInputBlock = 64 * 1024;

// The most output `count` input bytes can give: every two of them a reference of the longest
// run.
std::size_t MostOutputOf(std::int64_t count) {
    return (std::size_t(count) / 2 + 1) * kLongestToken;
}

// The output grows by appending; it is written through a pointer into a buffer with room to
// spare behind the end. Handed on to a sink, the buffer is no larger than a piece and the
// window, nor than the most output the input can give, so that a small entry costs a small
// buffer (one that never fills); when it fills, all but the last kWindow bytes go to the sink.
// Kept whole, the buffer is the output itself and grows geometrically, no larger than the
// most the input can give or the limit lets through: each byte is written once, where it stays.
class Output {
public:
    Output(ByteSink& sink, std::int64_t inputCount)
        : sink_(&sink),
          bytes_(std::min(kOutputPiece + kWindow, MostOutputOf(inputCount)) + kSlack) {}
    Output(std::size_t expected, std::size_t most)
        : bytes_(std::min(expected, most) + kSlack), most_(most + kSlack) {}

    // Every byte appended so far, handed on or not.
    std::int64_t total() const { return handedOn_ + std::int64_t(size_); }
    std::uint8_t* end() { return bytes_.data() + size_; }
    Status MakeRoom() {
        if (bytes_.size() - size_ >= kSlack) return {};
        if (!sink_) {
            bytes_.resize(std::max(std::min(2 * bytes_.size(), most_), size_ + kSlack));
            return {};
        }
        const std::size_t keep = kWindow;
        if (Status written = sink_->Write(std::span(bytes_.data(), size_ - keep)); !written)
            return written;
        handedOn_ += std::int64_t(size_ - keep);
        std::memmove(bytes_.data(), bytes_.data() + size_ - keep, keep);
        size_ = keep;
        return {};
    }
    void Grow(std::size_t count) { size_ += count; }
    Status Finish() { return sink_->Write(std::span(bytes_.data(), size_)); }
    // The whole output, of a buffer kept whole.
    std::vector<std::uint8_t> Take() && {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    ByteSink* sink_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::size_t most_ = 0;
    std::size_t size_ = 0;
    std::int64_t handedOn_ = 0;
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

namespace {

Status Unpack(ByteSource& source, std::int64_t offset, std::int64_t count, int scheme,
              Output& output, std::int64_t maxOutput, const PendingEvents& pendingEvents) {
    const std::size_t lengthBase = 1 + unsigned(scheme);
    const std::size_t block = pendingEvents ? std::size_t(kCopyBlockSize) : kInputBlock;
    // in holds input bytes from the absolute position base on; p is the next one to decode.
    std::vector<std::uint8_t> in(std::size_t(std::clamp<std::int64_t>(count, 0, block)) +
                                 kLongestGroup);
    std::size_t have = 0, p = 0;
    std::int64_t base = 0, read = 0;
    auto at = [&](std::size_t position) { return std::to_string(base + std::int64_t(position)); };
    for (;;) {
        // Groups are decoded whole: until the input's end, at least a whole group is at hand.
        if (read < count && have - p < kLongestGroup) {
            std::memmove(in.data(), in.data() + p, have - p);
            base += std::int64_t(p);
            have -= p;
            p = 0;
            const std::size_t n = std::size_t(std::min<std::int64_t>(block, count - read));
            if (!source.Read(offset + read, std::span(in.data() + have, n)))
                return Status::Fail("cannot read " + std::to_string(n) + " bytes at offset " +
                                    std::to_string(offset + read));
            have += n;
            read += std::int64_t(n);
            if (pendingEvents) pendingEvents();
            continue;
        }
        if (p >= have) break;
        if (output.total() > maxOutput)
            return Status::Fail(ErrorKind::DoesNotFit, "the compressed data unpacks to more than " +
                                                           std::to_string(maxOutput) + " bytes");
        const std::uint8_t* data = in.data();
        const std::size_t size = have;
        if (Status room = output.MakeRoom(); !room) return room;
        unsigned flags = data[p++];
        // Eight literals in a row, all within the input: one copy.
        if (flags == 0xFF && size - p >= 8) {
            std::memcpy(output.end(), data + p, 8);
            output.Grow(8);
            p += 8;
            continue;
        }
        // The group's first token is decoded even when the flag byte was the last byte:
        // a literal then appends nothing, a reference is cut off.
        for (int token = 0; token < 8; ++token, flags >>= 1) {
            if (token > 0 && p >= size) break;
            if (flags & 1u) {
                if (p < size) {
                    *output.end() = data[p];
                    output.Grow(1);
                }
                ++p;
                continue;
            }
            if (p + 1 >= size)
                return Status::Fail("the compressed data ends inside a reference at byte " + at(p));
            const unsigned word = data[p] | unsigned(data[p + 1]) << 8;
            const std::size_t length = (word & 15u) + lengthBase;
            const std::size_t distance = (word >> 4) + 1;
            if (std::int64_t(distance) > output.total())
                return Status::Fail("the compressed data refers " + std::to_string(distance) +
                                    " bytes back at byte " + at(p) +
                                    ", before the start of its output");
            p += 2;
            CopyBack(output.end(), distance, length);
            output.Grow(length);
        }
    }
    if (output.total() > maxOutput)
        return Status::Fail(ErrorKind::DoesNotFit, "the compressed data unpacks to more than " +
                                                       std::to_string(maxOutput) + " bytes");
    return {};
}

}  // namespace

Status DecompressTo(ByteSource& source, std::int64_t offset, std::int64_t count, int scheme,
                    ByteSink& out, std::int64_t maxOutput, const PendingEvents& pendingEvents) {
    Output output(out, count);
    if (Status unpacked = Unpack(source, offset, count, scheme, output, maxOutput, pendingEvents);
        !unpacked)
        return unpacked;
    return output.Finish();
}

Result<std::vector<std::uint8_t>> DecompressWhole(ByteSource& source, std::int64_t offset,
                                                  std::int64_t count, int scheme,
                                                  std::int64_t expectedSize, std::int64_t maxOutput,
                                                  const PendingEvents& pendingEvents) {
    // Without a size to expect, the output is taken to be about twice the input to begin with.
    const std::size_t most = std::size_t(std::min<std::int64_t>(
        std::int64_t(MostOutputOf(count)), std::max<std::int64_t>(maxOutput, 0)));
    const std::size_t expected =
        expectedSize > 0 ? std::size_t(std::min<std::int64_t>(expectedSize, std::int64_t(most)))
                         : 2 * std::size_t(std::max<std::int64_t>(count, 0));
    Output output(expected, most);
    if (Status unpacked = Unpack(source, offset, count, scheme, output, maxOutput, pendingEvents);
        !unpacked)
        return unpacked.failure();
    return std::move(output).Take();
}

Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> input, int scheme,
                                             std::int64_t expectedSize) {
    MemorySource source(input);
    return DecompressWhole(source, 0, std::int64_t(input.size()), scheme, expectedSize);
}

}  // namespace orvex
