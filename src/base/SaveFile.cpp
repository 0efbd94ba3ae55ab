#include "base/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DisplayName.h"
#include "base/FileIdentity.h"
#include "base/RandomName.h"
#include "base/SystemError.h"

namespace orvex {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kStraightWrite = 16 * 1024;
constexpr int kRandomLetters = 8;
constexpr const char* kWorkingSuffix = ".tmp";
constexpr int kMaxLinks = 40;

// A short stand-in for a file name, the same on every run.
std::string NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

std::string LongWorkingPrefix(const std::string& targetName) {
    return "." + targetName + ".";
}

std::string ShortWorkingPrefix(const std::string& targetName) {
    return "." + NameHash(targetName) + ".";
}

std::size_t NameMax(const std::filesystem::path& folder) {
    const long max = pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? std::size_t(max) : 255;
}

bool IsRandomPart(std::string_view text) {
    return text.size() == std::size_t(kRandomLetters) + 4 && text.ends_with(kWorkingSuffix) &&
           std::all_of(text.begin(), text.begin() + kRandomLetters,
                       [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether a name is a working file's under the prefix: the prefix, the random letters and
// the suffix.
bool HasWorkingName(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix) && IsRandomPart(name.substr(prefix.size()));
}

// Writes all of bytes at offset, going on after a short write or an interruption.
bool WriteAll(int fd, std::int64_t offset, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(std::size_t(n));
        offset += n;
    }
    return true;
}

// Flushes the folder itself, so that a rename in it is on the disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Whether a file system answered that it has no such kind of rename.
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Renames without replacing: renameat2 where the file system has it, else a second name and
// the removal of the first, which fails just as well when the name is taken.
bool RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (!Unsupported(errno)) return false;
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

// Swaps two names in one step; false, with errno, where the file system cannot.
bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// A folder that anyone may write to but only owners may rename or remove in (as /tmp is).
bool IsSharedStickyFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// A user's or a group's name, or its number where the system has no name for it.
std::string UserName(uid_t uid) {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

// Copies the extended attributes of model to the new file; gives the names of those it could
// not read or set.
std::vector<std::string> CopyExtendedAttributes(int fd, const std::filesystem::path& model) {
    std::vector<std::string> lost;
    const ssize_t length = listxattr(model.c_str(), nullptr, 0);
    if (length <= 0) return lost;
    std::vector<char> names(std::size_t(length) + 1, '\0');
    const ssize_t listed = listxattr(model.c_str(), names.data(), names.size() - 1);
    for (std::size_t at = 0; listed > 0 && at < std::size_t(listed);) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        const ssize_t size = getxattr(model.c_str(), name, nullptr, 0);
        std::vector<char> value(std::size_t(std::max<ssize_t>(size, 0)) + 1);
        const ssize_t got =
            size < 0 ? size : getxattr(model.c_str(), name, value.data(), value.size());
        // An attribute removed since it was listed is not lost.
        if (got < 0 && errno == ENODATA) continue;
        if (got < 0 || fsetxattr(fd, name, value.data(), std::size_t(got), 0) != 0)
            lost.emplace_back(name);
    }
    return lost;
}

// Gives the new file what the former one had beside its bytes: its owner and group where the
// process may (a user may not give a file away, only to a group of their own), its extended
// attributes, and last its permissions, which a change of owner may have cut. Gives a note,
// naming the target, for each of these the new file could not take.
SaveNotes CopyAttributes(int fd, const std::filesystem::path& target,
                         const std::filesystem::path& model, const struct stat& former) {
    SaveNotes notes;
    // Compared with the new file itself: a folder that hands its group down gives a new file
    // a group that need not be the process's.
    struct stat made {};
    if (fstat(fd, &made) == 0 && (made.st_uid != former.st_uid || made.st_gid != former.st_gid)) {
        if (fchown(fd, former.st_uid, former.st_gid) != 0) fchown(fd, uid_t(-1), former.st_gid);
        fstat(fd, &made);
        if (made.st_uid != former.st_uid)
            notes.push_back(DisplayName(target) + " is now owned by you: its owner " +
                            DisplayName(UserName(former.st_uid)) + " could not be kept");
        if (made.st_gid != former.st_gid)
            notes.push_back(DisplayName(target) + " is now in the group " +
                            DisplayName(GroupName(made.st_gid)) + ": its group " +
                            DisplayName(GroupName(former.st_gid)) + " could not be kept");
    }
    if (const std::vector<std::string> lost = CopyExtendedAttributes(fd, model); !lost.empty()) {
        std::string names;
        for (const std::string& name : lost)
            names += (names.empty() ? "" : ", ") + DisplayName(name);
        notes.push_back(
            DisplayName(target) +
            (lost.size() == 1
                 ? " lost its extended attribute " + names + ": it could not be kept"
                 : " lost its extended attributes " + names + ": they could not be kept"));
    }
    // Asked for again: the system may refuse the change, or quietly drop a set-group-ID bit
    // for a group that is not the process's own.
    const mode_t wanted = former.st_mode & 07777;
    fchmod(fd, wanted);
    if (fstat(fd, &made) != 0 || (made.st_mode & 07777) != wanted) {
        char modes[64];
        std::snprintf(modes, sizeof modes, "%04o now: its permissions %04o",
                      unsigned(made.st_mode & 07777), unsigned(wanted));
        notes.push_back(DisplayName(target) + " has the permissions " + modes +
                        " could not be kept");
    }
    return notes;
}

// Removes the working files of the target that saves which crashed left (see
// RemoveAbandonedWorkingFile).
// Every save looks through the whole folder, which may hold thousands of files: the names are
// read as the system gives them and compared with prefixes made once.
void RemoveStaleWorkingFiles(const std::filesystem::path& folder, const std::string& targetName) {
    DIR* items = opendir(folder.c_str());
    if (items == nullptr) return;
    const std::string longPrefix = LongWorkingPrefix(targetName);
    const std::string shortPrefix = ShortWorkingPrefix(targetName);
    while (const dirent* item = readdir(items)) {
        const std::string_view name = item->d_name;
        if (HasWorkingName(name, longPrefix) || HasWorkingName(name, shortPrefix))
            RemoveAbandonedWorkingFile(folder / name);
    }
    closedir(items);
}

Failure LinkRefused(const std::filesystem::path& target, const std::filesystem::path& link,
                    const std::filesystem::path& folder) {
    const std::string which = link == target ? "it" : DisplayName(link);
    return Failure(ErrorKind::PermissionDenied,
                   "cannot write " + DisplayName(target) + ": " + which +
                       " is a link that another user made in the shared folder " +
                       DisplayName(folder) + ", and the system follows no such link");
}

}  // namespace

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

Result<std::filesystem::path> FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat link {};
        if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
        // As the system's protection of links in shared folders has it: such a link is
        // followed only when it is this user's or the folder's owner's.
        const std::filesystem::path folder = FolderOf(current);
        struct stat shared {};
        if (stat(folder.c_str(), &shared) == 0 && IsSharedStickyFolder(shared) &&
            link.st_uid != geteuid() && link.st_uid != shared.st_uid)
            return LinkRefused(path, current, folder);
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

bool RemoveAbandonedWorkingFile(const std::filesystem::path& file, std::chrono::seconds minAge) {
    struct stat named {};
    if (lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid())
        return false;
    const auto now = std::chrono::system_clock::now();
    const auto written = std::chrono::system_clock::time_point(
        std::chrono::seconds(named.st_mtim.tv_sec) +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(named.st_mtim.tv_nsec)));
    if (now - written < minAge) return false;
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The lock is free only when the save that made the file is gone; it stays taken while
    // the file is removed, and only the file that was looked at is removed.
    struct stat opened {};
    const bool abandoned = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
                           SameFile(opened, named) && unlink(file.c_str()) == 0;
    close(fd);
    return abandoned;
}

