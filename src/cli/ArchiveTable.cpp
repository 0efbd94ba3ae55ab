#include "cli/ArchiveTable.h"

#include <algorithm>
#include <string>

#include "archive/ArchiveLayout.h"

namespace orvex::tool {

Result<std::vector<std::int32_t>> ReadOffsetTable(ByteSource& archive) {
    const std::int64_t size = archive.Size();
    std::vector<std::int32_t> slots;
    std::int64_t bound = size;
    for (int index = 0; OffsetTable::SlotOffset(index + 1) <= bound; ++index) {
        const std::int32_t offset = ReadSlot(archive, index).value();
        if (offset == size) return slots;
        if (offset > 0) bound = std::min<std::int64_t>(bound, offset);
        slots.push_back(offset);
    }
    return Result<std::vector<std::int32_t>>::Fail(
        "not an archive: no slot of the offset table holds the file's length (" +
        std::to_string(size) + ")");
}

Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path) {
    Result<FileSource> file = FileSource::Open(path);
    if (!file) return file.failure();
    Result<std::vector<std::int32_t>> slots = ReadOffsetTable(file.value());
    if (!slots) return slots.failure();
    return ArchiveFile{std::move(file).value(), std::move(slots).value()};
}

}  // namespace orvex::tool
