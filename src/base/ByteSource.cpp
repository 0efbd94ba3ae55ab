/*
 * Serves reads at explicit offsets from memory or from a file, after one shared bounds check. A
 * FileSource owns its stream and takes its length once, at opening, so bytes appended later are
 * out of reach. Its reads move the stream and may refill the window, so two of them must not run
 * at once on one object.
 */
#include "base/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/SystemError.h"

namespace orvex {

namespace {
bool Inside(std::int64_t offset, std::size_t count, std::int64_t size) {
    // Subtracting instead of adding offset and count keeps a huge offset from overflowing; the
    // earlier tests keep the difference from going negative. With size 10 and offset 8, a count of
    // 3 fails against 2, while a count of 0 at offset 10 passes.
    return offset >= 0 && offset <= size && std::int64_t(count) <= size - offset;
}
}  // namespace

bool MemorySource::Read(std::int64_t offset, std::span<std::uint8_t> out) {
    if (!Inside(offset, out.size(), Size())) return false;
    // An empty span may have a null pointer, which memcpy must not get even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
}

Result<FileSource> FileSource::Open(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        return Result<FileSource>::Fail(ErrorKind::NotAFile, "it is a folder, not a file");
    // Opening a pipe waits for a writer, and a device has no length to go by.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Result<FileSource>::Fail(ErrorKind::NotAFile, "it is not a regular file");
    // A missing path gets past both checks above, so that errno from fopen decides the kind of
    // error.
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return Result<FileSource>::Fail(KindOfSystemError(errno), SystemError());
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        std::fclose(stream);
        return SystemFailure("read error");
    }
    const long size = std::ftell(stream);
    if (size < 0) {
        std::fclose(stream);
        return SystemFailure("read error");
    }
    return FileSource(stream, size);
}

// Nulling the other's stream leaves a single owner, so the file is closed once.
FileSource::FileSource(FileSource&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      size_(other.size_),
      window_(std::move(other.window_)),
      windowStart_(other.windowStart_) {}

FileSource::~FileSource() {
    if (stream_) std::fclose(stream_);
}

bool FileSource::Status(struct stat& out) const {
    return fstat(fileno(stream_), &out) == 0;
}

bool FileSource::Read(std::int64_t offset, std::span<std::uint8_t> out) {
    if (!Inside(offset, out.size(), size_)) return false;
    const std::int64_t end = offset + std::int64_t(out.size());
    if (offset < windowStart_ || end > windowStart_ + std::int64_t(window_.size())) {
        // Large reads, and a read of the whole file, which leaves nothing for the window to
        // serve, go straight into the caller's bytes.
        if (out.size() > kWindow || std::int64_t(out.size()) == size_) {
            return std::fseek(stream_, long(offset), SEEK_SET) == 0 &&
                   std::fread(out.data(), 1, out.size(), stream_) == out.size();
        }
        // The window starts at the offset asked for and stops at the end of the file. In a file of
        // 200000 bytes, 16 bytes at 1000 load 1000 up to 66536; 16 bytes at 66530 then end past
        // that and load a new window.
        const std::size_t length = std::size_t(std::min<std::int64_t>(kWindow, size_ - offset));
        window_.resize(length);
        if (std::fseek(stream_, long(offset), SEEK_SET) != 0 ||
            std::fread(window_.data(), 1, length, stream_) != length) {
            // The buffer may be partly overwritten while windowStart_ still names the old place,
            // so it is emptied to keep later reads from being served out of it.
            window_.clear();
            return false;
        }
        windowStart_ = offset;
    }
    if (!out.empty()) std::memcpy(out.data(), window_.data() + (offset - windowStart_), out.size());
    return true;
}

}  // namespace orvex