Status CheckStillAsRead(const std::filesystem::path& path, const struct stat& read,
                        bool withChangeTime) {
    struct stat now {};
    if (lstat(path.c_str(), &now) != 0)
        return Status::Fail(ErrorKind::NotFound, "it was removed or moved away during the save");
    const FileStamp was = StampOf(read), is = StampOf(now);
    if (!is.SameFileAs(was))
        return Status::Fail(ErrorKind::Changed, "another program replaced it during the save");
    if (!is.SameStateAs(was, withChangeTime))
        return Status::Fail(ErrorKind::Changed, "another program changed it during the save");
    return {};
}

bool IsWorkingFileOf(const std::string& name, const std::string& targetName) {
    return HasWorkingName(name, LongWorkingPrefix(targetName)) ||
           HasWorkingName(name, ShortWorkingPrefix(targetName));
}

Result<SaveFile> SaveFile::Create(const std::filesystem::path& target) {
    Result<std::filesystem::path> destination = FollowLinks(target);
    if (!destination) return destination.failure();
    return Create(target, destination.value());
}

Result<SaveFile> SaveFile::Create(const std::filesystem::path& target,
                                  const std::filesystem::path& destination) {
    return Make(target, destination, destination);
}

Result<SaveFile> SaveFile::CreateLike(const std::filesystem::path& target,
                                      const std::filesystem::path& model) {
    return Make(target, target, model);
}

