// import: captures the characters of an installed font into glyphs, as the import dialog's
// Everything does, without a window. The drawing, on Qt, is the import plugin's.
#include <dlfcn.h>
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>

#include "charset/Scripts.h"
#include "cli/CodesOption.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/ImportPlugin.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"
#include "cli/ToolPlugin.h"

namespace orvex::tool {

namespace {

// Runs a font import from the command line: the parser fills one shared ImportOptions, and the
// callback returned with the subcommand hands it to Import. Import settles the script, the codes
// and the output first, then loads the plugin and refuses an output that would overwrite a font it
// only reads. It then prepares a table, blank or read from the --into font, and the plugin draws
// into that same table. The font is written last, so a failure in any earlier step leaves the
// output untouched.
struct ImportOptions {
    std::string family;
    std::filesystem::path output;
    std::string format;
    // With neither points nor pixels set, the plugin draws at 12 points; pixels, when set, decide
    // the size there.
    std::optional<double> points;
    std::optional<int> pixels;
    std::string style;
    ScriptChoice script;
    std::string placement = "standard";
    std::optional<std::string> codes;
    std::filesystem::path into;
    FontReading intoReading;
};

// The plugin's entry points; a plugin that is missing, refused or of another build fails
// with a message.
struct ImportEntryPoints {
    ImportFamilyFilesFunction familyFiles;
    ImportGlyphsFunction glyphs;
};

// Both pointers lead into the plugin's own code and are good only while it stays loaded, so the
// handle is not closed here. One entry point missing is enough to fail, so a caller that gets a
// value can call both without a check.
Result<ImportEntryPoints> ImportPlugin() {
    Result<void*> plugin =
        LoadToolPluginOfBuild(kImportPluginFile, kImportVersionName, ImportInterfaceVersion());
    if (!plugin) return plugin.failure();
    const ImportEntryPoints entries{
        reinterpret_cast<ImportFamilyFilesFunction>(
            ::dlsym(plugin.value(), kImportFamilyFilesName)),
        reinterpret_cast<ImportGlyphsFunction>(::dlsym(plugin.value(), kImportGlyphsName))};
    if (entries.familyFiles == nullptr || entries.glyphs == nullptr)
        return Result<ImportEntryPoints>::Fail(std::string(kImportPluginFile) +
                                               " is no import plugin of this tool");
    return entries;
}

// Returns the exit code; misuse of the command line is thrown as UsageError instead. argc is
// passed on by reference because the plugin's QGuiApplication keeps a reference to it and may
// remove the arguments it takes for itself.
int Import(ImportOptions& options, int& argc, char** argv) {
    Result<const Script*> chosen = ChosenScript(options.script, "Western");
    if (!chosen) return Fail(options.family, chosen.error());
    const Script* script = chosen.value();
    std::vector<unsigned char> codes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach a
    // count of 256.
    if (options.codes)
        codes = CodesOption(*options.codes);
    else
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) codes.push_back(code);
    // Without -o the --into font is the output: "--codes 48-57 --into font.ldc" rewrites font.ldc.
    const std::filesystem::path output = options.output.empty() ? options.into : options.output;
    if (output.empty()) throw UsageError("import: give the font to write with -o FONT");
    // Loaded only after the options have been checked, so a usage mistake is reported without the
    // cost of loading Qt.
    Result<ImportEntryPoints> plugin = ImportPlugin();
    if (!plugin) {
        std::cerr << kToolName << ": import: " << plugin.error() << '\n';
        return kExitFailed;
    }
    // Writing back into the --into font is the edit in place it asks for; a font file given
    // as the family, or the files of an installed family, are only read, and so is an --into
    // font written elsewhere, with every file of it.
    std::vector<std::filesystem::path> familyFiles;
    plugin->familyFiles(options.family, familyFiles);
    // The name goes in after the call because the plugin assigns the whole vector, which would
    // drop anything put there before. When FAMILY is a font file, this entry is the path to
    // protect.
    familyFiles.insert(familyFiles.begin(), options.family);
    std::vector<NamedFiles> inputs{{options.family, familyFiles}};
    // The --into font counts as an input only when the output is another file; otherwise the check
    // below would refuse every edit in place. Its format is passed on because a BMFont has page
    // files to protect as well as its description.
    if (!options.into.empty() && !IsSameFile(output, options.into))
        inputs.push_back({options.into, FontFilesRead(options.into, options.intoReading.format)});
    // Compares every file the write would touch, not just the path given, and does so before
    // anything is read or drawn.
    if (RefuseOutputOverInputs({output, FontFilesWritten(output, options.format)}, inputs))
        return kExitFailed;

