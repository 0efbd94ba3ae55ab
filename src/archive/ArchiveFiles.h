#pragma once

#include <filesystem>
#include <span>

#include "font/FileTransaction.h"
#include "font/Result.h"

namespace orvex {

// A temporary file, eight random lowercase letters and ".tmp", created exclusively in the
// first of folders that can be written (the program's folder first, then the user's temporary
// folder). It is removed when the NewFile goes, so it never outlives the command.
Result<NewFile> TempFileName(std::span<const std::filesystem::path> folders);

// A backup beside the archive, named the archive's file name, ".", three random lowercase
// letters and ".bak", created exclusively so that no earlier backup is ever overwritten.
// The caller releases it to keep it.
Result<NewFile> BackupFileName(const std::filesystem::path& archive);

// The same backup name made as a second name of the archive's own file: it holds the archive's
// bytes at no cost, for as long as the archive is only ever replaced by a new file under its
// name, never written in place. Fails where the file system has no such names.
Result<std::filesystem::path> LinkBackup(const std::filesystem::path& archive);

// The folder a file lies in; "." for a bare file name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace orvex
