// convert: a font from one format to another.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

struct ConvertOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    FontReading reading;
    std::string format;
};

int Convert(const ConvertOptions& options) {
    if (RefuseOutputOverInput(options.output, {options.input})) return kExitFailed;
    Result<GlyphTable> font = ReadFont(options.input, options.reading);
    if (!font) return Fail(options.input, font.error());
    SaveNotes notes;
    return Report(options.output, WriteFont(options.output, options.format, font.value(), &notes),
                  notes);
}

}  // namespace

Command AddConvertCommand(CLI::App& tool) {
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* app = tool.add_subcommand(
        "convert", "Converts a font between formats, each told by its file's extension.");
    AddFileOption(*app, "INPUT", options->input,
                  "the font to read (" + FontFormatList(FormatUse::Read) + ")");
    AddFileOption(*app, "OUTPUT", options->output, "the font to write");
    app->add_option("--to", options->format, "the output's format, when its name does not tell")
        ->type_name("FORMAT")
        ->check(NonEmpty());
    AddReadingOptions(*app, options->reading, "the input's");
    app->footer(
        "Examples:\n  orvexfont-tool convert font.ldc font.yaff\n  orvexfont-tool convert "
        "sheet.png font.ldc --cell 8x12 --cell-advance\n  orvexfont-tool convert font.ldc - --to "
        "yaff | less");
    return {app, [options] { return Convert(*options); }};
}

}  // namespace orvex::tool
