#include "archive/ReplaceEntry.h"

#include <sys/stat.h>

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
Status CheckPlacement(std::vector<Extent> extents) {
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.slot < b.slot;
    });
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

    // Walk the table up to its end slot. The table cannot reach into an entry, so the walk
    // stops at the first entry's offset (or at the end of the file).
    std::vector<Extent> extents;
    std::int64_t bound = size;
    int endSlot = 0;
    for (int slot = 0;; ++slot) {
        if (OffsetTable::SlotOffset(slot + 1) > bound)
            return Plan::Fail(
                ErrorKind::BadData,
                "no slot of the offset table holds the file's length (" + std::to_string(size) +
                    ")" +
                    (bound < size ? " before the first entry, at offset " + std::to_string(bound)
                                  : std::string()));
        Result<std::int32_t> value = ReadSlot(archive, slot);
        if (!value) return value.failure();
        if (value.value() == size) {
            endSlot = slot;
            break;
        }
        if (value.value() > 0) {
            bound = std::min<std::int64_t>(bound, value.value());
            extents.push_back(Extent{value.value(), 0, slot});
        }
    }
    if (entryIndex < 0 || entryIndex >= endSlot)
        return Plan::Fail(ErrorKind::BadData,
                          "the offset table has no slot for " + EntryName(entryIndex));

    ReplacementPlan plan;
    plan.ArchiveSize = size;
    plan.TableSize = OffsetTable::SlotOffset(endSlot + 1);
    plan.EntryOffset = ReadSlot(archive, entryIndex).value();
    if (plan.EntryOffset <= 0)
        return Plan::Fail(ErrorKind::BadData, "the slot of " + EntryName(entryIndex) + " holds " +
                                                  std::to_string(plan.EntryOffset) +
                                                  ": the archive has no such entry");

    for (Extent& extent : extents) {
        Result<Extent> read = ReadExtent(archive, extent.slot, std::int32_t(extent.begin));
        if (!read) return read.failure();
        extent = read.value();
    }
    if (Status placed = CheckPlacement(extents); !placed) return placed.failure();

    plan.StoredSize =
        std::int32_t(std::find_if(extents.begin(), extents.end(),
                                  [&](const Extent& e) { return e.slot == entryIndex; })
                         ->end -
                     plan.EntryOffset - EntryHeader::kSize);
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

// Opening for update creates nothing and changes nothing; it only asks whether the archive
// may be written, so that a read-only archive is refused rather than replaced.
Status CheckWritable(const std::filesystem::path& archive) {
    std::FILE* stream = std::fopen(archive.c_str(), "r+b");
    if (!stream) return SystemFailure("the archive cannot be written");
    std::fclose(stream);
    return {};
}

bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The hidden working files that saves into this archive make: those of the rebuilt archive
// and of a backup copy, and the ones earlier versions of the program named ".new" and ".bak".
bool IsLeftoverOf(const std::string& name, const std::string& archiveName) {
    if (IsWorkingFileOf(name, archiveName)) return true;
    const std::string prefix = "." + archiveName + ".";
    if (name.size() == prefix.size() + 12 && name.starts_with(prefix) &&
        IsLetters(std::string_view(name).substr(prefix.size(), 8)) &&
        (name.ends_with(".new") || name.ends_with(".bak")))
        return true;
    const std::string backup = name.substr(1, archiveName.size() + 8);
    if (IsBackupName(backup, archiveName) && IsWorkingFileOf(name, backup)) return true;
    // The short working name of a backup copy: only its hash tells whose it is.
    if (name.size() == 26 && name[0] == '.' && name[9] == '.') {
        std::string candidate = archiveName + ".aaa.bak";
        char* letters = candidate.data() + archiveName.size() + 1;
        for (letters[0] = 'a'; letters[0] <= 'z'; ++letters[0])
            for (letters[1] = 'a'; letters[1] <= 'z'; ++letters[1])
                for (letters[2] = 'a'; letters[2] <= 'z'; ++letters[2])
                    if (IsWorkingFileOf(name, candidate)) return true;
    }
    return false;
}

// Removes what saves into the archive that crashed left beside it. Only while the archive's
// lock is held, when no other save into it can be under way.
void RemoveLeftovers(const std::filesystem::path& archive) {
    const std::string archiveName = archive.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator items(FolderOf(archive), error);
    if (error) return;
    for (const auto& item : items) {
        const std::string name = item.path().filename().string();
        std::error_code itemError;
        if (name.starts_with(".") && IsLeftoverOf(name, archiveName) &&
            item.is_regular_file(itemError))
            std::filesystem::remove(item.path(), itemError);
    }
}