Result<SaveFile> SaveFile::Make(const std::filesystem::path& target,
                                const std::filesystem::path& destination,
                                const std::filesystem::path& model) {
    const std::filesystem::path folder = FolderOf(destination);
    const std::string name = destination.filename().string();
    const std::string cannotWrite = "cannot write " + DisplayName(target);

    struct stat former {};
    const bool exists = stat(destination.c_str(), &former) == 0;
    // A loop of links names no file to write, and must not be replaced by one.
    if (!exists && errno == ELOOP) return SystemFailure(cannotWrite);
    if (exists && !S_ISREG(former.st_mode))
        return Result<SaveFile>::Fail(ErrorKind::NotAFile,
                                      cannotWrite + ": it is not a regular file");
    if (exists) {
        // Opening for writing changes nothing; it only asks whether the file may be written.
        const int probe = open(destination.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (probe < 0) return SystemFailure(cannotWrite);
        close(probe);
        // In a sticky folder only the file's owner and the folder's may put another file in
        // its place; asked first, the save is refused before it makes anything.
        struct stat shared {};
        if (geteuid() != 0 && stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) &&
            former.st_uid != geteuid() && shared.st_uid != geteuid())
            return Result<SaveFile>::Fail(
                ErrorKind::PermissionDenied,
                "cannot replace " + DisplayName(target) + ": it belongs to " +
                    DisplayName(UserName(former.st_uid)) + " in the sticky folder " +
                    DisplayName(folder) +
                    ", where only a file's owner and the folder's owner may replace it");
    }
    struct stat like = former;
    const bool modelled =
        model == destination ? exists : stat(model.c_str(), &like) == 0 && S_ISREG(like.st_mode);
    RemoveStaleWorkingFiles(folder, name);

    // The long hidden name tells whose working file it is; where it would not fit the file
    // system, a short one that still does.
    bool useShort = LongWorkingPrefix(name).size() + kRandomLetters + 4 > NameMax(folder);
    int fd = -1;
    Result<std::filesystem::path> working = MakeUnderFreeName(
        [&] {
            const std::string prefix =
                useShort ? ShortWorkingPrefix(name) : LongWorkingPrefix(name);
            return folder / (prefix + RandomLetters(kRandomLetters) + kWorkingSuffix);
        },
        [&](const std::filesystem::path& candidate) {
            fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      modelled ? 0600 : 0666);
            if (fd >= 0) return 0;
            if (errno == ENAMETOOLONG && !useShort) {
                useShort = true;
                return EEXIST;  // try again, under a short name
            }
            return errno;
        },
        cannotWrite);
    if (!working) {
        // The folder is what may not be written, not the file.
        if (working.kind() == ErrorKind::PermissionDenied)
            return SystemFailure(cannotWrite + ": the folder " + DisplayName(folder) +
                                 " may not be written");
        return working.failure();
    }
    // Held for as long as the file lives: it tells a live save's working file from one that
    // a crashed save left.
    flock(fd, LOCK_EX);
    SaveNotes notes;
    if (modelled) notes = CopyAttributes(fd, target, model, like);
    return SaveFile(
        target, destination, working.value(), fd, std::move(notes),
        model == destination && exists ? std::optional<struct stat>(former) : std::nullopt);
}

SaveFile::SaveFile(std::filesystem::path target, std::filesystem::path destination,
                   std::filesystem::path working, int fd, SaveNotes notes,
                   std::optional<struct stat> former)
    : target_(std::move(target)),
      destination_(std::move(destination)),
      working_(std::move(working)),
      made_(working_),
      fd_(fd),
      notes_(std::move(notes)),
      former_(former) {}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : target_(std::move(other.target_)),
      destination_(std::move(other.destination_)),
      working_(std::exchange(other.working_, {})),
      made_(std::move(other.made_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      position_(other.position_),
      failed_(other.failed_),
      notes_(std::move(other.notes_)),
      former_(other.former_) {}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        destination_ = std::move(other.destination_);
        working_ = std::exchange(other.working_, {});
        made_ = std::move(other.made_);
        fd_ = std::exchange(other.fd_, -1);
        buffer_ = std::move(other.buffer_);
        position_ = other.position_;
        failed_ = other.failed_;
        notes_ = std::move(other.notes_);
        former_ = other.former_;
    }
    return *this;
}

SaveFile::~SaveFile() {
    Discard();
}

void SaveFile::Discard() {
    if (!working_.empty()) unlink(std::exchange(working_, {}).c_str());
    made_.Forget();
    // Closed last: the lock on the file keeps other saves from taking it for abandoned.
    if (fd_ >= 0) close(std::exchange(fd_, -1));
    buffer_.clear();
}

Failure SaveFile::WriteFailure() const {
    return SystemFailure("cannot write " + DisplayName(target_));
}

Failure SaveFile::Refused(const Status& why) const {
    return Failure(why.kind(), "cannot replace " + DisplayName(target_) + ": " + why.error());
}

