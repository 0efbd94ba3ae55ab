/*
 * Replaces the font entry of an archive and checks that the file is rebuilt byte for byte as
 * expected, that a backup appears beside it, and that a refusal changes nothing. Expected files
 * come from the builder that made the input, called again with the new data, so one comparison
 * covers the offset table, the headers and the neighbouring entries. Most refusal cases start from
 * a sound archive and alter one number in it. The last tests go through SaveFontToArchive, which
 * takes a font in memory instead of a replacement file, and one of them opens the saved font
 * again.
 */
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "archive/ArchiveFiles.h"
#include "archive/FontEntry.h"
#include "archive/ReplaceEntry.h"
#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"
#include "support/TestCompressor.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;
using Entries = std::vector<std::optional<TestEntry>>;

// Entries of every kind around the font: one before it (or a zero slot), zero slots behind
// it, and a last entry that spans several copy blocks.
Entries Around(std::optional<TestEntry> font, bool entryZero = true) {
    // Seven entries take slots 0 to 6, and slot 7 holds the file's length. Entry 3 is marked as
    // type 2 though its 100 bytes are plain sample data, so the expected result rests on its being
    // carried over as it is, not unpacked and packed again.
    return {entryZero ? std::optional(TestEntry{testing::SampleBytes(30, 10)}) : std::nullopt,
            std::move(font),
            std::nullopt,
            TestEntry{testing::SampleBytes(100, 11), 2, 250},
            std::nullopt,
            TestEntry{testing::SampleBytes(2100, 12)},
            std::nullopt};
}

// The whole name has to match, ress.hqr, three lowercase letters and .bak, so the archive and the
// replacement file are not counted.
std::set<std::string> Backups(const std::filesystem::path& folder) {
    std::set<std::string> backups;
    for (const std::string& name : testing::FileNames(folder))
        if (std::regex_match(name, std::regex(R"(ress\.hqr\.[a-z]{3}\.bak)"))) backups.insert(name);
    return backups;
}

// Both sizes count the entry's data without its header. oldCompression only marks the old entry:
// the sample bytes are not run through the compressor, so oldSize is also what the data takes up
// in the file.
struct RebuildCase {
    std::string name;
    std::size_t oldSize;
    std::size_t newSize;
    std::uint16_t oldCompression = 0;
    bool entryZero = true;
    friend void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }
};

class RebuildTest : public testing::ScratchTest,
                    public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(RebuildTest, MovesWhatFollowsTheEntryAndKeepsABackup) {
    const RebuildCase& c = GetParam();
    const Bytes oldData = testing::SampleBytes(c.oldSize, 20);
    const Bytes before =
        testing::BuildArchive(Around(TestEntry{oldData, c.oldCompression}, c.entryZero));
    const Bytes newData = testing::SampleBytes(c.newSize, 21);
    const auto archive = Place("ress.hqr", before);
    const auto replacement = Place("font.bin", newData);

    Result<std::filesystem::path> backup = ReplaceEntry(archive, FontEntryIndex, replacement);
    ASSERT_TRUE(backup.ok()) << backup.error();

    // For the game's own layout the result is the archive laid out anew with the new entry.
    const Bytes after = testing::ReadFile(archive);
    EXPECT_EQ(after, testing::BuildArchive(Around(TestEntry{newData}, c.entryZero)));
    // Both entries have a header of the same size, so only the data lengths matter: 500 to 600
    // gives a shift of 100, 500 to 380 gives -120.
    const std::int64_t shift = std::int64_t(c.newSize) - std::int64_t(c.oldSize);
    ASSERT_EQ(std::int64_t(after.size()), std::int64_t(before.size()) + shift);
    const std::int32_t r = testing::SlotOf(before, 1);
    // The font entry keeps its start r, so only offsets beyond r move. Zero slots must stay zero
    // and not become the bare shift, which the comparison with r ensures, and slot 7 moves along
    // with the end of the file.
    for (int slot = 0; slot <= 7; ++slot) {
        const std::int32_t old = testing::SlotOf(before, slot);
        EXPECT_EQ(testing::SlotOf(after, slot), old > r ? old + shift : old) << "slot " << slot;
    }
    const EntryHeader header =
        EntryHeader::Parse(std::span<const std::uint8_t, 10>(after.data() + r, 10));
    EXPECT_EQ(header.UnpackedSize, std::int32_t(c.newSize));
    EXPECT_EQ(header.StoredSize, std::int32_t(c.newSize));
    // The new data is stored as it is, so the type has to be 0 even where the old entry was marked
    // as compressed.
    EXPECT_EQ(header.CompressionType, 0);

    EXPECT_EQ(testing::ReadFile(backup.value()), before);
    EXPECT_FALSE(std::filesystem::equivalent(backup.value(), archive))
        << "the backup must not change with the archive";
    EXPECT_EQ(Backups(folder_).size(), 1u);
    EXPECT_EQ(testing::FileNames(folder_).size(), 3u) << "only archive, backup and new entry";
}

