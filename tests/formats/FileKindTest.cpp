// What a file is, told by its contents, and what writing a font over it would replace.
#include "formats/FileKind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;
using Kind = FileKind::Kind;

// Takes the sample through the program's own encoder, so the rows below are checked against bytes
// a real write gives. The result is unwrapped without a check, so only formats that can hold the
// sample belong here.
Bytes Encoded(FontFormat format) {
    return EncodeFontAs(format, testing::SampleFont(3)).value();
}

class FileKindTest : public testing::ScratchTest {};

TEST_F(FileKindTest, TellsEachKindAndWhatAWriteWouldReplace) {
    // An archive with data, an empty slot and 40 bytes of 7, none of them a font: it must still be
    // told as an archive, so a write over it is not taken for a usual one.
    Bytes noFontEntry = testing::BuildArchive(
        {TestEntry{testing::SampleBytes(300, 1)}, std::nullopt, TestEntry{Bytes(40, 7)}});
    // One row is one file judged against two targets, since the answer depends on both: the BDF
    // row is OtherKind when a font file is written over it, but Usual when a BDF is.
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;  // none: no file
        Kind kind;
        const char* description;
        Overwrite asFontFile;
        Overwrite asBdf;
    };
    // The names carry no extension, so only the bytes can decide the kind. The gzip row is just
    // the start of a header, so it must be recognised without unpacking.
    const Case cases[] = {
        {"missing", std::nullopt, Kind::Missing, "no file", Overwrite::None, Overwrite::None},
        {"empty", Bytes{}, Kind::Empty, "an empty file", Overwrite::Usual, Overwrite::Usual},
        {"font file", testing::SampleFontBytes(1), Kind::FontFile, "a font file", Overwrite::Usual,
         Overwrite::Usual},
        {"archive",
         testing::BuildArchive(
             {TestEntry{testing::SampleBytes(300, 1)}, TestEntry{testing::SampleFontBytes(1)}}),
         Kind::Archive, "the game's archive", Overwrite::Archive, Overwrite::Archive},
        {"archive without a font", noFontEntry, Kind::Archive, "the game's archive",
         Overwrite::Archive, Overwrite::Archive},
        {"BDF", Encoded(FontFormat::Bdf), Kind::Format, "a BDF font", Overwrite::OtherKind,
         Overwrite::Usual},
        {"yaff", Encoded(FontFormat::Yaff), Kind::Format, "a yaff font", Overwrite::OtherKind,
         Overwrite::OtherKind},
        {"PNG", Encoded(FontFormat::PngSheet), Kind::Format, "a PNG image", Overwrite::OtherKind,
         Overwrite::OtherKind},
        {"gzip", Bytes{0x1F, 0x8B, 8, 0, 0}, Kind::Format, "a console font", Overwrite::OtherKind,
         Overwrite::OtherKind},
        {"text", testing::BytesOf("Dear diary,\nno font here.\n"), Kind::Other,
         "a file of another kind", Overwrite::OtherKind, Overwrite::OtherKind},
        {"noise", testing::SampleBytes(5000, 4), Kind::Other, "a file of another kind",
         Overwrite::OtherKind, Overwrite::OtherKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder_ / c.name;
        // The files stay in the folder for the whole loop, so names must differ, and "missing"
        // must match none of them.
        if (c.bytes) {
            ASSERT_TRUE(testing::WriteFile(path, *c.bytes));
        }
        const FileKind kind = KindOfFile(path);
        EXPECT_EQ(kind.kind, c.kind);
        EXPECT_EQ(kind.Description(), c.description);
        EXPECT_EQ(OverwriteOf(kind, FontFormat::Ldc), c.asFontFile);
        EXPECT_EQ(OverwriteOf(kind, FontFormat::Bdf), c.asBdf);
    }
    // A folder and a pipe are no files; a pipe is never opened, which would wait.
    EXPECT_EQ(KindOfFile(folder_).kind, Kind::NotAFile);
    // Nothing writes to this pipe, so opening it to read would hang the test instead of failing
    // it.
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(KindOfFile(folder_ / "pipe").kind, Kind::NotAFile);
}

}  // namespace
}  // namespace orvex
