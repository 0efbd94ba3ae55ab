#include "archive/ArchiveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "base/RandomName.h"
#include "base/SaveFile.h"
#include "base/SystemError.h"

namespace orvex {

namespace {

constexpr int kTempLetters = 8;
constexpr int kBackupLetters = 3;

bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsTempName(const std::string& name) {
    return name.size() == kTempLetters + 4 && name.ends_with(".tmp") &&
           IsLetters(std::string_view(name).substr(0, kTempLetters));
}

// Starting as every font file this program writes does: glyph 0's block at offset 1028,
// behind the block table. An empty file of a temporary name may be any program's: it is left.
bool LooksLikeOurs(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::array<unsigned char, 4> start{};
    const bool read = pread(fd, start.data(), start.size(), 0) == ssize_t(start.size());
    close(fd);
    return read && start == std::array<unsigned char, 4>{0x04, 0x04, 0x00, 0x00};
}

}  // namespace

Result<TempFile> TempFile::Create(const std::filesystem::path& folder) {
    Result<std::filesystem::path> made = MakeUnderFreeName(
        [&] { return folder / (RandomLetters(kTempLetters) + ".tmp"); },
        [](const std::filesystem::path& name) {
            const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) return errno;
            close(fd);
            return 0;
        },
        "cannot make a temporary file in " + folder.string());
    if (!made) return made.failure();
    return TempFile(made.value());
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) unlink(path_.c_str());
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TempFile::~TempFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

Result<TempFile> TempFileName(std::span<const std::filesystem::path> folders) {
    Result<TempFile> file = Result<TempFile>::Fail("no folder is given for temporary files");
    for (const std::filesystem::path& folder : folders) {
        RemoveStaleTempFiles(folder);
        file = TempFile::Create(folder);
        if (file) return file;
    }
    return file;
}

void RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::directory_iterator items(folder, error);
    if (error) return;
    for (const auto& item : items) {
        const std::string name = item.path().filename().string();
        // A temporary font, or the working file of a save onto one.
        const bool temp = IsTempName(name);
        const bool working = !temp && name.size() == 1 + 12 + 1 + kTempLetters + 4 &&
                             IsTempName(name.substr(1, 12)) &&
                             IsWorkingFileOf(name, name.substr(1, 12));
        if (!temp && !working) continue;
        std::error_code itemError;
        if (!item.is_regular_file(itemError)) continue;
        const auto written = item.last_write_time(itemError);
        if (itemError || now - written < kStaleAge) continue;
        if (!LooksLikeOurs(item.path())) continue;
        std::filesystem::remove(item.path(), itemError);
    }
}

bool IsBackupName(const std::string& name, const std::string& archiveName) {
    const std::string prefix = archiveName + ".";
    return name.size() == prefix.size() + kBackupLetters + 4 && name.starts_with(prefix) &&
           name.ends_with(".bak") &&
           IsLetters(std::string_view(name).substr(prefix.size(), kBackupLetters));
}

namespace {

// Beside the archive, in the same spelling: "ress.hqr" gives "ress.hqr.abc.bak", not
// "./ress.hqr.abc.bak".
std::filesystem::path BackupCandidate(const std::filesystem::path& archive) {
    return std::filesystem::path(archive).replace_filename(archive.filename().string() + "." +
                                                           RandomLetters(kBackupLetters) + ".bak");
}

}  // namespace

Result<std::filesystem::path> BackupFileName(const std::filesystem::path& archive) {
    return MakeUnderFreeName(
        [&] { return BackupCandidate(archive); },
        [](const std::filesystem::path& name) {
            std::error_code error;
            return std::filesystem::exists(std::filesystem::symlink_status(name, error)) ? EEXIST
                                                                                         : 0;
        },
        "cannot choose a backup name beside " + archive.string());
}

Result<std::filesystem::path> LinkBackup(const std::filesystem::path& archive) {
    // Making a name fails when it exists, so no earlier backup is ever overwritten.
    return MakeUnderFreeName([&] { return BackupCandidate(archive); },
                             [&](const std::filesystem::path& name) {
                                 return link(archive.c_str(), name.c_str()) == 0 ? 0 : errno;
                             },
                             "cannot make a backup of " + archive.string());
}

}  // namespace orvex