    // The blank table is the start when there is no --into font; otherwise the font read replaces
    // it whole, and the plugin then draws the requested codes over it.
    GlyphTable table;
    table.MakeBlank();
    if (!options.into.empty()) {
        Result<GlyphTable> into = ReadFont(options.into, options.intoReading);
        if (!into) return Fail(options.into, into.error());
        table = std::move(into).value();
    }

    // An empty style and unset sizes are passed on as they are, and the plugin applies its
    // defaults. Any placement but "professional" means standard; the option's check lets only
    // these two words through.
    const ImportRequest request{.family = options.family,
                                .style = options.style,
                                .points = options.points,
                                .pixels = options.pixels,
                                .script = script->caption,
                                .professional = options.placement == "professional",
                                .codes = codes};
    ImportOutcome outcome;
    plugin->glyphs(request, argc, argv, table, outcome);
    // Warnings are printed before the status is looked at, so they are shown whether or not the
    // import failed.
    for (const std::string& warning : outcome.warnings) Warn(options.family, warning);
    if (!outcome.status) return Fail(options.family, outcome.status.error());

    SaveNotes notes;
    return Report(output, WriteFont(output, options.format, table, &notes), notes);
}

}  // namespace

// The options are bound to fields of the shared object, which the returned callback keeps alive
// after this function ends. The callback holds argc by reference, so the caller's variable must
// outlive it.
Command AddImportCommand(CLI::App& tool, int& argc, char** argv) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* app = tool.add_subcommand(
        "import",
        "Draws the characters of an installed font, one code at a time in the chosen script, "
        "and captures each drawing into a glyph, as the editor's Import dialog does with "
        "Everything. Needs no display.");
    app->add_option("FAMILY", options->family,
                    "an installed font family (\"DejaVu Sans\"), or a font file (.ttf, .otf)")
        ->type_name("NAME")
        ->required()
        ->check(NonEmpty());
    app->add_option("-o,--output", options->output, "the font to write")
        ->type_name("FILE")
        ->check(NonEmpty());
    AddWritingOption(*app, options->format);
    // The pointer is kept so that --pixels can exclude it: giving both sizes is a parse error. The
    // default of 12 is only text here; the field stays unset and the plugin supplies the number.
    CLI::Option* points =
        app->add_option("--size", options->points, "the size in points (default 12)")
            ->type_name("POINTS")
            ->check(InRange(1, 500));
    app->add_option("--pixels", options->pixels, "the size in pixels instead")
        ->type_name("N")
        ->check(InRange(1, 500))
        ->excludes(points);
    app->add_option("--style", options->style,
                    "the style, as the font chooser lists it (\"Bold\", \"ExtraLight\", "
                    "\"Condensed Oblique\")")
        ->type_name("NAME")
        ->check(NonEmpty());
    // The default named here is what the help shows; Import's fallback in ChosenScript must be the
    // same name for the help to be true.
    AddScriptOptions(*app, options->script, "the script whose characters the codes draw",
                     "Western");
    // The default shown in the help is taken from the field's initial value at this moment.
    app->add_option("--placement", options->placement,
                    "standard: ScreenY 0 and every glyph from the top; professional: blank rows "
                    "above each glyph cut off and counted in ScreenY")
        ->type_name("MODE")
        ->check(CLI::IsMember({"standard", "professional"}))
        ->capture_default_str();
    CLI::Option* into =
        app->add_option(
               "--into", options->into,
               "start from this font instead of a blank one; without -o, or with -o naming "
               "the same file, the result replaces FILE")
            ->type_name("FILE")
            ->check(NonEmpty());
    // Needs --into, as a partial import keeps the rest of an existing font. The list in the help
    // names 95 codes (32 to 126) and 96 (0xA0 to 0xFF), 191 in all.
    app->add_option("--codes", options->codes,
                    "import only these codes, as a list of codes and ranges, decimal or "
                    "hexadecimal: 32-126,0xA0-0xFF")
        ->type_name("LIST")
        ->needs(into);
    // Only the format of the --into font can be given; the rest of intoReading keeps its defaults,
    // so an image sheet is read in the default layout.
    app->add_option("--from", options->intoReading.format,
                    "the format of the --into font, when its name does not tell")
        ->type_name("FORMAT")
        ->check(NonEmpty())
        ->needs(into);
    app->footer(
        "Examples:\n"
        "  orvexfont-tool import \"DejaVu Sans\" --size 12 -o font.ldc\n"
        "  orvexfont-tool import \"DejaVu Sans\" --style Bold --codes 48-57 --into font.ldc");
    return {app, [options, &argc, argv] { return Import(*options, argc, argv); }};
}

}  // namespace orvex::tool