// SameLength has a shift of 0 and must still produce a backup. EmptyEntryGrows starts from an
// entry that is a header alone, and CompressedReplacedByStored moves what follows by 2052 - 700 =
// 1352 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, RebuildTest,
                         ::testing::Values(RebuildCase{"Longer", 500, 600},
                                           RebuildCase{"Shorter", 500, 380},
                                           RebuildCase{"SameLength", 500, 500},
                                           RebuildCase{"CompressedReplacedByStored", 700, 2052, 1},
                                           RebuildCase{"ZeroSlotBefore", 500, 1500, 0, false},
                                           RebuildCase{"EmptyEntryGrows", 0, 40}),
                         [](const auto& info) { return info.param.name; });

// A layout the game does not use but which loses nothing: gaps before, between and after
// entries, slot 0 pointing behind the font entry, two slots sharing one entry.
Bytes UnusualLayout(const Bytes& font) {
    // Room for five slots, 20 bytes, is set aside first and filled in at the end, once the offsets
    // are known.
    Bytes out(5 * 4, 0);
    const auto gap = [&](std::size_t count, std::uint8_t value) {
        out.insert(out.end(), count, value);
    };
    const auto entry = [&](const Bytes& data) {
        // The offset has to be taken before anything is appended, since a slot names the start of
        // the header, not of the data.
        const auto at = std::int32_t(out.size());
        testing::Append(out, EntryHeader::Stored(std::int32_t(data.size())).Bytes());
        testing::Append(out, data);
        return at;
    };
    gap(6, 0xA1);
    const std::int32_t shared = entry(testing::SampleBytes(40, 30));
    gap(4, 0xA2);
    const std::int32_t font_at = entry(font);
    gap(5, 0xA3);
    const std::int32_t last = entry(testing::SampleBytes(1500, 31));
    gap(3, 0xA4);
    // Slot 4 takes the size after the last gap, so it holds the file's length and ends the table.
    // Reading it any earlier would leave the table without an end slot.
    for (auto [slot, value] : {std::pair{0, last},
                               {1, font_at},
                               {2, shared},
                               {3, shared},
                               {4, std::int32_t(out.size())}})
        testing::PutSlot(out, slot, value);
    return out;
}

class LayoutTest : public testing::ScratchTest {};

TEST_F(LayoutTest, UnusualLayoutsKeepEveryByteInItsPlace) {
    const Bytes newData = testing::SampleBytes(77, 40);
    const auto archive = Place("ress.hqr", UnusualLayout(testing::SampleBytes(300, 41)));
    Result<std::filesystem::path> backup =
        ReplaceEntry(archive, FontEntryIndex, Place("font.bin", newData));
    ASSERT_TRUE(backup.ok()) << backup.error();
    // With 300 bytes of font the entry starts at 80, the last entry at 395 and the file ends at
    // 1908. With 77 bytes the shift is -223: the font entry stays at 80, the last entry goes to
    // 172 and the end to 1685. The gaps and the shared entry must come through unchanged.
    EXPECT_EQ(testing::ReadFile(archive), UnusualLayout(newData));
}

