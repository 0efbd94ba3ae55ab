// transform: operations on some or all glyphs of a font, in the order the command line gives.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "cli/CodesOption.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/OutputKind.h"
#include "cli/SameFile.h"
#include "cli/Tool.h"
#include "ops/Transforms.h"

namespace orvex::tool {

namespace {

// What the parser fills in. AddTransformCommand hands out references to these members, so the
// object must stay at one address until the command has run; a shared pointer sees to that.
struct TransformOptions {
    std::filesystem::path font;
    std::filesystem::path output;
    // Absent stands for every code; a given text, even an empty one, goes to CodesOption instead.
    std::optional<std::string> codes;
    FontReading reading;
    std::string format;
    ScriptChoice script;
};

using Operation = std::function<Result<GlyphChanges>(const GlyphTable&, const CodeSet&)>;

// One operation of the command line: its option, for messages, and what it does.
struct Step {
    std::string option;
    // Gives the changes without applying them: the table comes in const, and Transform applies the
    // result.
    Operation run;
};

// `count` whole numbers from `low` to `high`, separated by commas ("1,-2"); nothing for any
// other text.
std::optional<std::vector<int>> Numbers(const std::string& text, std::size_t count, int low,
                                        int high) {
    // With count 2, "1,-2" stores 1 and stops at the comma, skips it, stores -2 and arrives at the
    // end of the text. from_chars takes no leading space or plus sign, so "1, 2" and "+1,2" give
    // nothing.
    std::vector<int> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (numbers.size() < count) {
        // Every number but the first needs a comma before it. The end is tested first, as *at must
        // not be read there.
        if (!numbers.empty() && (at == end || *at++ != ',')) return std::nullopt;
        int number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || number < low || number > high) return std::nullopt;
        numbers.push_back(number);
        at = next;
    }
    // Refuses what is left over, such as the third number of "1,2,3" when two are wanted.
    if (at != end) return std::nullopt;
    return numbers;
}

// Turns a refused text into a UsageError, which main prints before leaving with kExitUsage.
// "--move 300,0" gives: --move: "300,0" is no step DX,DY (each -255 to 255).
std::vector<int> NumbersOption(const std::string& option, const std::string& value,
                               std::size_t count, int low, int high, const std::string& form) {
    std::optional<std::vector<int>> numbers = Numbers(value, count, low, high);
    if (!numbers)
        throw UsageError(option + ": \"" + value + "\" is no " + form + " (each " +
                         std::to_string(low) + " to " + std::to_string(high) + ")");
    return *std::move(numbers);
}

// The operation an option of the command line and its value stand for.
Operation OperationOf(const std::string& option, const std::string& value) {
    // Values are read here, once, and the lambdas keep copies, as they run after this function's
    // locals are gone. Operations without a value are the plain functions themselves, and `value`
    // is not looked at for them.
    if (option == "--move") {
        const std::vector<int> step = NumbersOption(option, value, 2, -255, 255, "step DX,DY");
        return [=](const GlyphTable& table, const CodeSet& codes) {
            return MoveGlyphs(table, codes, step[0], step[1]);
        };
    }
    if (option == "--align-baseline") return AlignToBaseline;
    if (option == "--bold") return BoldGlyphs;
    if (option == "--italic") {
        // A bare --italic arrives as "4", the default text set in AddTransformCommand.
        const int rows = std::stoi(value);
        return [=](const GlyphTable& table, const CodeSet& codes) {
            return ItalicGlyphs(table, codes, rows);
        };
    }
    if (option == "--scale") {
        const int factor = std::stoi(value);
        return [=](const GlyphTable& table, const CodeSet& codes) {
            return ScaleGlyphs(table, codes, factor);
        };
    }
    if (option == "--crop") return CropGlyphs;
    if (option == "--expand") {
        const std::vector<int> sides =
            NumbersOption(option, value, 4, 0, 255, "list of margins L,T,R,B");
        const Margins margins{sides[0], sides[1], sides[2], sides[3]};
        return [=](const GlyphTable& table, const CodeSet& codes) {
            return ExpandGlyphs(table, codes, margins);
        };
    }
    if (option == "--flip") {
        // The IsMember check lets only h and v through, so whatever is not h is v.
        const FlipAxis axis = value == "h" ? FlipAxis::Horizontal : FlipAxis::Vertical;
        return [=](const GlyphTable& table, const CodeSet& codes) {
            return FlipGlyphs(table, codes, axis);
        };
    }
    if (option == "--invert") return InvertGlyphs;
    if (option == "--clear") return ClearGlyphs;
    // Reached by every name not handled above. A new operation needs its own branch before this
    // line, or its value would be taken for a width.
    const int width = std::stoi(value);  // --width
    return [=](const GlyphTable& table, const CodeSet& codes) {
        return SetGlyphWidth(table, codes, width);
    };
}

// The operations of the command line, in its order; each option may come more than once.
std::vector<Step> Steps(const CLI::App& app, const std::vector<CLI::Option*>& operations) {
    std::vector<Step> steps;
    // How many values of each option are used up. The parser lists an option in parse_order once
    // per value and keeps its values in that same order, so for "--move 1,0 --bold --move 0,2" the
    // second --move takes results()[1], "0,2".
    std::map<const CLI::Option*, std::size_t> used;
    for (const CLI::Option* option : app.parse_order()) {
        if (std::find(operations.begin(), operations.end(), option) == operations.end()) continue;
        const std::string name = "--" + option->get_lnames().front();
        const std::string& value = option->results().at(used[option]++);
        steps.push_back({name, OperationOf(name, value)});
    }
    if (steps.empty())
        throw UsageError(
            "transform: give at least one operation, such as --bold (see "
            "'orvexfont-tool transform --help')");
    return steps;
}

// Reads the font, applies the steps to the table in memory and writes it at the end, so a failure
// in any step returns before the output is written.
int Transform(TransformOptions& options, const std::vector<Step>& steps) {
    const CodeSet codes = options.codes ? CodeSet(CodesOption(*options.codes)) : CodeSet::All();
    Result<const Script*> chosen = ChosenScript(options.script);
    if (!chosen) return Fail(options.font, chosen.error());
    const Script* script = chosen.value();
    if (RefuseOutputOfOtherKind(options.output, options.format)) return kExitFailed;
    // Writing over FONT by its name is the edit in place the command offers: FONT is read whole
    // first and replaced. Standard output onto it ("-o - >> FONT") would append instead.
    if (IsStandardStream(options.output) &&
        RefuseOutputOverInputs(
            {options.output, {}},
            {{options.font, FontFilesRead(options.font, options.reading.format)}}))
        return kExitFailed;
    FontReading reading = options.reading;
    reading.script = script;
    Result<GlyphTable> font = ReadFont(options.font, reading);
    if (!font) return Fail(options.font, font.error());
    GlyphTable table = std::move(font).value();
    // Each step works on what the steps before it left, so their order counts: with a Screen X of
    // 3, --scale 2 then --move 1,0 gives 7, and the reverse order gives 8. The codes stay the same
    // throughout.
    for (const Step& step : steps) {
        Result<GlyphChanges> changes = step.run(table, codes);
        if (!changes) return Fail(options.font, step.option + ": " + changes.error());
        ApplyChanges(table, changes.value());
    }
    SaveNotes notes;
    return Report(options.output, WriteFont(options.output, options.format, table, &notes, script),
                  notes);
}

}  // namespace

