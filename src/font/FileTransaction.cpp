/*
 * Builds a file under a new random name and then either gives it its final place or deletes it.
 * keep_ decides the end: it is false for a new file and set once CommitAs or Release succeeds, and
 * Discard, run by the destructor and by move assignment, removes the file while it is false.
 * failed_ remembers a failed write, so a later Close, and with it CommitAs and Release, fails too.
 */
#include "font/FileTransaction.h"

#include <cerrno>
#include <cstring>

#include "font/RandomName.h"

namespace orvex {

namespace {
constexpr int kNameAttempts = 1000;
}

Result<NewFile> NewFile::Create(const std::filesystem::path& folder, const std::string& prefix,
                                int letters, const std::string& suffix) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::filesystem::path candidate = folder / (prefix + RandomLetters(letters) + suffix);
        // Cleared so that EEXIST below can only come from this attempt; that error alone leads to
        // another name.
        errno = 0;
        // "x": create exclusively, failing when the name exists (C11, kept by C++17).
        if (std::FILE* stream = std::fopen(candidate.c_str(), "wbx"))
            return NewFile(candidate, stream);
        if (errno != EEXIST)
            return Result<NewFile>::Failure("cannot create a file in " + folder.string() + ": " +
                                            SystemError());
    }
    return Result<NewFile>::Failure("no free file name found in " + folder.string());
}

// The source is left with no stream and keep_ true, so its destructor neither closes nor removes
// the file now owned here.
NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)),
      stream_(std::exchange(other.stream_, nullptr)),
      keep_(std::exchange(other.keep_, true)),
      failed_(other.failed_) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        Discard();
        path_ = std::move(other.path_);
        stream_ = std::exchange(other.stream_, nullptr);
        keep_ = std::exchange(other.keep_, true);
        failed_ = other.failed_;
    }
    return *this;
}

NewFile::~NewFile() {
    Discard();
}

void NewFile::Discard() {
    if (stream_) std::fclose(std::exchange(stream_, nullptr));
    if (!keep_ && !path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    keep_ = true;
}

Status NewFile::Write(std::span<const std::uint8_t> bytes) {
    if (!stream_) return Status::Failure("the file " + path_.string() + " is closed");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        failed_ = true;
        return Status::Failure("cannot write " + path_.string() + ": " + SystemError());
    }
    return {};
}

Status NewFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    if (!stream_) return Status::Failure("the file " + path_.string() + " is closed");
    if (std::fseek(stream_, long(offset), SEEK_SET) != 0) {
        failed_ = true;
        return Status::Failure("cannot write " + path_.string() + ": " + SystemError());
    }
    return Write(bytes);
}

Status NewFile::Close() {
    if (!stream_) return failed_ ? Status::Failure("cannot write " + path_.string()) : Status();
    errno = 0;
    const bool flushed = std::fflush(stream_) == 0 && !std::ferror(stream_);
    // Taken before fclose, which may change errno. The stream is closed even after a failed flush,
    // and stream_ is emptied, as the stream may not be used again whatever fclose returns.
    const std::string flushError = flushed ? "" : SystemError();
    const bool closed = std::fclose(std::exchange(stream_, nullptr)) == 0;
    if (!flushed || !closed || failed_) {
        failed_ = true;
        return Status::Failure("cannot write " + path_.string() + ": " +
                               (flushError.empty() ? SystemError() : flushError));
    }
    return {};
}

Status NewFile::CommitAs(const std::filesystem::path& target) {
    if (Status closed = Close(); !closed) return closed;
    std::error_code error;
    const auto former = std::filesystem::status(target, error);
    if (!error && std::filesystem::exists(former))
        std::filesystem::permissions(path_, former.permissions(), error);
    error.clear();
    // This replaces the target only within one file system, so the folder given to Create has to
    // be on the target's.
    std::filesystem::rename(path_, target, error);
    if (error) return Status::Failure("cannot replace " + target.string() + ": " + error.message());
    // Set only after the rename: until then a failure leaves the new file to be removed. It also
    // comes before path_ names the target, which Discard must not remove.
    keep_ = true;
    path_ = target;
    return {};
}

Status NewFile::Release() {
    Status closed = Close();
    if (closed) keep_ = true;
    return closed;
}

}  // namespace orvex
