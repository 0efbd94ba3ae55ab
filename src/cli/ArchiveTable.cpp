/*
 * Opens an archive as a source of bytes readable at any offset and reads its offset table through
 * that source. A path is opened as a file, while standard input is first read whole into memory,
 * so the code after that point treats both alike. The first failure is passed back.
 */
#include "cli/ArchiveTable.h"

#include "archive/ArchiveLayout.h"
#include "cli/FontFiles.h"

namespace orvex::tool {

namespace {

// The game's archive is a few megabytes; standard input is read up to this size.
constexpr std::size_t kLargestInputArchive = 256u << 20;

// Bytes read at offsets from memory that it holds itself.
class HeldBytes final : public ByteSource {
public:
    explicit HeldBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t Size() const override { return std::int64_t(bytes_.size()); }
    bool Read(std::int64_t offset, std::span<std::uint8_t> out) override {
        return MemorySource(bytes_).Read(offset, out);
    }

private:
    // Owned here because the source outlives the function that read the input; each Read wraps
    // these bytes in a short-lived MemorySource.
    std::vector<std::uint8_t> bytes_;
};

Result<std::unique_ptr<ByteSource>> OpenSource(const std::filesystem::path& path) {
    using Opened = Result<std::unique_ptr<ByteSource>>;
    if (IsStandardStream(path)) {
        Result<std::vector<std::uint8_t>> bytes = ReadStandardInput(
            kLargestInputArchive, "any archive read from standard input (256 MiB)");
        if (!bytes) return bytes.failure();
        return Opened(std::make_unique<HeldBytes>(std::move(bytes).value()));
    }
    Result<FileSource> file = FileSource::Open(path);
    if (!file) return file.failure();
    return Opened(std::make_unique<FileSource>(std::move(file).value()));
}

}  // namespace

Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path) {
    Result<std::unique_ptr<ByteSource>> file = OpenSource(path);
    if (!file) return file.failure();
    // The table is read through a borrowed reference, and the source moves into the result only
    // afterwards; on failure it is destroyed on return.
    Result<std::vector<std::int32_t>> slots = ReadOffsetTable(*file.value());
    if (!slots) return slots.failure();
    return ArchiveFile{std::move(file).value(), std::move(slots).value()};
}

}  // namespace orvex::tool
