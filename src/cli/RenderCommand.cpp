// render: sets a text with the font as the main window's sample line does, into a PNG.
#include <CLI/CLI.hpp>
#include <memory>

#include "base/SaveFile.h"
#include "charset/Scripts.h"
#include "charset/Utf8Text.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/SameFile.h"
#include "cli/SampleImage.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

// Large enough for any real line; an image beyond it would take gigabytes.
constexpr int kMaxImageSide = 16384;

struct RenderOptions {
    std::filesystem::path font;
    std::string text;
    std::filesystem::path output;
    FontReading reading;
    ScriptChoice script;
    bool joined = false;
    int scale = 1;
    bool transparent = false;
};

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    if (c >= U'a' && c <= U'f') return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return int(c - U'A') + 10;
    return -1;
}

// The codes of the text in the script: "\xNN" is the raw code NN and "\\" a backslash.
// Characters without a code in the script are skipped with a warning. The command line is
// UTF-8; a byte that is no part of a character stands for the replacement character.
std::basic_string<unsigned char> TextCodes(const RenderOptions& options, const Script& script) {
    const std::u32string text = DecodeUtf8(options.text);
    std::basic_string<unsigned char> codes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t c = text[at];
        if (c == u'\\' && at + 3 < text.size() && text[at + 1] == 'x') {
            const int high = HexDigit(text[at + 2]);
            const int low = HexDigit(text[at + 3]);
            if (high >= 0 && low >= 0) {
                codes.push_back(static_cast<unsigned char>(high * 16 + low));
                at += 3;
                continue;
            }
        }
        if (c == u'\\' && at + 1 < text.size() && text[at + 1] == u'\\') ++at;
        if (std::optional<unsigned char> code = ScriptCodeOf(script, c))
            codes.push_back(*code);
        else
            Warn(options.font, "the text's character " + CodePointName(c) + " has no code in " +
                                   ScriptTitle(script) + "; it is left out");
    }
    return codes;
}

int Render(RenderOptions& options) {
    Result<const Script*> chosen = ChosenScript(options.script, "Western");
    if (!chosen) return Fail(options.font, chosen.error());
    const Script* script = chosen.value();
    if (RefuseOutputOverInputs(
            {options.output, {options.output}},
            {{options.font, FontFilesRead(options.font, options.reading.format)}}))
        return kExitFailed;
    // A font labelled by characters is read at their codes in the script the text is set in.
    FontReading reading = options.reading;
    reading.script = script;
    Result<GlyphTable> font = ReadFont(options.font, reading);
    if (!font) return Fail(options.font, font.error());

    const SampleLine line =
        LayOutSampleLine(font.value(), TextCodes(options, *script), options.joined);
    if (std::int64_t(line.width) * options.scale > kMaxImageSide ||
        std::int64_t(line.height) * options.scale > kMaxImageSide)
        return Fail(options.output, "the image would be larger than " +
                                        std::to_string(kMaxImageSide) + " pixels a side");
    Result<std::vector<std::uint8_t>> png =
        EncodePng(DrawSampleLine(font.value(), line, options.transparent, options.scale));
    if (!png) return Fail(options.output, png.error());
    return Report(options.output, WriteOutput(options.output, png.value()));
}

}  // namespace

Command AddRenderCommand(CLI::App& tool) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* app = tool.add_subcommand(
        "render",
        "Sets TEXT with the font as the editor's sample line does and writes it as a PNG: "
        "\"@\" breaks the line, a space advances by 8, \\xNN is the raw code NN.");
    AddFontToRead(*app, "FONT", options->font, "the font");
    app->add_option("TEXT", options->text, "the text to set")->type_name("TEXT")->required();
    AddFileOption(*app, "-o,--output", options->output, "the PNG to write");
    AddScriptOptions(*app, options->script,
                     "the script that turns the text's characters into codes", "Western");
    app->add_flag("--joined", options->joined,
                  "no gap between glyphs, as for Arabic (the editor's \"Font is for Arabic\")");
    app->add_option("--scale", options->scale, "enlarge by this many pixels a pixel")
        ->type_name("N")
        ->check(InRange(1, 64))
        ->capture_default_str();
    app->add_flag("--transparent", options->transparent, "ink on transparency, not on white");
    AddReadingOptions(*app, options->reading, "the font's");
    app->footer(
        "Example:\n  orvexfont-tool render font.ldc 'Hamburg@Bremen \\xC9' --scale 4 -o line.png");
    return {app, [options] { return Render(*options); }};
}

}  // namespace orvex::tool
