#include "archive/ArchiveFiles.h"

#include <system_error>

#include "font/RandomName.h"

namespace orvex {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

Result<NewFile> TempFileName(std::span<const std::filesystem::path> folders) {
    Result<NewFile> file = Result<NewFile>::Failure("no folder is given for temporary files");
    for (const std::filesystem::path& folder : folders) {
        file = NewFile::Create(folder, "", 8, ".tmp");
        if (file) return file;
    }
    return file;
}

Result<NewFile> BackupFileName(const std::filesystem::path& archive) {
    return NewFile::Create(FolderOf(archive), archive.filename().string() + ".", 3, ".bak");
}

Result<std::filesystem::path> LinkBackup(const std::filesystem::path& archive) {
    constexpr int kNameAttempts = 1000;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate =
            FolderOf(archive) / (archive.filename().string() + "." + RandomLetters(3) + ".bak");
        std::error_code error;
        // Making a name fails when it exists, so no earlier backup is ever overwritten.
        std::filesystem::create_hard_link(archive, candidate, error);
        if (!error) return candidate;
        if (error != std::errc::file_exists)
            return Result<std::filesystem::path>::Failure(error.message());
    }
    return Result<std::filesystem::path>::Failure("no free backup name found beside " +
                                                  archive.string());
}

}  // namespace orvex
