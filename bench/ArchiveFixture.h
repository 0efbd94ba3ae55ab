#pragma once

#include <filesystem>

#include "font/GlyphTable.h"

namespace orvex::bench {

// A font of 256 glyphs of 10 x 14 pixels with scattered ink.
GlyphTable SmallFont();

// A 256 MiB archive of stored entries in the scratch folder, the small font as its font
// entry; made once.
const std::filesystem::path& Archive();
constexpr std::int64_t kArchiveSize = std::int64_t(256) << 20;

// Writes what the last run left in memory out to the disk, so that no run waits for the
// writing that an earlier one left behind.
void SettleDisk();

}  // namespace orvex::bench
