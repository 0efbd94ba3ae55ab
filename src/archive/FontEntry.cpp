#include "archive/FontEntry.h"

#include "archive/ArchiveFiles.h"
#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "archive/ReplaceEntry.h"
#include "base/ByteSink.h"
#include "base/SaveFile.h"

namespace orvex {

Result<GlyphTable> LoadFontFromArchive(const std::filesystem::path& archive,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents) {
    Result<FileSource> source = FileSource::Open(archive);
    if (!source) return source.failure();
    Result<EntryLocation> entry = LocateEntry(source.value(), FontEntryIndex);
    if (!entry) return entry.failure();

    Result<TempFile> temp = TempFileName(tempFolders);
    if (!temp) return temp.failure();
    Result<SaveFile> file = SaveFile::Create(temp->path());
    if (!file) return file.failure();
    FileSink sink(file.value());
    // An entry larger than any font file is refused as soon as that shows, before more of it
    // is read or written.
    if (Status extracted =
            ExtractEntry(source.value(), sink, entry->Offset, entry->Header.StoredSize,
                         entry->Header.CompressionByte(), pendingEvents, kLargestFontFile);
        !extracted)
        return Result<GlyphTable>::Fail(extracted.kind(),
                                        extracted.kind() == ErrorKind::DoesNotFit
                                            ? "the font entry is not a font: " + extracted.error() +
                                                  ", the size of the largest font file"
                                            : extracted.error());
    if (Status written = file->Commit(); !written) return written.failure();

    Result<GlyphTable> font = LoadFontFile(temp->path());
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
    Result<TempFile> temp = TempFileName(tempFolders);
    if (!temp) return temp.failure();
    if (Status written = SaveBytes(temp->path(), bytes.value()); !written) return written.failure();
    return ReplaceEntry(archive, FontEntryIndex, temp->path(), lockWait, notes);
}

}  // namespace orvex
