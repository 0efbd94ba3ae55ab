/*
 * Makes the scratch and backup files of archive commands. Both kinds of name go through
 * MakeUnderFreeName, which is given one lambda that proposes a random name and another that tries
 * it and returns 0 or an errno value. A TempFile owns its name from creation on and unlinks it
 * when replaced or destroyed, while backups come back as plain paths that nothing here removes.
 */
#include "archive/ArchiveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "base/DisplayName.h"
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

// A single write may take fewer bytes than asked, so the span shrinks by what was taken until it
// is empty. An interrupted call is repeated; a result of 0 counts as failure, since repeating it
// could loop forever.
bool WriteWhole(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

}  // namespace

Result<TempFile> TempFile::Create(const std::filesystem::path& folder,
                                  std::span<const std::uint8_t> bytes) {
    int fd = -1;
    Result<std::filesystem::path> made = MakeUnderFreeName(
        [&] { return folder / (RandomLetters(kTempLetters) + ".tmp"); },
        [&](const std::filesystem::path& name) {
            // O_EXCL makes an existing name fail with EEXIST instead of opening that file. The
            // descriptor leaves the lambda through the captured fd.
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd < 0 ? errno : 0;
        },
        "cannot make a temporary file in " + DisplayName(folder));
    if (!made) return made.failure();
    // From here on the object owns the name, so each failure return below also unlinks the file.
    // The descriptor is not owned by it and must be closed by hand.
    TempFile file(made.value());
    const std::string what = "cannot write the temporary file " + DisplayName(file.path_);
    if (!WriteWhole(fd, bytes)) {
        // Built before close, which may overwrite errno.
        const Failure failure = SystemFailure(what);
        close(fd);
        return failure;
    }
    // Some file systems report a failed write only at close.
    if (close(fd) != 0) return SystemFailure(what);
    return file;
}

void TempFile::Remove() {
    // Emptying path_ makes a second call, or one on a moved-from object, unlink nothing.
    if (!path_.empty()) unlink(std::exchange(path_, {}).c_str());
    made_.Forget();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    // Without this test a self-move would delete the object's own file.
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, {});
        made_ = std::move(other.made_);
    }
    return *this;
}

TempFile::~TempFile() {
    Remove();
}

Result<TempFile> TempFileName(std::span<const std::filesystem::path> folders,
                              std::span<const std::uint8_t> bytes) {
    // Returned as it stands when folders is empty; otherwise the last folder's failure replaces
    // it.
    Result<TempFile> file = Result<TempFile>::Fail("no folder is given for temporary files");
    for (const std::filesystem::path& folder : folders) {
        file = TempFile::Create(folder, bytes);
        if (file) return file;
    }
    return file;
}

bool IsBackupName(const std::string& name, const std::string& archiveName) {
    const std::string prefix = archiveName + ".";
    // The exact length is tested first, which keeps substr in range: for "ress.hqr" it is 9 + 3 +
    // 4 = 16, as in "ress.hqr.abc.bak".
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
            // symlink_status does not follow links, so a dangling link also counts as a taken
            // name.
            return std::filesystem::exists(std::filesystem::symlink_status(name, error)) ? EEXIST
                                                                                         : 0;
        },
        "cannot choose a backup name beside " + DisplayName(archive));
}

Result<std::filesystem::path> LinkBackup(const std::filesystem::path& archive) {
    // Making a name fails when it exists, so no earlier backup is ever overwritten.
    return MakeUnderFreeName([&] { return BackupCandidate(archive); },
                             [&](const std::filesystem::path& name) {
                                 return link(archive.c_str(), name.c_str()) == 0 ? 0 : errno;
                             },
                             "cannot make a backup of " + DisplayName(archive));
}

}  // namespace orvex
