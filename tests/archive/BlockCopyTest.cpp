/*
 * Checks CopyBlocks from one file into another by committing the target and reading it back. The
 * parameterized test sets the copied range between two ordinary writes and compares the whole
 * file, so a wrong position before or after the copy shows as well as wrong bytes. A separate test
 * asks for more than the source holds and expects the read to fail.
 */
#include "archive/BlockCopy.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/SaveFile.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;

struct CopyCase {
    std::int64_t offset;
    std::int64_t count;
};

// Test names may hold only letters, digits and underscores, and must differ within the suite: {1,
// 1024} gives "1024BytesFromOffset1".
std::string CaseName(const CopyCase& c) {
    return std::to_string(c.count) + "BytesFromOffset" + std::to_string(c.offset);
}

void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << CaseName(c);
}

class FileToFileCopy : public testing::ScratchTest,
                       public ::testing::WithParamInterface<CopyCase> {};

// A copy between two files goes through the system; it must land where the file's own
// writes stand and leave them going on right behind it.
TEST_P(FileToFileCopy, LandsBetweenOrdinaryWrites) {
    const auto [offset, count] = GetParam();
    const Bytes source = testing::SampleBytes(5000, 9);
    Result<FileSource> from = FileSource::Open(Place("source.bin", source));
    ASSERT_TRUE(from.ok()) << from.error();
    const std::filesystem::path path = folder_ / "copy.out";
    Result<SaveFile> file = SaveFile::Create(path);
    ASSERT_TRUE(file.ok()) << file.error();
    FileSink sink(file.value());

    const Bytes before = testing::BytesOf("head");
    const Bytes after = testing::BytesOf("tail");
    ASSERT_TRUE(sink.Write(before).ok());
    ASSERT_TRUE(CopyBlocks(from.value(), offset, count, sink).ok());
    ASSERT_TRUE(sink.Write(after).ok());
    ASSERT_TRUE(file->Commit().ok());

    Bytes expected = before;
    // Needs offset + count to stay within the 5000 sample bytes, or the iterators run past the
    // end.
    expected.insert(expected.end(), source.begin() + offset, source.begin() + offset + count);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(testing::ReadFile(path), expected);
}

// The ranges are the whole source, two inner ones, its last byte (4999 + 1 = 5000) and an empty
// one, where "tail" must directly follow "head".
INSTANTIATE_TEST_SUITE_P(Ranges, FileToFileCopy,
                         ::testing::Values(CopyCase{0, 5000}, CopyCase{1, 1024},
                                           CopyCase{1033, 2500}, CopyCase{4999, 1},
                                           CopyCase{300, 0}),
                         [](const auto& info) { return CaseName(info.param); });

// A plain TEST_F on the parameterized fixture runs once and has no parameter, so GetParam must not
// be called here.
TEST_F(FileToFileCopy, RangePastTheSourceFailsAsBlockByBlock) {
    Result<FileSource> from = FileSource::Open(Place("source.bin", testing::SampleBytes(100, 3)));
    ASSERT_TRUE(from.ok());
    Result<SaveFile> file = SaveFile::Create(folder_ / "copy.out");
    ASSERT_TRUE(file.ok());
    FileSink sink(file.value());
    // Bytes 50 to 100 are asked for, but the last one in the source is 99.
    const Status copied = CopyBlocks(from.value(), 50, 51, sink);
    ASSERT_FALSE(copied.ok());
    EXPECT_NE(copied.error().find("cannot read"), std::string::npos) << copied.error();
}

}  // namespace
}  // namespace orvex
