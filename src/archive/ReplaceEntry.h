#pragma once

#include <cstdint>
#include <filesystem>

#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// How an archive is rebuilt with one entry replaced by new contents stored uncompressed.
// The rebuild goes by position in the file: everything before the entry stays where it is,
// the entry gets a new header and the new bytes, and everything behind it moves by Shift().
// In the offset table (slot 0 through the end slot) every value above EntryOffset moves by
// Shift() too, the end slot included; values up to EntryOffset, and zero slots, stay.
struct ReplacementPlan {
    std::int64_t ArchiveSize = 0;      // the former length, which the end slot holds
    std::int64_t TableSize = 0;        // bytes of the offset table, through the end slot
    std::int32_t EntryOffset = 0;      // R: the replaced entry's header; its slot keeps it
    std::int32_t StoredSize = 0;       // S: the replaced entry's former data length
    std::int32_t ReplacementSize = 0;  // L: the new contents' length

    std::int64_t Shift() const { return std::int64_t(ReplacementSize) - StoredSize; }  // D
    std::int64_t EntryEnd() const;  // just past the replaced entry's former data
    std::int64_t NewSize() const { return ArchiveSize + Shift(); }
};

// Checks that the archive can be rebuilt with entry entryIndex replaced by replacementSize
// bytes so that every entry lands in its right place, and says how. Fails, naming what is
// wrong, when no end slot lies before the first entry, the entry's slot is missing or holds
// 0 or less, an entry reaches past the end of the file, or entries overlap each other or the
// table. Gaps, slots out of order and slots that share an offset are allowed.
Result<ReplacementPlan> PlanReplacement(ByteSource& archive, int entryIndex,
                                        std::int64_t replacementSize);

// Writes the rebuilt archive to out, in order. The offset table and the entries before the
// replaced one are copied in blocks of 1024 bytes, so that each block's slots can be moved;
// the new contents and the entries behind are copied many blocks at a time (CopyBlocks).
Status WriteReplacement(ByteSource& archive, ByteSource& replacement, const ReplacementPlan& plan,
                        ByteSink& out);

// Replaces entry entryIndex of the archive with the bytes of replacementFile, stored
// uncompressed. Holds the archive's lock (ArchiveLock) throughout, and removes first what
// crashed saves into the archive left beside it. Refuses, changing nothing on disk, when
// PlanReplacement fails or the archive cannot be written. Otherwise it first keeps a new
// backup under a BackupFileName name (a second name of the archive's file where the file
// system has them, else a copy), writes the rebuilt archive through a SaveFile and so puts it
// in the archive's place only when it is complete and on the disk; the archive keeps its
// former bytes whenever anything fails, and a rebuild whose archive was removed or replaced
// meanwhile is dropped. An archive given as a link is rebuilt where the link points, and the
// link stays. Returns the backup's path. A complete backup is kept, even when the rebuild
// fails after it; it is then made a copy of its own where the disk allows.
Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archive, int entryIndex,
                                           const std::filesystem::path& replacementFile);

}  // namespace orvex