struct RefusedCase {
    std::string name;
    Bytes archive;
    std::string messagePart;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

Bytes Standard() {
    return testing::BuildArchive(Around(TestEntry{testing::SampleBytes(500, 50)}));
}

// Overwrites four header bytes of one entry, found through its slot. The data and the table stay
// as they were, so the header's claim is the only thing that differs from the sound archive.
Bytes Changed(int slotOfEntry, int headerByte, std::int32_t storedSize) {
    Bytes b = Standard();
    const auto bytes = LongToBytes(storedSize);
    std::copy(bytes.begin(), bytes.end(), b.begin() + testing::SlotOf(b, slotOfEntry) + headerByte);
    return b;
}

Bytes WithSlot(int slot, std::int32_t value) {
    Bytes b = Standard();
    testing::PutSlot(b, slot, value);
    return b;
}

// Reads the true stored size from bytes 4 to 7 of the header, so that a case can go past it by an
// exact number of bytes.
std::int32_t StoredSizeOf(int slot) {
    const Bytes b = Standard();
    return BytesToLong(
        std::span<const std::uint8_t, 4>(b.data() + testing::SlotOf(b, slot) + 4, 4));
}

class RefusedTest : public testing::ScratchTest,
                    public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, LeavesTheArchiveAndItsFolderAsTheyWere) {
    const auto archive = Place("ress.hqr", GetParam().archive);
    const auto replacement = Place("font.bin", testing::SampleBytes(64, 1));
    Result<std::filesystem::path> backup = ReplaceEntry(archive, FontEntryIndex, replacement);
    ASSERT_FALSE(backup.ok());
    EXPECT_NE(backup.error().find(GetParam().messagePart), std::string::npos) << backup.error();
    EXPECT_EQ(testing::ReadFile(archive), GetParam().archive);
    // The listing is compared exactly, so a backup or a half-written copy left by a refusal fails
    // the test as well.
    EXPECT_EQ(testing::FileNames(folder_), (std::set<std::string>{"font.bin", "ress.hqr"}));
}

// Offset 12 lies inside the table, whose eight slots take 32 bytes. Entry 5 is the last, so one
// byte more runs past the end of the file, while 3 bytes more on entry 0 reach into the font
// entry. An archive built from no entries has an end slot but none for entry 1, and an empty file
// has no slot at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTest,
    ::testing::Values(
        RefusedCase{"NoEndSlot", WithSlot(7, std::int32_t(Standard().size()) + 1),
                    "holds the file's length"},
        RefusedCase{"TableRunsIntoAnEntry", WithSlot(6, 12), "before the first entry"},
        RefusedCase{"NoSlotForTheFont", testing::BuildArchive({}), "no slot for entry 1"},
        RefusedCase{"FontSlotHoldsZero", WithSlot(1, 0), "no such entry"},
        RefusedCase{"EntryReachesPastTheEnd", Changed(5, 4, StoredSizeOf(5) + 1), "past the end"},
        RefusedCase{"NegativeStoredSize", Changed(3, 4, -1), "past the end"},
        RefusedCase{"EntryOverlapsTheFontEntry", Changed(0, 4, StoredSizeOf(0) + 3), "overlap"},
        RefusedCase{"FontEntryOverlapsTheNext", Changed(1, 4, StoredSizeOf(1) + 9), "overlap"},
        RefusedCase{"EntriesBehindOverlap", Changed(3, 4, StoredSizeOf(3) + 5), "overlap"},
        RefusedCase{"Empty", {}, "holds the file's length"}),
    [](const auto& info) { return info.param.name; });

