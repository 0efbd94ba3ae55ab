#pragma once

#include <chrono>
#include <filesystem>
#include <utility>

#include "base/Result.h"

namespace orvex {

// How long a save waits for another program's save into the same archive to end.
inline constexpr std::chrono::milliseconds kArchiveLockWait{3000};

// An advisory lock that keeps two saves into one archive from interleaving, held for as long
// as the object lives. It lies on the archive's folder, which the rebuild does not replace
// (the archive itself becomes a new file), and leaves nothing behind on the disk. Every
// program that saves archives this way takes it; other writers are not kept out.
class ArchiveLock {
public:
    // Waits up to `wait` for the lock; fails with ErrorKind::Busy, naming the archive as
    // given, when another save holds it that long. Where the folder cannot be locked (a file
    // system without such locks), the save goes on unlocked.
    static Result<ArchiveLock> Acquire(const std::filesystem::path& archive,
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
