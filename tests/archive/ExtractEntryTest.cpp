/*
 * Checks how one archive entry is copied or unpacked into a sink. Most tests build an archive in
 * memory and go through a helper that locates the font entry, passes its offset, stored size and
 * compression byte to ExtractEntry, and returns the collected bytes or the first failure. The
 * tests for broken data and bad ranges call ExtractEntry directly, because the helper drops the
 * sink on failure and they must see that it stayed empty. A counting callback shows how often
 * extraction yields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "support/ArchiveBuilder.h"
#include "support/TestCompressor.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;

// Extracts entry 1 of the archive the way the open command does.
Result<Bytes> ExtractFontEntry(const Bytes& archiveBytes, int* pendingEventRuns = nullptr) {
    MemorySource archive(archiveBytes);
    Result<EntryLocation> entry = LocateEntry(archive, FontEntryIndex);
    if (!entry) return entry.failure();
    MemorySink out;
    // A null counter is allowed: the callback still runs but counts nothing.
    const PendingEvents count = [pendingEventRuns] {
        if (pendingEventRuns) ++*pendingEventRuns;
    };
    if (Status done = ExtractEntry(archive, out, entry->Offset, entry->Header.StoredSize,
                                   entry->Header.CompressionByte(), count);
        !done)
        return done.failure();
    return out.Bytes;
}

TEST(ExtractEntry, StoredEntryIsCopiedInBlocksWithAShortLastOne) {
    const Bytes data = testing::SampleBytes(2500, 1);
    // The font is entry 1, so it sits between neighbours with other fill bytes; a wrong offset
    // would bring 0xEE or 0xDD into the result.
    const Bytes archive = testing::BuildArchive(
        {TestEntry{Bytes(30, 0xEE)}, TestEntry{data}, TestEntry{Bytes(40, 0xDD)}});
    int runs = 0;
    Result<Bytes> out = ExtractFontEntry(archive, &runs);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out.value(), data);
    EXPECT_EQ(runs, 1 + 3);  // before the first block and after each of 1024, 1024, 452
}

TEST(ExtractEntry, EmptyEntryWritesNothingAndDoesNotYield) {
    int runs = 0;
    Result<Bytes> out = ExtractFontEntry(testing::BuildArchive({std::nullopt, TestEntry{}}), &runs);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_TRUE(out.value().empty());
    // Even the call that comes before the first block of a non-empty entry is absent here.
    EXPECT_EQ(runs, 0);
}

// Header bytes 8 and 9 decide how the same four data bytes read: a literal 'A' and the
// word 0x0000, which repeats it 2 times in scheme 1 and 3 times in scheme 2.
struct CompressionCase {
    std::uint16_t type;  // byte 8 low, byte 9 high
    Bytes expected;
};

// "Byte8Is01Byte9Is00": the header bytes the case sets.
std::string HeaderBytesName(std::uint16_t type) {
    // Each half of the 16-bit type is at most 0xFF, so the name takes 18 characters and a
    // terminator. It holds only letters and digits, as GoogleTest requires of parameter names.
    char name[32];
    std::snprintf(name, sizeof name, "Byte8Is%02XByte9Is%02X", type & 0xFF, type >> 8);
    return name;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompressionCase; otherwise failures print raw bytes.
void PrintTo(const CompressionCase& c, std::ostream* out) {
    *out << HeaderBytesName(c.type);
}

class CompressionByteTest : public ::testing::TestWithParam<CompressionCase> {};

TEST_P(CompressionByteTest, OnlyByte8SelectsTheScheme) {
    const Bytes data{0x01, 'A', 0x00, 0x00};
    Result<Bytes> out =
        ExtractFontEntry(testing::BuildArchive({std::nullopt, TestEntry{data, GetParam().type}}));
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out.value(), GetParam().expected);
}

// Byte 8 of 0 copies the data even when byte 9 is 1 (0x0100), 1 selects scheme 1, and 2, 3 and
// 0xFF all unpack as scheme 2. 0x0101 gives the same three letters as 0x0001, so byte 9 has no
// say.
INSTANTIATE_TEST_SUITE_P(HeaderBytes, CompressionByteTest,
                         ::testing::Values(CompressionCase{0x0001, Bytes(3, 'A')},
                                           CompressionCase{0x0002, Bytes(4, 'A')},
                                           CompressionCase{0x0003, Bytes(4, 'A')},
                                           CompressionCase{0x00FF, Bytes(4, 'A')},
                                           CompressionCase{0x0100, {0x01, 'A', 0x00, 0x00}},
                                           CompressionCase{0x0101, Bytes(3, 'A')}),
                         [](const auto& info) { return HeaderBytesName(info.param.type); });

TEST(ExtractEntry, LargeCompressedEntriesOfBothSchemesUnpackInFull) {
    const Bytes data = testing::SampleBytes(200'000, 3);
    for (std::uint16_t scheme : {1, 2}) {
        // UnpackedSize is wrong on purpose: the data alone decides the output.
        const Bytes archive = testing::BuildArchive(
            {TestEntry{Bytes(12, 1)}, TestEntry{testing::Compress(data, scheme), scheme, 5},
             TestEntry{Bytes(7, 2)}});
        int runs = 0;
        Result<Bytes> out = ExtractFontEntry(archive, &runs);
        ASSERT_TRUE(out.ok()) << out.error();
        EXPECT_EQ(out.value(), data) << "scheme " << scheme;
        EXPECT_GT(runs, 1);
    }
}

TEST(ExtractEntry, MalformedCompressedDataWritesNothing) {
    const Bytes archive = testing::BuildArchive(
        {std::nullopt, TestEntry{{0x03, 'A', 'B', 0xF0, 0xFF}, 1}});  // 4096 bytes back
    MemorySource source(archive);
    MemorySink out;
    // Two literals put only two bytes in the output, so a reference 4096 bytes back points before
    // its start.
    const Status done = ExtractEntry(source, out, testing::SlotOf(archive, 1), 5, 1);
    EXPECT_FALSE(done.ok());
    // The literals 'A' and 'B' decode before the bad reference is met, yet they must not reach the
    // sink either.
    EXPECT_TRUE(out.Bytes.empty());
}

TEST(ExtractEntry, DataOutsideTheArchiveIsRefused) {
    const Bytes archive = testing::BuildArchive({std::nullopt, TestEntry{Bytes(20, 9)}});
    MemorySource source(archive);
    // Both the plain copy and the unpacking path must check the range.
    for (std::uint8_t compression : {0, 1}) {
        MemorySink out;
        // The last entry holds 20 bytes, so a size of 21 runs one byte past the archive's end; the
        // next call starts before its beginning.
        EXPECT_FALSE(ExtractEntry(source, out, testing::SlotOf(archive, 1), 21, compression).ok());
        EXPECT_FALSE(ExtractEntry(source, out, -4, 2, compression).ok());
        EXPECT_TRUE(out.Bytes.empty());
    }
}

}  // namespace
}  // namespace orvex
