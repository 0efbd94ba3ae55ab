#include "archive/FontEntry.h"

#include "archive/ArchiveFiles.h"
#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "archive/ReplaceEntry.h"
#include "base/ByteSink.h"
#include "base/SaveFile.h"

namespace orvex {

namespace {

// Counts the bytes written to it and keeps none.
class CountingSink final : public ByteSink {
public:
    Status Write(std::span<const std::uint8_t> bytes) override {
        Count += std::int64_t(bytes.size());
        return {};
    }
    std::int64_t Count = 0;
};

}  // namespace

Result<GlyphTable> LoadFontFromArchive(const std::filesystem::path& archive,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents) {
    Result<FileSource> source = FileSource::Open(archive);
    if (!source) return source.failure();
    return LoadFontFromArchive(source.value(), tempFolders, pendingEvents);
}

Result<GlyphTable> LoadFontFromArchive(ByteSource& source,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents) {
    Result<EntryLocation> entry = LocateEntry(source, FontEntryIndex);
    if (!entry) return entry.failure();

    // The entry is unpacked once only to measure it, so that an entry larger than any font
    // file is refused as soon as that shows, without holding any of it; then into memory, in
    // room of the size measured.
    const auto notAFont = [](const Failure& failure) {
        return Result<GlyphTable>::Fail(failure.kind(),
                                        failure.kind() == ErrorKind::DoesNotFit
                                            ? "the font entry is not a font: " + failure.message() +
                                                  ", the size of the largest font file"
                                            : failure.message());
    };
    CountingSink measured;
    if (Status extracted =
            ExtractEntry(source, measured, entry->Offset, entry->Header.StoredSize,
                         entry->Header.CompressionByte(), pendingEvents, kLargestFontFile);
        !extracted)
        return notAFont(extracted.failure());
    Result<std::vector<std::uint8_t>> unpacked =
        ExtractEntryBytes(source, entry.value(), measured.Count, pendingEvents, kLargestFontFile);
    if (!unpacked) return notAFont(unpacked.failure());
    // The window's command reads the font through a temporary file, made only now that its
    // bytes are complete.
    Result<GlyphTable> font = Result<GlyphTable>::Fail("not read");
    if (tempFolders.empty()) {
        font = DecodeFont(unpacked.value());
    } else {
        Result<TempFile> temp = TempFileName(tempFolders, unpacked.value());
        if (!temp) return temp.failure();
        // Written in one piece, the temporary file is the last block the window waits for.
        if (pendingEvents) pendingEvents();
        font = LoadFontFile(temp->path());
    }
    if (!font)
        return Result<GlyphTable>::Fail(font.kind(),
                                        "the font entry is not a font: " + font.error());
    return font;
}

Result<std::filesystem::path> SaveFontToArchive(const std::filesystem::path& archive,
                                                const GlyphTable& table,
                                                std::span<const std::filesystem::path> tempFolders,
                                                FontWriteProgress* progress,
                                                std::chrono::milliseconds lockWait,
                                                SaveNotes* notes) {
    Result<std::vector<std::uint8_t>> bytes = EncodeFont(table, progress);
    if (!bytes) return bytes.failure();
    if (tempFolders.empty()) {
        MemorySource replacement(bytes.value());
        return ReplaceEntry(archive, FontEntryIndex, replacement, lockWait, notes);
    }
    Result<TempFile> temp = TempFileName(tempFolders, bytes.value());
    if (!temp) return temp.failure();
    return ReplaceEntry(archive, FontEntryIndex, temp->path(), lockWait, notes);
}

}  // namespace orvex
