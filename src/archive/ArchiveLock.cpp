#include "archive/ArchiveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "base/SaveFile.h"

namespace orvex {

Result<ArchiveLock> ArchiveLock::Acquire(const std::filesystem::path& archive,
                                         std::chrono::milliseconds wait) {
    const int fd = open(FolderOf(FollowLinks(archive)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ArchiveLock(-1);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return ArchiveLock(fd);
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(fd);
            return ArchiveLock(-1);
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fd);
    return Result<ArchiveLock>::Fail(
        ErrorKind::Busy, "another program is saving into " + archive.string() + " right now");
}

ArchiveLock::~ArchiveLock() {
    if (fd_ >= 0) close(fd_);  // closing the folder releases the lock
}

}  // namespace orvex
