#include "archive/ReplaceEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveFiles.h"
#include "archive/ArchiveLayout.h"
#include "archive/ArchiveLock.h"
#include "archive/BlockCopy.h"
#include "base/ByteOrder.h"
#include "base/DisplayName.h"
#include "base/FileIdentity.h"
#include "base/SaveFile.h"
#include "base/SystemError.h"

namespace orvex {

namespace {

constexpr std::int64_t kMaxArchiveSize = std::numeric_limits<std::int32_t>::max();

// One entry's bytes in the archive, header and data, and the first slot that names it.
struct Extent {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    int slot = 0;
};

std::string EntryName(int slot) {
    return "entry " + std::to_string(slot);
}

Result<Extent> ReadExtent(ByteSource& archive, int slot, std::int32_t offset) {
    std::array<std::uint8_t, EntryHeader::kSize> bytes{};
    if (!archive.Read(offset, bytes))
        return Result<Extent>::Fail(ErrorKind::BadData, "the header of " + EntryName(slot) +
                                                            " at offset " + std::to_string(offset) +
                                                            " lies past the end of the file");
    const std::int32_t stored = EntryHeader::Parse(bytes).StoredSize;
    const std::int64_t end = std::int64_t(offset) + EntryHeader::kSize + stored;
    if (stored < 0 || end > archive.Size())
        return Result<Extent>::Fail(ErrorKind::BadData, EntryName(slot) + " at offset " +
                                                            std::to_string(offset) +
                                                            " reaches past the end of the file");
    return Extent{offset, end, slot};
}

// Entries sorted by offset must follow each other without overlapping; slots that share an
// offset name the same entry. (No entry can overlap the table: the walk stops short of it.)
Status CheckPlacement(const std::vector<Extent>& extents) {
    const Extent* previous = nullptr;
    for (const Extent& extent : extents) {
        if (previous && extent.begin == previous->begin) continue;
        if (previous && extent.begin < previous->end)
            return Status::Fail(ErrorKind::BadData, EntryName(previous->slot) + " and " +
                                                        EntryName(extent.slot) +
                                                        " overlap each other");
        previous = &extent;
    }
    return {};
}

}  // namespace

std::int64_t ReplacementPlan::EntryEnd() const {
    return std::int64_t(EntryOffset) + EntryHeader::kSize + StoredSize;
}

Result<ReplacementPlan> PlanReplacement(ByteSource& archive, int entryIndex,
                                        std::int64_t replacementSize) {
    using Plan = Result<ReplacementPlan>;
    const std::int64_t size = archive.Size();
    if (size > kMaxArchiveSize)
        return Plan::Fail(ErrorKind::DoesNotFit, "the archive is larger than 2 GiB");
    Result<std::vector<std::int32_t>> table = ReadOffsetTable(archive);
    if (!table) return table.failure();
    const std::vector<std::int32_t>& slots = table.value();
    if (entryIndex < 0 || entryIndex >= int(slots.size()))
        return Plan::Fail(ErrorKind::BadData,
                          "the offset table has no slot for " + EntryName(entryIndex));

    ReplacementPlan plan;
    plan.ArchiveSize = size;
    plan.TableSize = OffsetTable::SlotOffset(int(slots.size()) + 1);
    plan.EntryOffset = slots[std::size_t(entryIndex)];
    if (plan.EntryOffset <= 0)
        return Plan::Fail(ErrorKind::BadData, "the slot of " + EntryName(entryIndex) + " holds " +
                                                  std::to_string(plan.EntryOffset) +
                                                  ": the archive has no such entry");

    // Each entry's header is read once, however many slots name it.
    std::vector<Extent> extents;
    for (int slot = 0; slot < int(slots.size()); ++slot) {
        const std::int32_t offset = slots[std::size_t(slot)];
        if (offset > 0) extents.push_back(Extent{offset, 0, slot});
    }
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.slot < b.slot;
    });
    for (std::size_t i = 0; i < extents.size(); ++i) {
        if (i > 0 && extents[i].begin == extents[i - 1].begin) {
            extents[i].end = extents[i - 1].end;
            continue;
        }
        Result<Extent> read = ReadExtent(archive, extents[i].slot, std::int32_t(extents[i].begin));
        if (!read) return read.failure();
        extents[i] = read.value();
    }
    if (Status placed = CheckPlacement(extents); !placed) return placed.failure();

    const auto replaced = std::find_if(extents.begin(), extents.end(), [&](const Extent& e) {
        return e.begin == plan.EntryOffset;
    });
    plan.StoredSize = std::int32_t(replaced->end - plan.EntryOffset - EntryHeader::kSize);
    if (replacementSize < 0 || replacementSize > kMaxArchiveSize - EntryHeader::kSize ||
        size + replacementSize - plan.StoredSize > kMaxArchiveSize)
        return Plan::Fail(ErrorKind::DoesNotFit,
                          "the new entry would make the archive larger than 2 GiB");
    plan.ReplacementSize = std::int32_t(replacementSize);
    return plan;
}

