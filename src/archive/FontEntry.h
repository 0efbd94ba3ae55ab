#pragma once

#include <filesystem>
#include <span>

#include "archive/BlockCopy.h"
#include "base/Result.h"
#include "font/FontFile.h"
#include "font/GlyphTable.h"

namespace orvex {

// Reads the font from entry FontEntryIndex of an archive: the entry is extracted (unpacked
// when compressed) to a temporary file in the first writable one of tempFolders and read as a
// font file. All or nothing: a failure gives no table and says what is wrong. The temporary
// file is removed before this returns.
Result<GlyphTable> LoadFontFromArchive(const std::filesystem::path& archive,
                                       std::span<const std::filesystem::path> tempFolders,
                                       const PendingEvents& pendingEvents = {});

// Writes the font as a font file to a temporary file and puts it into the archive as entry
// FontEntryIndex, stored uncompressed (ReplaceEntry). Refuses, with the archive untouched,
// a font that does not fit the format. Returns the path of the backup it left beside the
// archive. The temporary file is removed before this returns.
Result<std::filesystem::path> SaveFontToArchive(const std::filesystem::path& archive,
                                                const GlyphTable& table,
                                                std::span<const std::filesystem::path> tempFolders,
                                                FontWriteProgress* progress = nullptr);

}  // namespace orvex
