// merge: glyphs taken from a font file of any format the tool reads into a font.
#include <CLI/CLI.hpp>
#include <memory>

#include "charset/Scripts.h"
#include "cli/CodesOption.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/OutputKind.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"
#include "ops/MergeGlyphs.h"

namespace orvex::tool {

namespace {

struct MergeOptions {
    std::filesystem::path font;
    std::filesystem::path source;
    std::filesystem::path output;
    std::string codes;
    std::string script = "Western";
    FontReading sourceReading;
    std::string format;
};

int Merge(MergeOptions options) {
    const std::vector<unsigned char> codes = CodesOption(options.codes);
    options.sourceReading.script = ScriptNamed(options.script);
    if (options.sourceReading.script == nullptr)
        throw UsageError("unknown script \"" + options.script + "\"");
    // Writing over FONT is the edit in place the command offers; writing over the source, or
    // over another file that a read of FONT takes (a page of it), would destroy what it reads.
    std::vector<NamedFiles> inputs{
        {options.source, FontFilesRead(options.source, options.sourceReading.format)}};
    if (!IsSameFile(options.output, options.font))
        inputs.push_back({options.font, FontFilesRead(options.font, "")});
    if (RefuseOutputOverInputs({options.output, FontFilesWritten(options.output, options.format)},
                               inputs))
        return kExitFailed;
    if (RefuseOutputOfOtherKind(options.output, options.format)) return kExitFailed;

    Result<GlyphTable> font = ReadFont(options.font);
    if (!font) return Fail(options.font, font.error());
    Result<GlyphTable> source = ReadFont(options.source, options.sourceReading);
    if (!source) return Fail(options.source, source.error());
    std::vector<unsigned char> kept;
    Result<GlyphTable> merged = MergeGlyphs(font.value(), source.value(), codes, &kept);
    if (!merged) return Fail(options.source, merged.error());
    if (!kept.empty())
        Warn(options.source, std::to_string(kept.size()) +
                                 " of the codes chosen have no glyph here; the font keeps its "
                                 "own (first: " +
                                 std::to_string(kept.front()) + ")");
    SaveNotes notes;
    return Report(options.output, WriteFont(options.output, options.format, merged.value(), &notes),
                  notes);
}

}  // namespace

Command AddMergeCommand(CLI::App& tool) {
    auto options = std::make_shared<MergeOptions>();
    CLI::App* app = tool.add_subcommand(
        "merge",
        "Takes the glyphs of some codes from another font file into a font, leaving the other "
        "codes as they are. The glyphs are moved so that the file's baseline meets the font's; "
        "a font labelled by characters (a console font's Unicode table) gives the codes those "
        "characters have in the script.");
    AddFileOption(*app, "FONT", options->font, "the font to merge into");
    AddFileOption(*app, "FROM", options->source,
                  "the font file to take glyphs from (" + FontFormatList(FormatUse::Read) + ")");
    app->add_option("--codes", options->codes,
                    "the codes to take, as a list of codes and ranges, decimal or hexadecimal: "
                    "0xC0-0xFF")
        ->type_name("LIST")
        ->required();
    app->add_option("--script", options->script,
                    "the script whose characters the codes draw, for a font labelled by "
                    "characters")
        ->type_name("NAME")
        ->check(NonEmpty())
        ->capture_default_str();
    app->add_option("-o,--output", options->output,
                    "the font to write; FONT itself for an edit in place, never FROM")
        ->type_name("FILE")
        ->required()
        ->check(NonEmpty());
    AddWritingOption(*app, options->format);
    AddReadingOptions(*app, options->sourceReading, "FROM's");
    app->footer(
        "Examples:\n"
        "  orvexfont-tool merge font.ldc /usr/share/consolefonts/CyrSlav-Terminus16.psf.gz \\\n"
        "      --codes 0xC0-0xFF --script Cyrillic -o cyrillic.ldc\n"
        "  orvexfont-tool merge font.ldc digits.bdf --codes 48-57 -o font.ldc");
    return {app, [options] { return Merge(*options); }};
}

}  // namespace orvex::tool
