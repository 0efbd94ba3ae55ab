#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "archive/ArchiveLock.h"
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
};

// Checks that the archive can be rebuilt with entry entryIndex replaced by replacementSize
// bytes so that every entry lands in its right place, and says how. Fails, naming what is
// wrong, when ReadOffsetTable finds no end slot, the entry's slot is missing or holds
// 0 or less, an entry reaches past the end of the file, or entries overlap each other or the
// table. Gaps, slots out of order and slots that share an offset are allowed.
Result<ReplacementPlan> PlanReplacement(ByteSource& archive, int entryIndex,
                                        std::int64_t replacementSize);

// Writes the rebuilt archive to out, in order. The offset table and the entries before the
// replaced one are copied in blocks of 1024 bytes, so that each block's slots can be moved;
// the new contents and the entries behind are copied many blocks at a time (CopyBlocks).
Status WriteReplacement(ByteSource& archive, ByteSource& replacement, const ReplacementPlan& plan,
                        ByteSink& out);

// Replaces entry entryIndex of the archive with the bytes of replacement, stored
// uncompressed. Holds the archive's lock (ArchiveLock, waiting up to lockWait) throughout, and
// removes first what crashed saves into the archive left beside it. Refuses, changing nothing
// on disk, when PlanReplacement fails or the archive cannot be written. Otherwise it writes the
// rebuilt archive through a SaveFile and puts it in the archive's place only when it is
// complete and on the disk, and only when the archive is still the file it read, as it read
// it: a save during which another program changed, replaced, cut short or removed the archive
// fails (ErrorKind::Changed or NotFound), saying so, and puts nothing in its place; the check
// is made on what the commit swapped out, so that a change right before it counts too. Right before
// that, the archive as it read it is kept under a new BackupFileName name: a second name of its
// file where the file system has them, else a copy. Returns the backup's path. A save that fails
// keeps no backup; the archive keeps its former bytes whenever anything fails. An archive
// given as a link is rebuilt where the link points, and the link stays. After a save, notes
// gets what the rebuilt archive, and a backup made as a copy, could not keep of the former one
// (SaveNotes).
Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archive, int entryIndex,
                                           ByteSource& replacement,
                                           std::chrono::milliseconds lockWait = kArchiveLockWait,
                                           SaveNotes* notes = nullptr);
// The same with the bytes of replacementFile.
Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archive, int entryIndex,
                                           const std::filesystem::path& replacementFile,
                                           std::chrono::milliseconds lockWait = kArchiveLockWait,
                                           SaveNotes* notes = nullptr);

}  // namespace orvex
