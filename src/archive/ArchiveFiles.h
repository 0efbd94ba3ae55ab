#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "base/MadeFiles.h"
#include "base/Result.h"
#include "base/SaveFile.h"

namespace orvex {

// A temporary file of the window's archive commands: eight random lowercase letters and
// ".tmp", made exclusively, so that no other file is ever overwritten, and only once its
// contents are ready, which are then written at once: a command cut short leaves no empty
// file. Its bytes are not flushed to the disk, since the command reads them back and removes
// the file. The file is removed when the TempFile goes and when a signal ends the process
// (MadeFile), so it never outlives the command.
class TempFile {
public:
    static Result<TempFile> Create(const std::filesystem::path& folder,
                                   std::span<const std::uint8_t> bytes);
    TempFile(TempFile&& other) noexcept
        : path_(std::exchange(other.path_, {})), made_(std::move(other.made_)) {}
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    ~TempFile();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TempFile(std::filesystem::path path) : path_(std::move(path)), made_(path_) {}
    void Remove();
    std::filesystem::path path_;
    MadeFile made_;
};

// A TempFile holding bytes in the first of folders that can be written (the program's folder
// first, then the user's temporary folder). Nothing else in those folders is touched: what a
// run that was killed outright left is for the system's cleaner of temporary files.
Result<TempFile> TempFileName(std::span<const std::filesystem::path> folders,
                              std::span<const std::uint8_t> bytes);

// A backup name beside the archive that names no file yet: the archive's file name, ".",
// three random lowercase letters and ".bak".
Result<std::filesystem::path> BackupFileName(const std::filesystem::path& archive);

// The same backup name made as a second name of the archive's own file, which holds the
// archive's bytes at no cost once a new file has taken the archive's name. Fails where the
// file system has no such names.
Result<std::filesystem::path> LinkBackup(const std::filesystem::path& archive);

// Whether name is one of the archive's backup names.
bool IsBackupName(const std::string& name, const std::string& archiveName);

}  // namespace orvex
