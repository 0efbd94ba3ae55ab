#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace orvex {

// One document's recovery file in the recovery folder: NAME.recovery, eight random letters,
// written whole through a SaveFile at each change, and beside it NAME.lock, whose lock the
// process that keeps the document holds for as long as it runs. The system lets the lock go
// when the process ends, however it ends, so a recovery file whose lock nobody holds was
// left by a window that no longer runs.
class RecoveryFile {
public:
    // A name of its own in folder, its lock held; nothing is written yet. Makes the folder,
    // for the user alone, when it is missing; a folder that is not absolute (the desktop
    // knows none) is refused.
    static Result<RecoveryFile> Create(const std::filesystem::path& folder);
    // The recovery files in folder that no running process holds, each now held by this one,
    // the one written last first.
    static std::vector<RecoveryFile> FindLeftOver(const std::filesystem::path& folder);

    RecoveryFile(RecoveryFile&& other) noexcept
        : path_(std::exchange(other.path_, {})), lockFd_(std::exchange(other.lockFd_, -1)) {}
    RecoveryFile& operator=(RecoveryFile&& other) noexcept;
    RecoveryFile(const RecoveryFile&) = delete;
    // Lets the lock go. A name whose recovery file is gone goes with it.
    ~RecoveryFile();

    // The recovery file (NAME.recovery).
    const std::filesystem::path& path() const { return path_; }

    Status Write(std::span<const std::uint8_t> bytes);
    Result<std::vector<std::uint8_t>> Read() const;
    // Removes the recovery file; the name stays held for the next Write.
    Status Remove();

private:
    RecoveryFile(std::filesystem::path path, int lockFd)
        : path_(std::move(path)), lockFd_(lockFd) {}
    void Release();

    std::filesystem::path path_;
    int lockFd_ = -1;
};

}  // namespace orvex
