#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex::tool {

// The archive's offset table: the value of every slot before the end slot, the one that
// holds the file's length. The walk never reads into an entry. Fails when no end slot is
// found, which is the case for any file that is no archive.
Result<std::vector<std::int32_t>> ReadOffsetTable(ByteSource& archive);

// An archive open for reading, with its offset table.
struct ArchiveFile {
    FileSource file;
    std::vector<std::int32_t> slots;
};

// Opens the archive and reads its offset table, or says why it cannot.
Result<ArchiveFile> OpenArchiveFile(const std::filesystem::path& path);

}  // namespace orvex::tool