// The table walk is bounded: a table of kMaxSlots slots is read, empty or with every slot
// naming the same entry, and the archive can be rebuilt; a longer one is refused as no archive
// of the game.
TEST(OffsetTable, TableAtTheLimitIsReadAndALongerOneRefused) {
    for (const bool everySlot : {false, true}) {
        const Bytes atLimit = testing::ManySlots(kMaxSlots, everySlot);
        MemorySource source(atLimit);
        const auto table = ReadOffsetTable(source);
        ASSERT_TRUE(table.ok()) << table.error();
        EXPECT_EQ(table->size(), std::size_t(kMaxSlots));
        const auto plan = PlanReplacement(source, FontEntryIndex, 10);
        ASSERT_TRUE(plan.ok()) << plan.error();
        EXPECT_EQ(plan->StoredSize, 4);

        // A single slot more has to be enough for a refusal, which pins the limit to kMaxSlots
        // itself.
        const Bytes longer = testing::ManySlots(kMaxSlots + 1, everySlot);
        MemorySource past(longer);
        const auto refused = ReadOffsetTable(past);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find("not an archive of the game"), std::string::npos)
            << refused.error();
    }
}

// The backup's name lies beside the archive in the archive's own spelling, so the path the tool
// prints for a bare "ress.hqr" is "ress.hqr.abc.bak", not "./ress.hqr.abc.bak".
TEST(BackupName, LiesBesideTheArchiveInItsSpelling) {
    for (const std::filesystem::path archive :
         {"ress.hqr", "game/ress.hqr", "/no/such/folder/ress.hqr"}) {
        // This must succeed for a folder that does not exist too, so choosing a name may not
        // depend on the folder being there.
        const Result<std::filesystem::path> name = BackupFileName(archive);
        ASSERT_TRUE(name.ok()) << name.error();
        EXPECT_EQ(name->parent_path(), archive.parent_path()) << name.value();
        EXPECT_TRUE(IsBackupName(name->filename().string(), "ress.hqr")) << name.value();
    }
}

class SaveTest : public testing::ScratchTest {};

TEST_F(SaveTest, TwoSavesLeaveTwoBackupsAndTheFontOpensAgain) {
    const Bytes original = testing::BuildArchive(
        Around(TestEntry{testing::Compress(testing::SampleFontBytes(1), 2), 2}));
    const auto archive = Place("ress.hqr", original);
    const std::filesystem::path program = folder_ / "program";
    std::filesystem::create_directory(program);
    const std::array temps{program};

    Result<std::filesystem::path> first = SaveFontToArchive(archive, testing::SampleFont(2), temps);
    ASSERT_TRUE(first.ok()) << first.error();
    // The state between the two saves is kept because the second backup has to hold it, not the
    // original.
    const Bytes afterFirst = testing::ReadFile(archive);
    Result<std::filesystem::path> second =
        SaveFontToArchive(archive, testing::SampleFont(3), temps);
    ASSERT_TRUE(second.ok()) << second.error();

    // A repeated name would mean that the second save had written over the first backup.
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(Backups(folder_).size(), 2u);
    EXPECT_EQ(testing::ReadFile(first.value()), original);
    EXPECT_EQ(testing::ReadFile(second.value()), afterFirst);
    // The font came in compressed as type 2 but is expected back as a plain stored entry.
    EXPECT_EQ(testing::ReadFile(archive),
              testing::BuildArchive(Around(TestEntry{testing::SampleFontBytes(3)})));
    Result<GlyphTable> reopened = LoadFontFromArchive(archive, temps);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    EXPECT_TRUE(testing::SameFont(reopened.value(), testing::SampleFont(3)));
    EXPECT_TRUE(testing::FileNames(program).empty());
}

TEST_F(SaveTest, FontThatDoesNotFitIsRefusedBeforeTheArchiveIsTouched) {
    const Bytes original = testing::BuildArchive(Around(TestEntry{testing::SampleFontBytes(1)}));
    const auto archive = Place("ress.hqr", original);
    GlyphTable font = testing::SampleFont(1);
    font['Q'].Width = 300;
    // The archive's own folder serves for temporary files here, so the listing at the end shows
    // any of those as well as a backup.
    const std::array temps{folder_};
    Result<std::filesystem::path> saved = SaveFontToArchive(archive, font, temps);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("81"), std::string::npos) << saved.error();  // names glyph 'Q'
    EXPECT_EQ(testing::ReadFile(archive), original);
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"ress.hqr"});
}

}  // namespace
}  // namespace orvex
