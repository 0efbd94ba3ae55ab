// The recovery file's contents: every glyph as it stands and the font's source, back exactly,
// and nothing made of a file that is cut off or damaged.
#include "font/RecoveryRecord.h"

#include <gtest/gtest.h>

#include "support/SampleFont.h"

namespace orvex {
namespace {

RecoveryRecord Sample() {
    RecoveryRecord record;
    record.font = testing::SampleFont(7);
    // Values the font file cannot hold are still unsaved work.
    record.font[1].ScreenY = 256;
    record.font[2].ScreenX = -300;
    record.font[3].Width = 0;  // a grid kept under a size of 0, as the editor leaves it
    record.font[3].Height = 4;
    record.font[3].Pixels = PixelGrid(3, 4);
    record.font[3].Pixels.Set(2, 3, PixelGrid::kInk);
    record.font[4].Width = record.font[4].Height = 255;
    record.font[4].Pixels = PixelGrid(255, 255);
    for (int i = 0; i < 255; ++i) record.font[4].Pixels.Set(i, 254 - i, PixelGrid::kInk);
    record.source.kind = FontSource::Kind::ArchiveEntry;
    record.source.path = "/home/u/game \n%odd/r\xE9ss.hqr";
    record.source.script = "Central European";
    record.source.identity.stamp = FileStamp{2049, 123456789, 16011, 1700000000123456789, -5};
    record.source.identity.fontHash = HashBytes(testing::BytesOf("font"));
    record.keptAt = 1700000123;
    return record;
}

TEST(RecoveryRecordTest, KeepsEveryGlyphAndTheSourceExactly) {
    for (const RecoveryRecord& record : {Sample(), RecoveryRecord{}}) {
        Result<RecoveryRecord> back = DecodeRecovery(EncodeRecovery(record));
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == record);
    }
}

TEST(RecoveryRecordTest, RefusesWhatIsCutOffOrDamaged) {
    const testing::Bytes whole = EncodeRecovery(Sample());
    // Cut anywhere, the file gives nothing.
    for (std::size_t length = 0; length < whole.size(); length += 1 + length / 64)
        EXPECT_FALSE(DecodeRecovery(std::span(whole).first(length)).ok()) << length;
    testing::Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRecovery(longer).ok());

    const std::string text(whole.begin(), whole.end());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return testing::BytesOf(changed);
    };
    const std::pair<std::string, std::string> damages[] = {
        {"Orvex Font recovery 1", "Orvex Font recovery 9"},
        {"archive-entry", "archive"},
        {"kept-at 1700000123", "kept-at soon"},
        {"%0A", "%0"},
        {"stamp 2049", "stamp x"},
        {"font-hash ", "font-hash 0"},
    };
    for (const auto& [from, to] : damages) {
        Result<RecoveryRecord> read = DecodeRecovery(replaced(from, to));
        EXPECT_FALSE(read.ok()) << to;
        EXPECT_EQ(read.ok() ? ErrorKind::Generic : read.kind(), ErrorKind::BadData) << to;
    }
}

// A grid whose size claims more than the file holds, or more than any glyph has, is refused
// before it is made.
TEST(RecoveryRecordTest, RefusesAGridLargerThanTheFile) {
    RecoveryRecord record;
    testing::Bytes bytes = EncodeRecovery(record);
    const std::size_t glyphs = bytes.size() - 256 * 12;
    for (std::uint16_t columns : {std::uint16_t(32767), std::uint16_t(32768)}) {
        testing::Bytes claimed = bytes;
        claimed[glyphs + 8] = std::uint8_t(columns);
        claimed[glyphs + 9] = std::uint8_t(columns >> 8);
        claimed[glyphs + 10] = 0xFF;
        claimed[glyphs + 11] = 0x7F;
        Result<RecoveryRecord> read = DecodeRecovery(claimed);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find("glyph 0"), std::string::npos) << read.error();
    }
}

}  // namespace
}  // namespace orvex
