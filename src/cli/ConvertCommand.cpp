// convert: a font from one format to another.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/OutputKind.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

// The parser writes into these fields through references taken in AddConvertCommand, so the object
// must keep its address until the command has run.
struct ConvertOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    FontReading reading;
    std::string format;
    ScriptChoice script;
};

// The options are taken by mutable reference because ChosenScript stores a code table it reads in
// options.script, and the pointer it returns may point into that table.
int Convert(ConvertOptions& options) {
    Result<const Script*> script = ChosenScript(options.script);
    if (!script) return Fail(options.input, script.error());
    // A format may use more files than the one named, so the whole sets of files written and read
    // are compared. This comes before the font is read, and so before anything is written.
    if (RefuseOutputOverInputs(
            {options.output, FontFilesWritten(options.output, options.format)},
            {{options.input, FontFilesRead(options.input, options.reading.format)}}))
        return kExitFailed;
    if (RefuseOutputOfOtherKind(options.output, options.format)) return kExitFailed;
    FontReading reading = options.reading;
    reading.script = script.value();
    FontReadNotes read;
    // Passing &read hands the notes over instead of having ReadFont print them; byCharacters is
    // needed below to tell whether the script played a part in reading.
    Result<GlyphTable> font = ReadFont(options.input, reading, &read);
    if (!font) return Fail(options.input, font.error());
    WarnReadNotes(options.input, read);
    WarnScriptWithoutEffect(options.script, options.input, read.byCharacters, options.output,
                            options.format);
    SaveNotes notes;
    return Report(options.output,
                  WriteFont(options.output, options.format, font.value(), &notes, script.value()),
                  notes);
}

}  // namespace

Command AddConvertCommand(CLI::App& tool) {
    // Shared ownership keeps the options alive after this function returns: the parser holds
    // references to the fields and the returned closure holds the pointer.
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* app = tool.add_subcommand(
        "convert", "Converts a font between formats, each told by its file's extension.");
    AddFontToRead(*app, "INPUT", options->input, "the font to read");
    AddFileOption(*app, "OUTPUT", options->output, "the font to write");
    AddWritingOption(*app, options->format);
    AddReadingOptions(*app, options->reading, "the input's");
    AddScriptOptions(*app, options->script,
                     "the script whose characters the codes stand for: a font labelled by "
                     "characters is read at their codes there (Western without it), and " +
                         CharacterFormatList() + " are written labelled by the characters");
    app->footer(
        "Examples:\n  orvexfont-tool convert font.ldc font.yaff\n  orvexfont-tool convert "
        "sheet.png font.ldc --cell 8x12 --cell-advance\n  orvexfont-tool convert font.ldc - --to "
        "yaff | less\n  orvexfont-tool convert font.ldc font.bdf --script Cyrillic");
    return {app, [options] { return Convert(*options); }};
}

}  // namespace orvex::tool
