#include "archive/ArchiveFiles.h"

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

}  // namespace orvex
