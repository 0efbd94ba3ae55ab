#pragma once

#include <chrono>
#include <filesystem>
#include <utility>

#include "base/Result.h"

namespace orvex {

// How long a save waits for another program's save into the same archive to end.
inline constexpr std::chrono::milliseconds kArchiveLockWait{3000};

// An advisory lock that keeps two saves into one archive from interleaving, held for as long
// as the object lives. It lies on the archive's file itself, so saves into other archives in
// the same folder never wait for it, and leaves nothing behind on the disk. A save replaces
// the archive by a new file; a save that was waiting then finds the lock on a file that is no
// longer the archive, and takes the lock of the new one instead. Every program that saves
// archives this way takes it; other writers are not kept out.
class ArchiveLock {
public:
    // Locks the archive (a path with its links followed), waiting up to `wait`; fails with
    // ErrorKind::Busy, naming the archive as shownName, when another save holds it that
    // long. Where the archive cannot be opened or locked (it does not exist, or the file
    // system has no such locks), the result holds no lock and the save goes on; its own
    // checks then say what is wrong.
    static Result<ArchiveLock> Acquire(const std::filesystem::path& archive,
                                       const std::filesystem::path& shownName,
                                       std::chrono::milliseconds wait = kArchiveLockWait);
    ArchiveLock(ArchiveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ArchiveLock& operator=(ArchiveLock&&) = delete;
    ArchiveLock(const ArchiveLock&) = delete;
    ~ArchiveLock();

    bool held() const { return fd_ >= 0; }

private:
    explicit ArchiveLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace orvex
