#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex::tool {

// An archive open for reading, with its offset table (ReadOffsetTable).
struct ArchiveFile {
    std::unique_ptr<ByteSource> file;
    std::vector<std::int32_t> slots;
};

// Opens the archive and reads its offset table, or says why it cannot. "-" is standard input,
// read whole, up to a size far above the game's archive.
Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path);

}  // namespace orvex::tool
