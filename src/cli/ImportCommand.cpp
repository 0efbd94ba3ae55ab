// import: captures the characters of an installed font into glyphs, as the import dialog's
// Everything does, without a window.
#include <CLI/CLI.hpp>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>

#include "charset/Scripts.h"
#include "cli/CodesOption.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"
#include "render/ImportRun.h"
#include "render/ScriptFont.h"

namespace orvex::tool {

namespace {

struct ImportOptions {
    std::string family;
    std::filesystem::path output;
    std::string format;
    std::optional<double> points;
    std::optional<int> pixels;
    std::string style;
    std::string script = "Western";
    std::string placement = "standard";
    std::optional<std::string> codes;
    std::filesystem::path into;
    FontReading intoReading;
};

// The family's font in the options' style and size, made fit for capture.
std::optional<QFont> StyledFont(const ImportOptions& options, const QString& family) {
    QFont font(family);
    if (!options.style.empty()) {
        const QStringList styles = QFontDatabase::styles(family);
        const QString style = QString::fromLocal8Bit(options.style);
        const auto chosen = std::find_if(styles.begin(), styles.end(), [&](const QString& name) {
            return name.compare(style, Qt::CaseInsensitive) == 0;
        });
        if (chosen == styles.end()) {
            Fail(options.family, "no style \"" + options.style + "\"; its styles are " +
                                     styles.join(u", ").toStdString());
            return std::nullopt;
        }
        font = QFontDatabase::font(family, *chosen, 12);
    }
    if (options.pixels)
        font.setPixelSize(*options.pixels);
    else
        font.setPointSizeF(options.points.value_or(12.0));
    return CaptureFont(font);
}

// The installed font the options name, as the font chooser would give it.
std::optional<QFont> ChosenFont(const ImportOptions& options) {
    QString family = QString::fromLocal8Bit(options.family);
    // A font file stands for its own family, installed or not.
    if (std::filesystem::is_regular_file(options.family)) {
        const QStringList inFile =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(family));
        if (inFile.isEmpty()) {
            Fail(options.family, "not a font file that can be read");
            return std::nullopt;
        }
        return StyledFont(options, inFile.front());
    }
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
    if (found == families.end()) {
        Fail(options.family, "no installed font family has this name (fc-list lists them)");
        return std::nullopt;
    }
    return StyledFont(options, *found);
}

int Import(const ImportOptions& options, int& argc, char** argv) {
    const Script* script = ScriptNamed(options.script);
    if (script == nullptr) throw UsageError("unknown script \"" + options.script + "\"");
    std::vector<unsigned char> codes;
    if (options.codes)
        codes = CodesOption(*options.codes);
    else
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) codes.push_back(code);
    const std::filesystem::path output = options.output.empty() ? options.into : options.output;
    if (output.empty()) throw UsageError("import: give the font to write with -o FONT");
    // Writing back into the --into font is the edit in place it asks for; a font file given
    // as the family is only read.
    if (RefuseOutputOverInput(output, {options.family})) return kExitFailed;

    GlyphTable table;
    table.MakeBlank();
    if (!options.into.empty()) {
        Result<GlyphTable> into = ReadFont(options.into, options.intoReading);
        if (!into) return Fail(options.into, into.error());
        table = std::move(into).value();
    }

    // Fonts need a running application; it draws offscreen unless told otherwise, so the
    // import runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::optional<QFont> font = ChosenFont(options);
    if (!font) return kExitFailed;

    std::vector<ImportStep> steps;
    for (unsigned char code : codes) steps.push_back(ImportStep{code, code, 0});
    const Placement placement =
        options.placement == "professional" ? Placement::Professional : Placement::Standard;
    QImage canvas = NewImportCanvas();
    int cutOff = 0;
    RunImport(
        table, ScriptFont(*font, *script), placement, steps, canvas, [&](const ImportStep& step) {
            const Glyph& glyph = table[step.target];
            cutOff += glyph.Width >= canvas.width() - 1 || glyph.Height >= canvas.height() - 1;
            return true;
        });
    if (cutOff > 0)
        Warn(options.family, std::to_string(cutOff) + " characters reach the edge of the " +
                                 std::to_string(canvas.width() - 1) + " x " +
                                 std::to_string(canvas.height() - 1) +
                                 " capture and are cut off there; a smaller size keeps them whole");

    SaveNotes notes;
    return Report(output, WriteFont(output, options.format, table, &notes), notes);
}

}  // namespace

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
    CLI::Option* points =
        app->add_option("--size", options->points, "the size in points (default 12)")
            ->type_name("POINTS")
            ->check(ANumber() & CLI::Range(1.0, 500.0));
    app->add_option("--pixels", options->pixels, "the size in pixels instead")
        ->type_name("N")
        ->check(CLI::Range(1, 500))
        ->excludes(points);
    app->add_option("--style", options->style,
                    "the style, as the font chooser lists it (\"Bold\", \"ExtraLight\", "
                    "\"Condensed Oblique\")")
        ->type_name("NAME")
        ->check(NonEmpty());
    app->add_option("--script", options->script, "the script whose characters the codes draw")
        ->type_name("NAME")
        ->check(NonEmpty())
        ->capture_default_str();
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
    app->add_option("--codes", options->codes,
                    "import only these codes, as a list of codes and ranges, decimal or "
                    "hexadecimal: 32-126,0xA0-0xFF")
        ->type_name("LIST")
        ->needs(into);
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
