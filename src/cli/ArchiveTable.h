#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex::tool {

// An archive open for reading, with its offset table (ReadOffsetTable).
struct ArchiveFile {
    FileSource file;
    std::vector<std::int32_t> slots;
};

// Opens the archive and reads its offset table, or says why it cannot.
Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path);

}  // namespace orvex::tool
