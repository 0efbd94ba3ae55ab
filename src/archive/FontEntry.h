#pragma once

#include <chrono>
#include <filesystem>
#include <span>

#include "archive/ArchiveLock.h"
#include "archive/BlockCopy.h"
#include "base/ByteSource.h"
#include "base/Result.h"
#include "font/FontFile.h"
#include "font/GlyphTable.h"

namespace orvex {

// The largest font file there can be: the block table, then 256 glyphs of the largest size,
// 255 rows of 255 runs each behind the four values.
inline constexpr std::int64_t kLargestFontFile =
    fontfile::kHeaderSize + std::int64_t(GlyphTable::kGlyphCount) *
                                (4 + fontfile::kMaxValue * (1 + std::int64_t(fontfile::kMaxValue)));

// Reads the font from entry FontEntryIndex of an archive: the entry is extracted (unpacked
// when compressed) and read as a font file, through a temporary file in the first writable
// one of tempFolders when any are given (none: straight from memory). All or nothing: a
// failure gives no table and says what is wrong. An entry that is, or unpacks to, more than
// the largest font file is refused as soon as that shows. The temporary file is removed
// before this returns.
Result<GlyphTable> LoadFontFromArchive(const std::filesystem::path& archive,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents = {});
// The same from an archive's bytes.
Result<GlyphTable> LoadFontFromArchive(ByteSource& archive,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents = {});

// Writes the font as a font file and puts it into the archive as entry FontEntryIndex, stored
// uncompressed (ReplaceEntry, waiting up to lockWait for another save into the archive),
// through a temporary file in the first writable one of tempFolders when any are given (none:
// the bytes go to the rebuild straight). Refuses, with the archive untouched, a font that
// does not fit the format. Returns the path of the backup it left beside the archive. The
// temporary file is removed before this returns. After a save, notes gets what the rebuilt archive
// could not keep of the former one (SaveNotes).
Result<std::filesystem::path> SaveFontToArchive(
    const std::filesystem::path& archive, const GlyphTable& table,
    std::span<const std::filesystem::path> tempFolders, FontWriteProgress* progress = nullptr,
    std::chrono::milliseconds lockWait = kArchiveLockWait, SaveNotes* notes = nullptr);

// Whether the archive is as it was after a save that failed with this failure: it is, unless
// another program changed, replaced or removed it meanwhile.
inline bool ArchiveUnchangedAfter(const Failure& failure) {
    return failure.kind() != ErrorKind::Changed && failure.kind() != ErrorKind::NotFound;
}

}  // namespace orvex
