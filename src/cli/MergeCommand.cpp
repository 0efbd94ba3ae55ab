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
    ScriptChoice script;
    FontReading sourceReading;
    std::string format;
};

// Refusals that need only names and the existing output come before the fonts are read, and
// WriteFont is the last step, so an earlier failure leaves the output as it was.
int Merge(MergeOptions& options) {
    const std::vector<unsigned char> codes = CodesOption(options.codes);
    Result<const Script*> script = ChosenScript(options.script, "Western");
    if (!script) return Fail(options.source, script.error());
    // Has to be set before the source is read, since a source labelled by characters gets its
    // codes from this script; this is why options is not const.
    options.sourceReading.script = script.value();
    // Writing over FONT is the edit in place the command offers; writing over the source, or
    // over another file that a read of FONT takes (a page of it), would destroy what it reads.
    std::vector<NamedFiles> inputs{
        {options.source, FontFilesRead(options.source, options.sourceReading.format)}};
    // When the output is FONT itself, FONT's files are left out altogether, so its own pages may
    // be rewritten with it. The source stays listed in either case.
    if (!IsSameFile(options.output, options.font))
        inputs.push_back({options.font, FontFilesRead(options.font, "")});
    if (RefuseOutputOverInputs({options.output, FontFilesWritten(options.output, options.format)},
                               inputs))
        return kExitFailed;
    // The check above compares the output with the inputs; this one looks at what already stands
    // there, even if no input reads it.
    if (RefuseOutputOfOtherKind(options.output, options.format)) return kExitFailed;

    FontReadNotes fontNotes, sourceNotes;
    // FONT is read with default settings; the script and the reading options apply to FROM alone.
    Result<GlyphTable> font = ReadFont(options.font, {}, &fontNotes);
    if (!font) return Fail(options.font, font.error());
    Result<GlyphTable> source = ReadFont(options.source, options.sourceReading, &sourceNotes);
    if (!source) return Fail(options.source, source.error());
    // Only what concerns the codes taken is worth a word: FONT keeps every other glyph.
    WarnReadNotes(options.font, fontNotes, &codes);
    WarnReadNotes(options.source, sourceNotes, &codes);
    // byCharacters is filled in by the read of the source, so this warning cannot come any
    // earlier.
    WarnScriptWithoutEffect(options.script, options.source, sourceNotes.byCharacters, std::nullopt,
                            "");
    std::vector<unsigned char> kept;
    // kept receives the chosen codes that have no glyph in the source. The baselines go in the
    // order of the two tables, FONT's first; swapped, the glyphs would be moved the wrong way.
    Result<GlyphTable> merged = MergeGlyphs(font.value(), source.value(), codes, &kept,
                                            {fontNotes.baseline, sourceNotes.baseline});
    if (!merged) return Fail(options.source, merged.error());
    // With --codes 0xC0-0xFF, 64 codes are chosen: 64 in kept ends here before any write, while 3
    // in kept gives the warning below and the merge goes on with the other 61.
    if (kept.size() == codes.size())
        return Fail(options.source,
                    std::string(codes.size() == 1 ? "the code chosen has"
                                                  : "none of the " + std::to_string(codes.size()) +
                                                        " codes chosen has") +
                        " a glyph here, so nothing was merged and nothing written");
    // The first code is shown in decimal, since to_string takes the unsigned char as an int: 0xC0
    // appears as 192.
    if (!kept.empty())
        Warn(options.source,
             std::to_string(kept.size()) +
                 (kept.size() == 1 ? " of the codes chosen has" : " of the codes chosen have") +
                 " no glyph here; the font keeps its own (first: " + std::to_string(kept.front()) +
                 ")");
    SaveNotes notes;
    // Report takes notes by reference, so it sees what WriteFont put there whichever argument is
    // evaluated first.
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
    AddFontToRead(*app, "FROM", options->source, "the font file to take glyphs from");
    app->add_option("--codes", options->codes,
                    "the codes to take, as a list of codes and ranges, decimal or hexadecimal: "
                    "0xC0-0xFF")
        ->type_name("LIST")
        ->required();
    AddScriptOptions(*app, options->script,
                     "the script whose characters the codes draw, for a font labelled by "
                     "characters",
                     "Western");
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
