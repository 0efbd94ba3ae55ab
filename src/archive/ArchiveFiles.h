#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "base/Result.h"
#include "base/SaveFile.h"

namespace orvex {

// A temporary file's name, eight random lowercase letters and ".tmp", held by an empty file
// made exclusively so that no other file is ever overwritten; the contents are written through
// a SaveFile onto it. The file is removed when the TempFile goes, so it never outlives the
// command.
class TempFile {
public:
    static Result<TempFile> Create(const std::filesystem::path& folder);
    TempFile(TempFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    ~TempFile();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TempFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// A TempFile in the first of folders that can be written (the program's folder first, then
// the user's temporary folder). Removes first what crashed runs left in each folder tried.
Result<TempFile> TempFileName(std::span<const std::filesystem::path> folders);

// How old a temporary file must be before it counts as left over by a crashed run: no
// command keeps one that long.
inline constexpr std::chrono::hours kStaleTempAge = kStaleAge;

// Removes from folder the temporary fonts and their working files that crashed runs left:
// files of the temporary names that hold a font file, older than kStaleTempAge. Empty files
// of those names stay, since nothing tells whose they are.
void RemoveStaleTempFiles(const std::filesystem::path& folder);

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