Status WriteReplacement(ByteSource& archive, ByteSource& replacement, const ReplacementPlan& plan,
                        ByteSink& out) {
    if (archive.Size() != plan.ArchiveSize || replacement.Size() != plan.ReplacementSize)
        return Status::Fail("the files changed while the archive was being rebuilt");
    const std::int64_t shift = plan.Shift();
    // Blocks start at multiples of 1024 from offset 0, so no slot straddles two blocks.
    const BlockEdit moveSlots = [&](std::int64_t offset, std::span<std::uint8_t> block) {
        for (std::size_t at = 0; at + OffsetTable::kSlotSize <= block.size() &&
                                 offset + std::int64_t(at) < plan.TableSize;
             at += OffsetTable::kSlotSize) {
            const auto slot = block.subspan(at).first<OffsetTable::kSlotSize>();
            const std::int32_t value = BytesToLong(slot);
            if (value <= plan.EntryOffset) continue;
            const auto moved = LongToBytes(std::int32_t(value + shift));
            std::copy(moved.begin(), moved.end(), slot.begin());
        }
    };
    if (Status copied = CopyBlocks(archive, 0, plan.EntryOffset, out, {}, moveSlots); !copied)
        return copied;
    if (Status header = out.Write(EntryHeader::Stored(plan.ReplacementSize).Bytes()); !header)
        return header;
    if (Status copied = CopyBlocks(replacement, 0, plan.ReplacementSize, out); !copied)
        return copied;
    return CopyBlocks(archive, plan.EntryEnd(), plan.ArchiveSize - plan.EntryEnd(), out);
}

