/*
 * Guards an output path by comparing what already stands there with what is about to be written.
 * Both public checks let standard output through, ask KindOfFile about the existing file and share
 * RefuseArchive; only the one that knows a font format goes on to compare kinds. They change no
 * file, so they must run before the write.
 */
#include "cli/OutputKind.h"

#include <optional>

#include "cli/FontFiles.h"
#include "cli/Tool.h"
#include "formats/FileKind.h"

namespace orvex::tool {

namespace {

int RefuseArchive(const std::filesystem::path& output) {
    return Fail(output,
                "is the game's archive, not a font file; nothing was written (insert puts a font "
                "into it)");
}

}  // namespace

int RefuseOutputOfOtherKind(const std::filesystem::path& output, const std::string& format) {
    if (IsStandardStream(output)) return kExitOk;
    // A format that cannot be told is for the write itself to refuse, as a wrong command line.
    const std::optional<FontFormat> written =
        format.empty() ? FontFormatOf(output) : FontFormatNamed(format);
    const FileKind existing = KindOfFile(output);
    // Tested before the format, so an archive is refused even when the output's format cannot be
    // told.
    if (existing.kind == FileKind::Kind::Archive) return RefuseArchive(output);
    if (!written || OverwriteOf(existing, *written) != Overwrite::OtherKind) return kExitOk;
    return Fail(output, "is " + existing.Description() + ", not " + DescriptionOf(*written) +
                            "; nothing was written (remove it first or give another output)");
}

int RefuseOutputOverArchive(const std::filesystem::path& output) {
    if (IsStandardStream(output) || KindOfFile(output).kind != FileKind::Kind::Archive)
        return kExitOk;
    return RefuseArchive(output);
}

}  // namespace orvex::tool
