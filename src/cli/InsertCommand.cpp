// insert: puts a font into an archive as the editor's Save To Archive does.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "archive/FontEntry.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

struct InsertOptions {
    std::filesystem::path archive;
    std::filesystem::path font;
    FontReading reading;
};

int Insert(const InsertOptions& options) {
    // Runs before the font is read because the save below rewrites the archive, and a FONT that is
    // the same file under another name would be its own target.
    if (RefuseOutputOverInput(options.archive, {options.font})) return kExitFailed;
    Result<GlyphTable> font = ReadFont(options.font, options.reading);
    if (!font) return Fail(options.font, font.error());
    SaveNotes notes;
    Result<std::filesystem::path> backup =
        SaveFontToArchive(options.archive, font.value(), {}, nullptr, kArchiveLockWait, &notes);
    // Warnings come before the result is looked at, so notes gathered by a failed save are still
    // shown.
    for (const std::string& note : notes) Warn(options.archive, note);
    // The suffix is added only where ArchiveUnchangedAfter vouches for this kind of failure;
    // otherwise the message makes no claim about the archive's state.
    if (!backup)
        return Fail(options.archive, backup.error() + (ArchiveUnchangedAfter(backup.failure())
                                                           ? "; the archive is unchanged"
                                                           : ""));
    std::cout << DisplayName(backup.value().lexically_normal()) << '\n';
    return kExitOk;
}

}  // namespace

Command AddInsertCommand(CLI::App& tool) {
    // The parser fills these fields after this function has returned, so the returned callback
    // holds a copy of the pointer to keep them alive.
    auto options = std::make_shared<InsertOptions>();
    CLI::App* app = tool.add_subcommand(
        "insert",
        "Puts a font into an archive as its entry 1, stored uncompressed, after keeping a "
        "backup beside it (ARCHIVE.xyz.bak, never overwritten); prints the backup's path.");
    AddFileOption(*app, "ARCHIVE", options->archive, "the game's archive (ress.hqr)");
    AddFontToRead(*app, "FONT", options->font, "the font to put in");
    AddReadingOptions(*app, options->reading, "the font's");
    app->footer("Example:\n  orvexfont-tool insert ress.hqr font.yaff");
    return {app, [options] { return Insert(*options); }};
}

}  // namespace orvex::tool