Command AddTransformCommand(CLI::App& tool) {
    auto options = std::make_shared<TransformOptions>();
    CLI::App* app = tool.add_subcommand(
        "transform",
        "Moves, aligns, emboldens, slants, scales, crops, expands, flips, inverts, clears or sets "
        "the width of some or all glyphs of a font, in the order the operations are given. A "
        "result the font file cannot hold is refused whole, naming the first glyph, and nothing "
        "is written.");
    AddFontToRead(*app, "FONT", options->font, "the font to transform");
    AddFileOption(*app, "-o,--output", options->output,
                  "the font to write; FONT itself for an edit in place");
    app->add_option("--codes", options->codes,
                    "transform only these codes, as a list of codes and ranges, decimal or "
                    "hexadecimal: 0xC0-0xFF (default: all 256); the others stay as they are")
        ->type_name("LIST");
    AddWritingOption(*app, options->format);
    AddReadingOptions(*app, options->reading, "the font's");
    AddScriptOptions(*app, options->script,
                     "the script whose characters the codes stand for, as for convert");

    // The operations, each allowed more than once; their order is read after parsing.
    const auto operation = [app](const std::string& name, const std::string& type,
                                 const std::string& help) {
        // No variable is bound: the texts stay in the option for Steps to fetch. TakeAll keeps
        // every value, where the default policy would refuse a repeated option. The checks run
        // while parsing, so main reports their failures with the hint to the help.
        return app->add_option(name, help)
            ->type_name(type)
            ->check(NonEmpty())
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group("Operations, applied in the order given");
    };
    const auto flag = [app](const std::string& name, const std::string& help) {
        // A flag records a result each time it is given, as an option with a value does, so Steps
        // counts both alike.
        return app->add_flag(name, help)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group("Operations, applied in the order given");
    };
    // The order here is that of the help and does not affect the run. Each name needs its branch
    // in OperationOf. The empty descriptions keep the checks' own wording out of the help, where
    // the text already states the limits.
    const std::vector<CLI::Option*> operations = {
        operation("--move", "DX,DY",
                  "moves the placement: Screen X += DX, Screen Y += DY (each -255 to 255); blank "
                  "columns left of the pen and blank rows above the line's top are cut"),
        flag("--align-baseline",
             "moves the chosen glyphs onto the baseline of the rest of the font, both read "
             "from their ink"),
        flag("--bold",
             "each ink pixel also inks its right neighbour, and the glyph grows a column wider"),
        operation("--italic", "[N]",
                  "slants right about the font's baseline by one pixel for every N rows above "
                  "it (1 to 255; 4 when left out)")
            ->expected(0, 1)
            ->default_str("4")
            ->check(CLI::Range(1, 255).description("")),
        operation("--scale", "N",
                  "each pixel becomes N x N, and the size and placement are multiplied by N "
                  "(1 to 255)")
            ->check(CLI::Range(1, 255).description("")),
        flag("--crop",
             "cuts the blank rows above and below the ink, keeping the ink where it stood; the "
             "width stays, as it is the advance"),
        operation("--expand", "L,T,R,B",
                  "adds blank columns and rows on the left, top, right and bottom (each 0 to "
                  "255), keeping the ink where it stood"),
        operation("--flip", "h|v", "mirrors left to right (h) or top to bottom (v)")
            ->check(CLI::IsMember({"h", "v"}).description("")),
        flag("--invert", "ink becomes transparent and back"),
        flag("--clear", "makes every pixel transparent, keeping the size and placement"),
        operation("--width", "N", "gives every glyph this Width (0 to 255)")
            ->check(CLI::Range(0, 255).description("")),
    };
    app->footer(
        "Examples:\n"
        "  orvexfont-tool transform font.ldc --codes 0xC0-0xFF --align-baseline -o font.ldc\n"
        "  orvexfont-tool transform font.ldc --bold --italic 3 -o bold-italic.ldc\n"
        "  orvexfont-tool transform font.yaff --codes 48-57 --move 0,-1 --width 8 -o digits.yaff");
    // Steps runs only when the command does, after parsing, and finishes before Transform starts:
    // a malformed --move or --expand throws before any file is opened. `app` belongs to the tool,
    // which must outlive this function.
    return {app,
            [options, app, operations] { return Transform(*options, Steps(*app, operations)); }};
}

}  // namespace orvex::tool
