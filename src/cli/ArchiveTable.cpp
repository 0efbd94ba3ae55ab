#include "cli/ArchiveTable.h"

#include "archive/ArchiveLayout.h"

namespace orvex::tool {

Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path) {
    Result<FileSource> file = FileSource::Open(path);
    if (!file) return file.failure();
    Result<std::vector<std::int32_t>> slots = ReadOffsetTable(file.value());
    if (!slots) return slots.failure();
    return ArchiveFile{std::move(file).value(), std::move(slots).value()};
}

}  // namespace orvex::tool
