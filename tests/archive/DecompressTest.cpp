#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>

#include "archive/Decompress.h"
#include "support/ArchiveBuilder.h"
#include "support/TestCompressor.h"

namespace orvex {
namespace {

using testing::Bytes;

struct DecodeCase {
    std::string name;
    int scheme;
    Bytes input;
    std::optional<Bytes> expected;  // nothing: the decoding fails
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

// 4096 literal bytes 0, 1, 2, ... in groups of eight, then the given tail.
Bytes AfterLiterals4096(const Bytes& tail) {
    Bytes input;
    for (int i = 0; i < 4096; ++i) {
        if (i % 8 == 0) input.push_back(0xFF);
        input.push_back(std::uint8_t(i));
    }
    input.insert(input.end(), tail.begin(), tail.end());
    return input;
}

// 24 literal bytes 0 to 23, then one reference of scheme 2's longest length, 18.
Bytes After24LiteralsLongestReference(unsigned distance) {
    Bytes input = AfterLiterals4096({});
    input.resize(27);
    const unsigned word = (distance - 1) << 4 | 15u;
    input.insert(input.end(), {0x00, std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)});
    return input;
}

Bytes First24Then(unsigned distance) {
    Bytes out;
    for (int i = 0; i < 24; ++i) out.push_back(std::uint8_t(i));
    for (int k = 0; k < 18; ++k) out.push_back(out[out.size() - distance]);
    return out;
}

Bytes First4096ThenTwo() {
    Bytes out;
    for (int i = 0; i < 4096; ++i) out.push_back(std::uint8_t(i));
    out.push_back(0);
    out.push_back(1);
    return out;
}

class DecompressTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecompressTest, Decodes) {
    const DecodeCase& c = GetParam();
    Result<Bytes> out = Decompress(c.input, c.scheme);
    if (c.expected) {
        ASSERT_TRUE(out.ok()) << out.error();
        EXPECT_EQ(out.value(), *c.expected);
    } else {
        EXPECT_FALSE(out.ok());
        EXPECT_FALSE(out.error().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DecompressTest,
    ::testing::Values(
        DecodeCase{"Empty", 1, {}, Bytes{}},
        DecodeCase{
            "EightLiterals", 2, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        // Literal 'A', then the word 0x0000: distance 1, the shortest length.
        DecodeCase{"ZeroWordScheme1", 1, {0x01, 'A', 0x00, 0x00}, Bytes{'A', 'A', 'A'}},
        DecodeCase{"ZeroWordScheme2", 2, {0x01, 'A', 0x00, 0x00}, Bytes{'A', 'A', 'A', 'A'}},
        // A, B, then distance 2 and length 5 overlapping the bytes it makes.
        DecodeCase{"Distance2Length5Scheme1",
                   1,
                   {0x03, 'A', 'B', 0x13, 0x00},
                   Bytes{'A', 'B', 'A', 'B', 'A', 'B', 'A'}},
        DecodeCase{"Distance2Length5Scheme2",
                   2,
                   {0x03, 'A', 'B', 0x12, 0x00},
                   Bytes{'A', 'B', 'A', 'B', 'A', 'B', 'A'}},
        DecodeCase{"LongestReference", 2, {0x01, 'x', 0x0F, 0x00}, Bytes(19, 'x')},
        // A literal, then only references of the longest length: the most output that so
        // little input gives.
        DecodeCase{"OnlyLongestReferences",
                   2,
                   {0x01, 'x', 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x00,
                    0x0F, 0,   0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0},
                   Bytes(1 + 15 * 18, 'x')},
        // The longest copy just clear of the bytes it makes, and one byte into them.
        DecodeCase{"LongestReferenceFromDistance18", 2, After24LiteralsLongestReference(18),
                   First24Then(18)},
        DecodeCase{"LongestReferenceFromDistance17", 2, After24LiteralsLongestReference(17),
                   First24Then(17)},
        DecodeCase{
            "FullLiteralGroupCutShort", 1, {0xFF, 1, 2, 3, 4, 5, 6, 7}, Bytes{1, 2, 3, 4, 5, 6, 7}},
        // 0xFFF0 reaches 4096 bytes back.
        DecodeCase{"FarReferenceTooFarBack", 1, {0x01, 'A', 0xF0, 0xFF}, std::nullopt},
        DecodeCase{"FarReferenceWithEnoughOutput", 1, AfterLiterals4096({0x00, 0xF0, 0xFF}),
                   First4096ThenTwo()},
        DecodeCase{"ReferenceBeforeAnyOutput", 1, {0x00, 0x00, 0x00}, std::nullopt},
        DecodeCase{"CutOffReference", 1, {0x01, 'A', 0x00}, std::nullopt},
        // The data ends after three tokens; the five flag bits left over are ignored.
        DecodeCase{"EndsInsideGroup", 1, {0x07, 'a', 'b', 'c'}, Bytes{'a', 'b', 'c'}},
        DecodeCase{"EndsInsideGroupAfterReference", 2, {0x01, 'a', 0x00, 0x00}, Bytes(4, 'a')},
        // A flag byte as the last byte: a literal bit appends nothing, a reference bit fails.
        DecodeCase{"FlagByteLastWithLiteralBit",
                   1,
                   {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01},
                   Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        DecodeCase{
            "FlagByteLastWithReferenceBit", 1, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x00}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(Decompress, CompressedSchemesSelectedByHeaderByte8) {
    EXPECT_EQ(SchemeForCompressionByte(1), 1);
    for (int byte : {2, 3, 255}) EXPECT_EQ(SchemeForCompressionByte(std::uint8_t(byte)), 2);
}

// Long runs of a few values, many of them repeated: references of every distance and length.
Bytes RunHeavy(std::size_t count) {
    const Bytes sample = testing::SampleBytes(count, 8);
    Bytes data;
    for (std::size_t i = 0; data.size() < count; ++i)
        data.insert(data.end(), std::size_t(sample[i] % 40 + 1), std::uint8_t(sample[i] % 3));
    data.resize(count);
    return data;
}

TEST(Decompress, LargeDataRoundTripsThroughBothSchemes) {
    for (const Bytes& data : {testing::SampleBytes(300'000, 7), RunHeavy(300'000)})
        for (int scheme : {1, 2}) {
            const Bytes packed = testing::Compress(data, scheme);
            ASSERT_LT(packed.size(), data.size());  // references were used, not only literals
            // The size expected is a guess only: short, right, long or absurd, the output is
            // what the data gives.
            for (std::int64_t expected :
                 {std::int64_t(0), std::int64_t(data.size() / 3), std::int64_t(data.size()),
                  std::int64_t(data.size() + 1), std::int64_t(INT32_MAX)}) {
                Result<Bytes> unpacked = Decompress(packed, scheme, expected);
                ASSERT_TRUE(unpacked.ok()) << unpacked.error();
                EXPECT_EQ(unpacked.value(), data) << "scheme " << scheme << ", " << expected;
            }
            // Read in blocks of 1024 bytes, as the window has it, the output is the same.
            MemorySource source(packed);
            MemorySink sink;
            int blocks = 0;
            ASSERT_TRUE(DecompressTo(source, 0, std::int64_t(packed.size()), scheme, sink,
                                     kNoOutputLimit, [&] { ++blocks; })
                            .ok());
            EXPECT_EQ(sink.Bytes, data);
            EXPECT_EQ(blocks, int((packed.size() + 1023) / 1024));
        }
}

// A source that remembers how far into it anything was read.
class WatchedSource final : public ByteSource {
public:
    explicit WatchedSource(std::span<const std::uint8_t> bytes) : inner_(bytes) {}
    std::int64_t Size() const override { return inner_.Size(); }
    bool Read(std::int64_t offset, std::span<std::uint8_t> out) override {
        reached = std::max(reached, offset + std::int64_t(out.size()));
        return inner_.Read(offset, out);
    }
    std::int64_t reached = 0;

private:
    MemorySource inner_;
};

// Data that expands without end stops being read and unpacked soon after its output passes
// the limit: neither the input nor the output is taken in whole.
TEST(Decompress, OutputPastTheLimitEndsTheDecodingEarly) {
    const Bytes endless = testing::EndlessRun(60'000);  // 1 MB unpacking to 8.6 MB
    WatchedSource source(endless);
    MemorySink sink;
    const Status unpacked = DecompressTo(source, 0, std::int64_t(endless.size()), 2, sink, 100'000);
    ASSERT_FALSE(unpacked.ok());
    EXPECT_EQ(unpacked.kind(), ErrorKind::DoesNotFit);
    EXPECT_NE(unpacked.error().find("more than 100000 bytes"), std::string::npos)
        << unpacked.error();
    EXPECT_LE(source.reached, 128 * 1024);
    EXPECT_TRUE(sink.Bytes.empty());
    // Unpacked into memory, the same, whatever size the entry claims.
    for (std::int64_t expected : {std::int64_t(0), std::int64_t(INT32_MAX)}) {
        WatchedSource again(endless);
        const Result<Bytes> whole =
            DecompressWhole(again, 0, std::int64_t(endless.size()), 2, expected, 100'000);
        ASSERT_FALSE(whole.ok());
        EXPECT_EQ(whole.kind(), ErrorKind::DoesNotFit);
        EXPECT_LE(again.reached, 128 * 1024);
    }
    // Without a limit it all unpacks, handed on in pieces.
    MemorySink whole;
    ASSERT_TRUE(DecompressTo(source, 0, std::int64_t(endless.size()), 2, whole).ok());
    EXPECT_EQ(whole.Bytes.size(), 1u + 7 * 18 + 59'999u * 144);
    EXPECT_TRUE(std::all_of(whole.Bytes.begin(), whole.Bytes.end(),
                            [](std::uint8_t b) { return b == 'A'; }));
}

}  // namespace
}  // namespace orvex
