#include "base/FileIdentity.h"

namespace orvex {

namespace {

// Wraps around rather than overflows for a time past the year 2262, which anyone may give a
// file: two times then tell apart unless they are a multiple of 584 years apart.
std::int64_t Nanoseconds(const struct timespec& time) {
    return std::int64_t(std::uint64_t(time.tv_sec) * 1'000'000'000u + std::uint64_t(time.tv_nsec));
}

}  // namespace

FileStamp StampOf(const struct stat& status) {
    return FileStamp{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
                     std::int64_t(status.st_size), Nanoseconds(status.st_mtim),
                     Nanoseconds(status.st_ctim)};
}

std::optional<FileStamp> StampOfPath(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return StampOf(status);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return StampOf(a).SameFileAs(StampOf(b));
}

bool StillNamedBy(int fd, const std::filesystem::path& path) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

}  // namespace orvex
