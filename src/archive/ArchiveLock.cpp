#include "archive/ArchiveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "base/DisplayName.h"
#include "base/FileIdentity.h"

namespace orvex {

Result<ArchiveLock> ArchiveLock::Acquire(const std::filesystem::path& archive,
                                         const std::filesystem::path& shownName,
                                         std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + wait;
    for (;;) {
        // Non-blocking, so that a pipe given as the archive does not wait for a writer.
        const int fd = open(archive.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return ArchiveLock(-1);
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(fd);
            return ArchiveLock(-1);
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamedBy(fd, archive)) return ArchiveLock(fd);
            close(fd);  // the save that held it replaced the archive: lock the new file
            continue;
        }
        const int error = errno;
        close(fd);
        if (error != EWOULDBLOCK && error != EINTR) return ArchiveLock(-1);
        const auto now = Clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(
            std::min<Clock::duration>(std::chrono::milliseconds(20), deadline - now));
    }
    return Result<ArchiveLock>::Fail(
        ErrorKind::Busy, "another program is saving into " + DisplayName(shownName) + " right now");
}

ArchiveLock::~ArchiveLock() {
    if (fd_ >= 0) close(fd_);  // closing the file releases the lock
}

}  // namespace orvex
