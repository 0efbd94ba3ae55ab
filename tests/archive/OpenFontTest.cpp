/*
 * Loads a font out of an archive with LoadFontFromArchive, and makes temporary files with
 * TempFileName, to check both against sound and damaged input. The fixture puts the archive in a
 * scratch folder and hands the loader a subfolder for temporary files, so a listing of that
 * subfolder shows whatever a load leaves behind. Sound archives must give back the font that was
 * encoded, while damaged or oversized ones must fail with a message that names the trouble. Each
 * test of the loader ends by checking that the subfolder is empty, after success and failure
 * alike.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>

#include "archive/ArchiveFiles.h"
#include "archive/FontEntry.h"
#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"
#include "support/TestCompressor.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;

class OpenFontTest : public testing::ScratchTest {
protected:
    // The base SetUp has to run first because it makes folder_. The archive itself goes into
    // folder_ and not into temp_, or the checks for an empty temp_ would find it there.
    void SetUp() override {
        ScratchTest::SetUp();
        temp_ = folder_ / "program";
        std::filesystem::create_directory(temp_);
    }
    // Each call writes to the same ress.hqr, which lets a test loop over several archives.
    Result<GlyphTable> Open(const Bytes& archive) {
        const std::array folders{temp_};
        return LoadFontFromArchive(Place("ress.hqr", archive), folders);
    }
    std::filesystem::path temp_;
};

TEST_F(OpenFontTest, ReadsStoredAndCompressedFontEntries) {
    const GlyphTable font = testing::SampleFont(1);
    const Bytes bytes = EncodeFont(font).value();
    // Type 0 stores the bytes as they are, 1 and 2 go through Compress. The font is entry 1
    // between two entries of filler, so reading a neighbour by mistake cannot pass.
    for (std::uint16_t compression : {0, 1, 2}) {
        const Bytes data = compression ? testing::Compress(bytes, compression) : bytes;
        Result<GlyphTable> read = Open(testing::BuildArchive(
            {TestEntry{Bytes(100, 0x55)}, TestEntry{data, compression}, TestEntry{Bytes(9, 1)}}));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(testing::SameFont(read.value(), font)) << "compression " << compression;
        EXPECT_TRUE(testing::FileNames(temp_).empty()) << "the temporary file is left behind";
    }
}

// A font entry that expands without end (2.5 MB unpacking to 21 MB, more than any font file)
// is refused once its output passes the largest font file, in the memory of a few pieces:
// neither its data nor what it unpacks to is held whole.
TEST_F(OpenFontTest, EntryThatExpandsWithoutEndIsRefusedInLittleMemory) {
    const auto archive =
        Place("ress.hqr",
              testing::BuildArchive({std::nullopt, TestEntry{testing::EndlessRun(150'000), 2}}));
    // ru_maxrss is a peak that never falls, so the archive is built before the first reading;
    // otherwise its memory would count as the load's.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const Result<GlyphTable> read = LoadFontFromArchive(archive, std::array{temp_});
    getrusage(RUSAGE_SELF, &after);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("more than 16713732 bytes, the size of the largest font file"),
              std::string::npos)
        << read.error();
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024);  // in KiB
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

// A stored font entry larger than any font file is refused before any of it is copied.
TEST_F(OpenFontTest, StoredEntryLargerThanAnyFontIsRefusedUnread) {
    constexpr std::int32_t kStored = 20'000'000;
    Bytes head = testing::BuildArchive({std::nullopt, TestEntry{Bytes(4, 0)}});
    const std::int32_t entry = testing::SlotOf(head, 1);
    const auto stored = LongToBytes(kStored);
    // The stored size is the field four bytes into the entry header. Only this claim grows to
    // 20,000,000; the data behind it is still 4 bytes.
    std::copy(stored.begin(), stored.end(), head.begin() + entry + 4);
    testing::PutSlot(head, 2, entry + EntryHeader::kSize + kStored);
    const auto archive = Place("ress.hqr", head);
    // Growing the file on disk supplies the claimed data as zeros without building 20 MB in
    // memory. The length has to match the claim, or the entry could be refused for reaching past
    // the end instead of for its size.
    std::filesystem::resize_file(archive, std::uintmax_t(entry) + EntryHeader::kSize + kStored);
    const Result<GlyphTable> read = LoadFontFromArchive(archive, std::array{temp_});
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("holds 20000000 bytes"), std::string::npos) << read.error();
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

// A temporary file is made with its bytes in it, and goes with the TempFile.
TEST(TempFileName, FallsBackToTheNextFolderAndIsNamedWithEightLetters) {
    const std::filesystem::path fallback = std::filesystem::temp_directory_path();
    const std::array folders{std::filesystem::path("/nonexistent/orvex-program-folder"), fallback};
    Result<TempFile> file = TempFileName(folders, testing::BytesOf("font"));
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file->path().parent_path(), fallback);
    const std::string name = file->path().filename().string();
    ASSERT_EQ(name.size(), 12u);
    EXPECT_EQ(name.substr(8), ".tmp");
    for (char letter : name.substr(0, 8)) EXPECT_TRUE(letter >= 'a' && letter <= 'z') << name;
    // The path is copied out because the next step drops the TempFile: assigning a failed Result
    // destroys the one held in it, and the file on disk goes with it.
    const std::filesystem::path path = file->path();
    EXPECT_EQ(testing::ReadFile(path), testing::BytesOf("font"));
    file = Result<TempFile>::Fail("dropped");
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct BadArchive {
    std::string name;
    Bytes bytes;
    std::string messagePart;
    friend void PrintTo(const BadArchive& c, std::ostream* os) { *os << c.name; }
};

// The archive is taken by value, so the change is made to a copy.
Bytes WithSlot(Bytes archive, int index, std::int32_t value) {
    testing::PutSlot(archive, index, value);
    return archive;
}

// Sound as an archive but without a font: entry 1 is 50 bytes of filler. Unaltered, it gets as far
// as the font decoding and is refused there.
Bytes Standard() {
    return testing::BuildArchive({TestEntry{Bytes(8, 1)}, TestEntry{Bytes(50, 2)}});
}

class OpenBadArchiveTest : public OpenFontTest, public ::testing::WithParamInterface<BadArchive> {};

TEST_P(OpenBadArchiveTest, FailsWithoutFontOrTemporaryFile) {
    Result<GlyphTable> read = Open(GetParam().bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(GetParam().messagePart), std::string::npos) << read.error();
    EXPECT_TRUE(testing::FileNames(temp_).empty());
}

// The slot of entry 1 is bytes 4 to 7 of the file. A file of six bytes cuts that slot in half, and
// a slot holding the file's length less 4 leaves 4 bytes for a header of 10.
INSTANTIATE_TEST_SUITE_P(
    Refused, OpenBadArchiveTest,
    ::testing::Values(
        BadArchive{"ShorterThanTheSlot", {0x0C, 0, 0, 0, 0x20, 0}, "too short"},
        BadArchive{"SlotHoldsZero", WithSlot(Standard(), 1, 0), "no entry 1"},
        BadArchive{"SlotNegative", WithSlot(Standard(), 1, -5), "negative"},
        BadArchive{"HeaderPastTheEnd", WithSlot(Standard(), 1, std::int32_t(Standard().size()) - 4),
                   "header"},
        BadArchive{"DataPastTheEnd",
                   [] {
                       // Entry 1 is the last one, so losing the final byte leaves 49 data bytes
                       // where its header still claims 50.
                       Bytes b = Standard();
                       b.resize(b.size() - 1);
                       return b;
                   }(),
                   "past the end"},
        BadArchive{"MalformedCompressedData",
                   testing::BuildArchive({std::nullopt, TestEntry{{0x00, 0x10, 0x00}, 2}}),
                   "compressed"},
        BadArchive{"EmptyEntry", testing::BuildArchive({std::nullopt, TestEntry{}}), "not a font"},
        BadArchive{"EntryIsNoFont", Standard(), "not a font"}),
    [](const auto& info) { return info.param.name; });

TEST_F(OpenFontTest, MissingFileIsReported) {
    const std::array folders{temp_};
    EXPECT_FALSE(LoadFontFromArchive(folder_ / "absent.hqr", folders).ok());
    EXPECT_TRUE(testing::FileNames(temp_).empty());
}

}  // namespace
}  // namespace orvex