// A backup that holds the archive's former bytes, kept from here on whatever happens next.
// The rebuilt archive always goes in as a new file, so a second name for the archive's file
// keeps the former bytes without copying them; where the file system has no such names the
// bytes are copied.
struct Backup {
    std::filesystem::path path;
    bool secondName = false;  // a second name of the archive's own file
};

Status CopyInto(SaveFile& file, FileSource& source, std::int64_t size, bool replace) {
    FileSink sink(file);
    if (Status copied = CopyBlocks(source, 0, size, sink); !copied) return copied;
    return replace ? file.Commit() : file.CommitNew();
}

Result<Backup> KeepBackup(const std::filesystem::path& archive, FileSource& source,
                          std::int64_t size) {
    Result<std::filesystem::path> linked = LinkBackup(archive);
    if (linked) return Backup{linked.value(), true};
    // A backup name too long for the file system is too long for a copy as well.
    if (linked.kind() == ErrorKind::NameTooLong)
        return Failure(ErrorKind::NameTooLong,
                       "the backup's name, " + archive.filename().string() +
                           " followed by \".xxx.bak\", would be longer than the file system "
                           "allows");
    Result<std::filesystem::path> name = BackupFileName(archive);
    if (!name) return name.failure();
    Result<SaveFile> backup = SaveFile::Create(name.value());
    if (!backup) return backup.failure();
    if (Status copied = CopyInto(backup.value(), source, size, false); !copied)
        return copied.failure();
    return Backup{name.value(), false};
}

// After a failed rebuild the archive keeps its file, so a backup that is a second name of it
// would change with anything written to the archive later. It becomes a copy of its own where
// that can be made; where it cannot (the disk is full, say), it stays as it is and still holds
// the former bytes.
void SeparateBackup(const Backup& backup, FileSource& source, std::int64_t size) {
    if (!backup.secondName) return;
    if (Result<SaveFile> copy = SaveFile::Create(backup.path))
        CopyInto(copy.value(), source, size, true);
}

// Which file a path names, to tell whether the archive is still the one being rebuilt.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// Writes the rebuilt archive to a new file beside it and puts that in the archive's place,
// unless the archive was removed or replaced meanwhile.
Status Rebuild(const std::filesystem::path& archivePath, FileSource& source,
               FileSource& replacement, const ReplacementPlan& plan,
               const std::optional<FileIdentity>& former) {
    Result<SaveFile> rebuilt = SaveFile::Create(archivePath);
    if (!rebuilt) return rebuilt.status();
    FileSink sink(rebuilt.value());
    if (Status written = WriteReplacement(source, replacement, plan, sink); !written)
        return written;
    const std::filesystem::path archive = rebuilt->destination();
    return rebuilt->Commit([&]() -> Status {
        const std::optional<FileIdentity> now = IdentityOf(archive);
        if (!now)
            return Status::Fail(ErrorKind::NotFound,
                                "the archive was removed or moved away during the save");
        if (now != former)
            return Status::Fail("another program replaced the archive during the save");
        return {};
    });
}

}  // namespace

Result<std::filesystem::path> ReplaceEntry(const std::filesystem::path& archivePath, int entryIndex,
                                           const std::filesystem::path& replacementFile) {
    using Saved = Result<std::filesystem::path>;
    Result<ArchiveLock> lock = ArchiveLock::Acquire(archivePath);
    if (!lock) return lock.failure();
    // Saving through a link writes the file it points to and keeps the link.
    const std::filesystem::path archive = FollowLinks(archivePath);
    if (lock->held()) RemoveLeftovers(archive);

    Result<FileSource> source = FileSource::Open(archive);
    if (!source) return source.failure();
    const std::optional<FileIdentity> identity = IdentityOf(archive);
    Result<FileSource> replacement = FileSource::Open(replacementFile);
    if (!replacement)
        return Saved::Fail(replacement.kind(), "cannot read the new entry: " + replacement.error());
    Result<ReplacementPlan> plan = PlanReplacement(source.value(), entryIndex, replacement->Size());
    if (!plan) return plan.failure();
    if (Status writable = CheckWritable(archive); !writable) return writable.failure();

    Result<Backup> backup = KeepBackup(archive, source.value(), plan->ArchiveSize);
    if (!backup) return Saved::Fail(backup.kind(), "cannot make a backup: " + backup.error());
    Status rebuilt =
        Rebuild(archivePath, source.value(), replacement.value(), plan.value(), identity);
    if (!rebuilt) {
        SeparateBackup(backup.value(), source.value(), plan->ArchiveSize);
        return rebuilt.failure();
    }
    return backup->path;
}

}  // namespace orvex
