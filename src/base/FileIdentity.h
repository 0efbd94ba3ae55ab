#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/ContentHash.h"

namespace orvex {

// Which file a name led to and how it stood: its device and inode, its length, and the times
// of its last change of contents and of status, to the nanosecond. Any write or replacement
// of the file changes at least one of them.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;

    // Whether the other stamp is of the same file, whatever it holds now.
    bool SameFileAs(const FileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    // Whether the other stamp gives the same length and time of last change of contents, and
    // with withChangeTime the same time of last change of status too.
    bool SameStateAs(const FileStamp& other, bool withChangeTime = true) const {
        return size == other.size && modifiedNs == other.modifiedNs &&
               (!withChangeTime || changedNs == other.changedNs);
    }
};

FileStamp StampOf(const struct stat& status);
// The stamp of the file a path leads to, links followed; nothing when there is none.
std::optional<FileStamp> StampOfPath(const std::filesystem::path& path);

// Whether two statuses are of the same file: the same device and inode.
bool SameFile(const struct stat& a, const struct stat& b);
// Whether the open file is still the one the path leads to, links followed.
bool StillNamedBy(int fd, const std::filesystem::path& path);

// A file as a document read it or last saved it: the stamp of the file and the hash of the
// font's bytes in it (for an archive, of its font entry's bytes once unpacked).
struct FileIdentity {
    FileStamp stamp;
    ContentHash fontHash{};

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace orvex
