// extract: the font entry of an archive as a font file, or any entry as raw bytes.
#include <CLI/CLI.hpp>
#include <charconv>
#include <memory>
#include <optional>

#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "archive/FontEntry.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/SaveFile.h"
#include "cli/ArchiveTable.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/OutputKind.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

// An unset entry means the font is extracted; a set one, even 0, means raw bytes, which is why it
// is an optional and not a number with a special value.
struct ExtractOptions {
    std::filesystem::path archive;
    std::filesystem::path output;
    std::string format;
    ScriptChoice script;
    std::optional<int> entry;
};

// Checks the slot, locates the entry and unpacks it into whichever sink suits the output. The
// index must not be negative, which the validator of --entry ensures.
int ExtractRawEntry(const ExtractOptions& options, int index) {
    Result<ArchiveFile> archive = OpenArchiveFile(options.archive);
    if (!archive) return Fail(options.archive, archive.error());
    // Slots count from 0, so with 3 slots index 2 is the last one accepted and 3 is refused here,
    // before LocateEntry is asked for it.
    if (index >= int(archive->slots.size()))
        return Fail(options.archive, "the offset table has no slot " + std::to_string(index) +
                                         " (it has " + std::to_string(archive->slots.size()) + ")");
    Result<EntryLocation> entry = LocateEntry(*archive->file, index);
    if (!entry) return Fail(options.archive, entry.error());
    // Shared by the stream and the file output. It reports its own failure and gives an exit
    // status, so a caller only has to pass a non-zero result on.
    const auto extractInto = [&](ByteSink& sink) -> int {
        if (Status extracted =
                ExtractEntry(*archive->file, sink, entry->Offset, entry->Header.StoredSize,
                             entry->Header.CompressionByte());
            !extracted)
            return Fail(options.archive,
                        "entry " + std::to_string(index) + ": " + extracted.error());
        return kExitOk;
    };
    // A stream has no working file to drop: bytes written before a failure have already gone out.
    if (IsStreamOutput(options.output)) {
        Result<OutputStream> stream = OutputStream::Open(options.output);
        if (!stream) return Report(options.output, stream.status());
        return extractInto(stream.value());
    }
    // The entry goes straight to the output's working file, which is dropped on a failure.
    Result<SaveFile> output = SaveFile::Create(options.output);
    if (!output) return Report(options.output, output.status());
    FileSink sink(output.value());
    // Returning before Commit is what leaves an incomplete entry out of the output's place.
    if (const int failed = extractInto(sink)) return failed;
    return Report(options.output, output->Commit());
}

// Reads the font from the archive and writes it as convert does. The script is settled first, so a
// bad code table is reported before the archive is opened.
int ExtractFont(ExtractOptions& options) {
    Result<const Script*> script = ChosenScript(options.script);
    if (!script) return Fail(options.archive, script.error());
    Result<ArchiveFile> archive = OpenArchiveFile(options.archive);
    if (!archive) return Fail(options.archive, archive.error());
    Result<GlyphTable> font = LoadFontFromArchive(*archive->file, {});
    if (!font) return Fail(options.archive, font.error());
    // The false says that the font was not read by characters, so the script can only matter if
    // the output format labels glyphs by them.
    WarnScriptWithoutEffect(options.script, options.archive, false, options.output, options.format);
    SaveNotes notes;
    return Report(options.output,
                  WriteFont(options.output, options.format, font.value(), &notes, script.value()),
                  notes);
}

}  // namespace

Command AddExtractCommand(CLI::App& tool) {
    auto options = std::make_shared<ExtractOptions>();
    CLI::App* app = tool.add_subcommand(
        "extract",
        "Writes the font of an archive (entry 1, unpacked) as a font file in the format of "
        "OUTPUT's extension, or with --entry any entry's unpacked bytes as they are.");
    AddFileOption(*app, "ARCHIVE", options->archive, "the game's archive (ress.hqr)");
    AddFileOption(*app, "-o,--output", options->output, "the file to write");
    CLI::Option* to = AddWritingOption(*app, options->format);
    // Excludes --to, since raw bytes are written as they are and have no font format.
    CLI::Option* entry =
        app->add_option("--entry", options->entry, "write this entry's unpacked bytes instead")
            ->type_name("N")
            ->check(CLI::Validator(
                [](const std::string& value) {
                    // The whole text must be one number: "12x" leaves "x" unread, "-1" parses but
                    // is below 0, and a number too large for an int gives an error code. Each of
                    // these gets the message below; an empty string means the value is accepted.
                    int entry = -1;
                    const auto [end, error] =
                        std::from_chars(value.data(), value.data() + value.size(), entry);
                    return error == std::errc() && end == value.data() + value.size() && entry >= 0
                               ? std::string()
                               : "\"" + value +
                                     "\" is no entry: entries are the whole numbers 0, 1, 2 ...";
                },
                "", "ENTRY"))
            ->excludes(to);
    AddScriptOptions(*app, options->script,
                     "label the glyphs of " + CharacterFormatList("or") +
                         " by the characters their codes stand for in this script");
    // A script labels glyphs, and raw bytes have none, so both ways of giving one are refused
    // together with --entry.
    app->get_option("--script")->excludes(entry);
    app->get_option("--code-table")->excludes(entry);
    app->footer(
        "Examples:\n  orvexfont-tool extract ress.hqr -o font.ldc\n  orvexfont-tool extract "
        "ress.hqr -o font.yaff\n  orvexfont-tool extract ress.hqr --entry 0 -o entry0.bin");
    // The refusals run before either extraction starts. A raw entry writes just the named file,
    // while a font format may write several, so the two cases list their outputs differently and
    // are checked for a different kind of existing file.
    return {app, [options] {
                if (RefuseOutputOverInputs(
                        {options->output, options->entry
                                              ? std::vector<std::filesystem::path>{options->output}
                                              : FontFilesWritten(options->output, options->format)},
                        {{options->archive, {options->archive}}}))
                    return kExitFailed;
                if (options->entry ? RefuseOutputOverArchive(options->output)
                                   : RefuseOutputOfOtherKind(options->output, options->format))
                    return kExitFailed;
                return options->entry ? ExtractRawEntry(*options, *options->entry)
                                      : ExtractFont(*options);
            }};
}

}  // namespace orvex::tool