Status SaveFile::Flush() {
    if (buffer_.empty()) return {};
    const std::int64_t at = position_ - std::int64_t(buffer_.size());
    const bool written = WriteAll(fd_, at, buffer_);
    buffer_.clear();
    if (!written) {
        failed_ = true;
        return WriteFailure();
    }
    return {};
}

Status SaveFile::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || failed_)
        return Status::Fail(ErrorKind::Io, "cannot write " + DisplayName(target_));
    if (buffer_.size() + bytes.size() > kBufferSize) {
        if (Status flushed = Flush(); !flushed) return flushed;
    }
    // A large piece goes straight to the file, as does a whole file handed over at once: the
    // buffer gathers small ones and is made only for them.
    if (bytes.size() >= kBufferSize || (buffer_.empty() && bytes.size() >= kStraightWrite)) {
        if (!WriteAll(fd_, position_, bytes)) {
            failed_ = true;
            return WriteFailure();
        }
    } else {
        if (buffer_.capacity() == 0) buffer_.reserve(kBufferSize);
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    position_ += std::int64_t(bytes.size());
    return {};
}

Status SaveFile::Commit(const std::function<Status()>& lastCheck) {
    return Finish(true, lastCheck);
}

Status SaveFile::CommitNew() {
    return Finish(false, {});
}

Status SaveFile::Finish(bool replace, const std::function<Status()>& lastCheck) {
    if (fd_ < 0 || failed_) {
        Discard();
        return Status::Fail(ErrorKind::Io, "cannot write " + DisplayName(target_));
    }
    Status flushed = Flush();
    // Data first, name second: a rename that reached the disk before the data would leave
    // an empty or partial file under the target's name after a power cut.
    if (flushed && fsync(fd_) != 0) flushed = WriteFailure();
    // Checked before lastCheck, which may make a second name of the file (a backup) and so
    // change its status time.
    if (flushed && replace && former_) {
        if (Status same = CheckStillAsRead(destination_, *former_); !same) flushed = Refused(same);
    }
    if (flushed && lastCheck) flushed = lastCheck();
    if (flushed) flushed = replace ? PutInPlace() : Status{};
    if (flushed && !replace && !RenameNew(working_, destination_))
        flushed = SystemFailure("cannot write " + DisplayName(target_));
    if (!flushed) {
        Discard();
        return flushed;
    }
    working_.clear();
    made_.Forget();
    close(std::exchange(fd_, -1));  // its bytes are on the disk already
    // The file is in place and its bytes are on the disk; a folder that cannot be flushed
    // changes neither, so it is no failure of the save.
    SyncFolder(FolderOf(destination_));
    return {};
}

// Puts the working file in the destination's place, when the destination is still what the
// save set out to replace. On success the working name is free; on failure it still holds the
// new file, for the caller to drop.
Status SaveFile::PutInPlace() {
    if (!former_) {
        // The save makes the file; one that another program made meanwhile stays.
        if (RenameNew(working_, destination_)) return {};
        if (errno == EEXIST)
            return Refused(Status::Fail(
                ErrorKind::Changed, "another program made a file of that name during the save"));
        return SystemFailure("cannot write " + DisplayName(target_));
    }
    if (!Exchange(working_, destination_)) {
        if (errno == ENOENT)
            return Refused(
                Status::Fail(ErrorKind::NotFound, "it was removed or moved away during the save"));
        if (!Unsupported(errno)) return SystemFailure("cannot replace " + DisplayName(target_));
        // Where the file system has no exchange, a check right before a rename is the last.
        if (Status same = CheckStillAsRead(destination_, *former_, false); !same)
            return Refused(same);
        if (std::rename(working_.c_str(), destination_.c_str()) == 0) return {};
        return SystemFailure("cannot replace " + DisplayName(target_));
    }
    // The working name now holds what the destination held: it must be the file the save read,
    // as it read it (its status time changes with the exchange itself).
    if (Status same = CheckStillAsRead(working_, *former_, false); !same) {
        if (Exchange(working_, destination_)) return Refused(same);
        // The other program's file cannot go back: it is kept, under the working name.
        const std::filesystem::path kept = std::exchange(working_, {});
        return Refused(Status::Fail(same.kind(), same.error() + "; its file is kept as " +
                                                     DisplayName(kept) +
                                                     " and the new one is in its place"));
    }
    unlink(working_.c_str());  // the former file, whose bytes the caller has kept if it must
    return {};
}

Status SaveBytes(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                 SaveNotes* notes) {
    Result<SaveFile> file = SaveFile::Create(target);
    if (!file) return file.status();
    if (Status written = file->Write(bytes); !written) return written;
    if (Status committed = file->Commit(); !committed) return committed;
    if (notes) notes->insert(notes->end(), file->notes().begin(), file->notes().end());
    return {};
}

}  // namespace orvex
