/*
 * Keeps a document's bytes in a randomly named file and uses a lock on a second file beside it to
 * tell names in use from names left behind. Create claims a fresh name, while FindLeftOver takes
 * over existing ones whose lock is free. Either way the object owns an open descriptor, and the
 * lock lasts as long as that stays open. Write, Read and Remove touch only the recovery file; the
 * lock file is dealt with when the object is destroyed or assigned over.
 */
#include "base/RecoveryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/ByteSource.h"
#include "base/FileIdentity.h"
#include "base/RandomName.h"
#include "base/SaveFile.h"
#include "base/SystemError.h"

namespace orvex {

namespace {

constexpr int kNameLetters = 8;
constexpr std::string_view kExtension = ".recovery";

std::filesystem::path LockOf(const std::filesystem::path& file) {
    return std::filesystem::path(file).replace_extension(".lock");
}

// The length is tested first, so that the eight letters are there to be read: "abcdefgh.recovery"
// passes with 8 + 9 = 17 characters.
bool IsRecoveryName(const std::string& name) {
    return name.size() == kNameLetters + kExtension.size() && name.ends_with(kExtension) &&
           std::all_of(name.begin(), name.begin() + kNameLetters,
                       [](char c) { return c >= 'a' && c <= 'z'; });
}

bool Exists(const std::filesystem::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// Takes the lock of the lock file at path (made when missing) without waiting: the open file,
// or -1 when another process holds it. A lock taken on a file that was removed or replaced
// meanwhile is no lock of that name, and is let go.
int TakeLock(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // The name is checked after locking, since the former holder may remove the lock file between
    // the open and the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamedBy(fd, path)) {
        close(fd);
        return -1;
    }
    return fd;
}

Status MakeFolder(const std::filesystem::path& folder) {
    // Never a folder relative to wherever the program runs.
    if (!folder.is_absolute())
        return Status::Fail(ErrorKind::NotFound, "no folder is known for recovery files");
    std::error_code error;
    // An error here is not looked at: without the parent, the mkdir below fails and reports it.
    std::filesystem::create_directories(folder.parent_path(), error);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return SystemFailure("cannot make the recovery folder " + folder.string());
    return {};
}

}  // namespace

Result<RecoveryFile> RecoveryFile::Create(const std::filesystem::path& folder) {
    if (Status made = MakeFolder(folder); !made) return made.failure();
    int lockFd = -1;
    Result<std::filesystem::path> made = MakeUnderFreeName(
        [&] { return folder / (RandomLetters(kNameLetters) + std::string(kExtension)); },
        [&](const std::filesystem::path& name) {
            // A recovery file without its lock file is one left over: its name is taken.
            if (Exists(name)) return EEXIST;
            // O_EXCL lets just one of two processes that drew the same name go on; the other gets
            // EEXIST and draws again.
            lockFd = open(LockOf(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (lockFd < 0) return errno;
            if (flock(lockFd, LOCK_EX | LOCK_NB) != 0 || Exists(name)) {
                unlink(LockOf(name).c_str());
                close(lockFd);
                return EEXIST;
            }
            return 0;
        },
        "cannot make a recovery file in " + folder.string());
    if (!made) return made.failure();
    return RecoveryFile(made.value(), lockFd);
}

std::vector<RecoveryFile> RecoveryFile::FindLeftOver(const std::filesystem::path& folder) {
    std::vector<std::pair<std::filesystem::file_time_type, RecoveryFile>> found;
    if (!folder.is_absolute()) return {};
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (!IsRecoveryName(item.path().filename().string())) continue;
        // Makes a missing lock file, so a recovery file that lost its own is still found. A file
        // this process already holds is passed over too, as flock conflicts between separate
        // opens.
        const int lockFd = TakeLock(LockOf(item.path()));
        if (lockFd < 0) continue;
        // Owns the lock from here on, so that skipping the file below also releases it.
        RecoveryFile file(item.path(), lockFd);
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(item.path(), timeError);
        // Removed meanwhile by the process that held it.
        if (timeError) continue;
        found.emplace_back(written, std::move(file));
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RecoveryFile> files;
    for (auto& [written, file] : found) files.push_back(std::move(file));
    return files;
}

RecoveryFile& RecoveryFile::operator=(RecoveryFile&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, {});
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

RecoveryFile::~RecoveryFile() {
    Release();
}

void RecoveryFile::Release() {
    if (lockFd_ < 0) return;
    // Removed while still locked: once the lock is free, another process could take it and then
    // lose its lock file to this unlink. A recovery file that remains keeps its lock file.
    if (!Exists(path_)) unlink(LockOf(path_).c_str());
    close(lockFd_);
    lockFd_ = -1;
}

Status RecoveryFile::Write(std::span<const std::uint8_t> bytes) {
    // Replaces the file in one step, so an interrupted write leaves the former contents.
    return SaveBytes(path_, bytes);
}

Result<std::vector<std::uint8_t>> RecoveryFile::Read() const {
    Result<FileSource> source = FileSource::Open(path_);
    if (!source) return source.failure();
    std::vector<std::uint8_t> bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<std::vector<std::uint8_t>>::Fail(ErrorKind::Io,
                                                       "it could not be read to its end");
    return bytes;
}

Status RecoveryFile::Remove() {
    // A file already gone, or never written, counts as removed.
    if (unlink(path_.c_str()) != 0 && errno != ENOENT)
        return SystemFailure("cannot remove the recovery file " + path_.string());
    return {};
}

}  // namespace orvex
