#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

#include "base/Result.h"

namespace orvex {

// Bytes read at explicit offsets, from memory or from a file.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t Size() const = 0;
    // Fills out with the bytes at offset; false, with out unspecified, when any of them lies
    // outside the source or cannot be read.
    virtual bool Read(std::int64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::int64_t Size() const override { return std::int64_t(bytes_.size()); }
    bool Read(std::int64_t offset, std::span<std::uint8_t> out) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A file read through a window of buffered bytes, so that many small reads at nearby
// offsets cost one system call; a file of any size is read without holding it whole.
class FileSource final : public ByteSource {
public:
    static Result<FileSource> Open(const std::filesystem::path& path);
    FileSource(FileSource&& other) noexcept;
    FileSource& operator=(FileSource&&) = delete;
    ~FileSource() override;

    std::int64_t Size() const override { return size_; }
    bool Read(std::int64_t offset, std::span<std::uint8_t> out) override;
    // The open file's status (which file it is, its length and times); false when the system
    // cannot say.
    bool Status(struct stat& out) const;

private:
    static constexpr std::size_t kWindow = 64 * 1024;
    FileSource(std::FILE* stream, std::int64_t size) : stream_(stream), size_(size) {}

    std::FILE* stream_ = nullptr;
    std::int64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::int64_t windowStart_ = 0;
};

}  // namespace orvex