namespace {

// Removes what saves into the archive that crashed left beside it: the hidden working files of
// the rebuilt archive and of a backup copy that no live save holds (RemoveAbandonedWorkingFile),
// and a backup that is still a second name of the archive's own file (a save killed between
// keeping it and putting the new archive in place), which holds nothing the archive does not
// and would change with it. Only while the archive's lock is held, when no other save into it
// can be under way.
void RemoveLeftovers(const std::filesystem::path& archive) {
    const std::string archiveName = archive.filename().string();
    struct stat live {};
    const bool archiveThere = stat(archive.c_str(), &live) == 0;
    std::error_code error;
    std::filesystem::directory_iterator items(FolderOf(archive), error);
    if (error) return;
    for (const auto& item : items) {
        const std::string name = item.path().filename().string();
        const bool working = name.starts_with(".") &&
                             (IsWorkingFileOf(name, archiveName) ||
                              (IsBackupName(name.substr(1, archiveName.size() + 8), archiveName) &&
                               IsWorkingFileOf(name, name.substr(1, archiveName.size() + 8))));
        if (working) {
            RemoveAbandonedWorkingFile(item.path(), std::chrono::seconds(0));
            continue;
        }
        struct stat info {};
        if (archiveThere && IsBackupName(name, archiveName) &&
            lstat(item.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && SameFile(info, live))
            unlink(item.path().c_str());
    }
}

// A backup name must fit the file system beside the archive: the archive's name and ".xxx.bak".
Status CheckBackupNameFits(const std::filesystem::path& archive) {
    const long max = pathconf(FolderOf(archive).c_str(), _PC_NAME_MAX);
    const std::string name = archive.filename().string();
    if (max > 0 && name.size() + 8 > std::size_t(max))
        return Status::Fail(ErrorKind::NameTooLong,
                            "cannot make a backup: the backup's name, " + DisplayName(name) +
                                " followed by \".xxx.bak\", would be longer than the file system "
                                "allows");
    return {};
}

Result<std::filesystem::path> CopyBackup(const std::filesystem::path& archive, FileSource& source,
                                         std::int64_t size, SaveNotes& notes) {
    Result<std::filesystem::path> name = BackupFileName(archive);
    if (!name) return name.failure();
    Result<SaveFile> backup = SaveFile::CreateLike(name.value(), archive);
    if (!backup) return backup.failure();
    FileSink sink(backup.value());
    if (Status copied = CopyBlocks(source, 0, size, sink); !copied) return copied.failure();
    if (Status committed = backup->CommitNew(); !committed) return committed.failure();
    notes = backup->notes();
    return name;
}

// Keeps the archive as the rebuild read it under a new backup name, right before the rebuilt
// archive takes its place; from then on the backup is the only name of the former file. A
// second name of the archive's file costs nothing; where the file system has no such names,
// the bytes are copied, with the archive's permissions; notes gets what the copy could not keep.
Result<std::filesystem::path> KeepBackup(const std::filesystem::path& archive, FileSource& source,
                                         const struct stat& former, SaveNotes& notes) {
    using Kept = Result<std::filesystem::path>;
    if (Result<std::filesystem::path> linked = LinkBackup(archive)) {
        // The second name is of whatever file the archive's name held: the one read, as read.
        // (Making it changed the file's status time.)
        if (Status same = CheckStillAsRead(linked.value(), former, false); !same) {
            unlink(linked->c_str());
            return same.failure();
        }
        return linked;
    }
    Result<std::filesystem::path> copied = CopyBackup(archive, source, former.st_size, notes);
    if (!copied) return Kept::Fail(copied.kind(), "cannot make a backup: " + copied.error());
    // The copy took a while: the archive must still be what it holds.
    if (Status same = CheckStillAsRead(archive, former); !same) {
        unlink(copied->c_str());
        return same.failure();
    }
    return copied;
}

}  // namespace

Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archivePath, int entryIndex,
                                           ByteSource& replacement,
                                           std::chrono::milliseconds lockWait, SaveNotes* notes) {
    using Saved = Result<std::filesystem::path>;
    // Saving through a link writes the file it points to and keeps the link. The links are
    // followed once, here: the lock, the checks, the rebuild and the backup all go by the file
    // they lead to.
    Result<std::filesystem::path> followed = FollowLinks(archivePath);
    if (!followed) return followed.failure();
    const std::filesystem::path& archive = followed.value();
    Result<ArchiveLock> lock = ArchiveLock::Acquire(archive, archivePath, lockWait);
    if (!lock) return lock.failure();
    if (lock->held()) RemoveLeftovers(archive);

    Result<FileSource> source = FileSource::Open(archive);
    if (!source) return source.failure();
    // What the rebuild reads, taken from the open file itself: the checks before the commit
    // compare the archive's name with it.
    struct stat former {};
    if (!source->Status(former)) return SystemFailure("cannot read the archive");
    Result<ReplacementPlan> plan = PlanReplacement(source.value(), entryIndex, replacement.Size());
    if (!plan) return plan.failure();
    if (Status fits = CheckBackupNameFits(archive); !fits) return fits.failure();

    Result<SaveFile> rebuilt = SaveFile::Create(archivePath, archive);
    if (!rebuilt) return rebuilt.failure();
    rebuilt->ReplacesAsRead(former);
    FileSink sink(rebuilt.value());
    if (Status written = WriteReplacement(source.value(), replacement, plan.value(), sink);
        !written) {
        // A read that failed half-way is most often another program cutting the archive short
        // or writing over it: that is what the message then says.
        if (Status same = CheckStillAsRead(archive, former); !same) return same.failure();
        return written.failure();
    }
    std::optional<std::filesystem::path> backup;
    SaveNotes backupNotes;
    const Status committed = rebuilt->Commit([&]() -> Status {
        Result<std::filesystem::path> kept =
            KeepBackup(archive, source.value(), former, backupNotes);
        if (!kept) return kept.status();
        backup = kept.value();
        return {};
    });
    if (!committed) {
        // A save that did not happen keeps no backup of its own.
        if (backup && unlink(backup->c_str()) != 0)
            return Saved::Fail(committed.kind(), committed.error() + "; a backup was kept as " +
                                                     DisplayName(backup.value()));
        return committed.failure();
    }
    if (notes) {
        notes->insert(notes->end(), rebuilt->notes().begin(), rebuilt->notes().end());
        notes->insert(notes->end(), backupNotes.begin(), backupNotes.end());
    }
    return *backup;
}

Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archive, int entryIndex,
                                           const std::filesystem::path& replacementFile,
                                           std::chrono::milliseconds lockWait, SaveNotes* notes) {
    Result<FileSource> replacement = FileSource::Open(replacementFile);
    if (!replacement)
        return Result<std::filesystem::path>::Fail(
            replacement.kind(), "cannot read the new entry: " + replacement.error());
    return ReplaceEntry(archive, entryIndex, replacement.value(), lockWait, notes);
}

}  // namespace orvex
