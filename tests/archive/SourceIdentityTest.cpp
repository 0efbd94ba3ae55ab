// The identity of a font's source on disk: the font's bytes decide whether it changed, for an
// archive those of its font entry alone.
#include "archive/SourceIdentity.h"

#include <gtest/gtest.h>

#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"
#include "support/TestCompressor.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;

Bytes Archive(const Bytes& font, std::uint16_t compression, int otherSeed) {
    return testing::BuildArchive(
        {TestEntry{testing::SampleBytes(300, otherSeed)},
         TestEntry{compression ? testing::Compress(font, compression) : font, compression},
         TestEntry{testing::SampleBytes(50, 9)}});
}

class SourceIdentityTest : public testing::ScratchTest {
protected:
    FontSource Read(FontSource::Kind kind, const Bytes& bytes) {
        FontSource source{kind, Place("source", bytes), {}, {}};
        Result<FileIdentity> identity = ReadIdentity(kind, source.path);
        EXPECT_TRUE(identity.ok()) << identity.error();
        if (identity) source.identity = identity.value();
        return source;
    }
};

TEST_F(SourceIdentityTest, AnArchiveChangesOnlyWithItsFontEntry) {
    const Bytes font = testing::SampleFontBytes(1);
    const FontSource source = Read(FontSource::Kind::ArchiveEntry, Archive(font, 2, 1));
    // The hash is that of the font's bytes once unpacked.
    EXPECT_EQ(source.identity.fontHash, HashBytes(font));
    EXPECT_FALSE(FontChangedAtSource(source));

    // Another entry changed, the font entry stored anew in another way: the font is the same.
    Place("source", Archive(font, 0, 2));
    EXPECT_NE(StampOfPath(source.path), source.identity.stamp);
    EXPECT_FALSE(FontChangedAtSource(source));
    Result<FileIdentity> now = CurrentIdentity(source);
    ASSERT_TRUE(now.ok());
    EXPECT_EQ(now->fontHash, source.identity.fontHash);

    Place("source", Archive(testing::SampleFontBytes(2), 0, 2));
    EXPECT_TRUE(FontChangedAtSource(source));
    // An entry that no longer unpacks, and a file that is gone, count as changed.
    Place("source", Archive({0x00, 0xF0, 0xFF}, 1, 2));
    EXPECT_TRUE(FontChangedAtSource(source));
    std::filesystem::remove(source.path);
    EXPECT_TRUE(FontChangedAtSource(source));
    EXPECT_EQ(CurrentIdentity(source).kind(), ErrorKind::NotFound);
}

TEST_F(SourceIdentityTest, AFileChangesWithAnyOfItsBytes) {
    for (FontSource::Kind kind : {FontSource::Kind::FontFile, FontSource::Kind::OtherFormat}) {
        const FontSource source = Read(kind, testing::BytesOf("STARTFONT 2.1\n"));
        EXPECT_EQ(source.identity.fontHash, HashBytes(testing::BytesOf("STARTFONT 2.1\n")));
        // Written again with the same bytes: a new stamp, the same font.
        Place("source", testing::BytesOf("STARTFONT 2.1\n"));
        EXPECT_FALSE(FontChangedAtSource(source));
        Place("source", testing::BytesOf("STARTFONT 2.2\n"));
        EXPECT_TRUE(FontChangedAtSource(source));
    }
}

// A save hands back the bytes it wrote, whose hash is the one a read of the saved file gives.
TEST_F(SourceIdentityTest, ASaveGivesTheBytesOfTheFileItWrote) {
    const std::filesystem::path path = Place("saved.ldc", testing::BytesOf("older bytes"));
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(SaveFontFile(path, testing::SampleFont(3), nullptr, nullptr, &saved).ok());
    EXPECT_EQ(saved, testing::SampleFontBytes(3));
    const Result<FileIdentity> read = ReadIdentity(FontSource::Kind::FontFile, path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(HashBytes(saved), read->fontHash);
}

}  // namespace
}  // namespace orvex
