#pragma once

#include <filesystem>
#include <string>

namespace orvex::tool {

// Before a command writes a font to output: fails with a message naming the file when output
// is the game's archive (insert puts a font into it) or an existing file of another kind than
// the font written, `format` as the command line names it (empty: by output's extension).
// A font file, a file of that format and an empty file may be replaced. Gives kExitOk when
// the output may be written; "-" (standard output) always may.
int RefuseOutputOfOtherKind(const std::filesystem::path& output, const std::string& format);

// The same for output that holds raw bytes of no font format: only the archive is refused.
int RefuseOutputOverArchive(const std::filesystem::path& output);

}  // namespace orvex::tool
