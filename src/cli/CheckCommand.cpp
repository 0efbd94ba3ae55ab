// check: which characters of a text the font cannot set in a script, for translators.
#include <CLI/CLI.hpp>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "base/ByteSource.h"
#include "charset/Scripts.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/Tool.h"

namespace orvex::tool {

namespace {

// A translation's strings fit many times over; a larger file is no text to check.
constexpr std::int64_t kLargestText = std::int64_t(64) << 20;

struct CheckOptions {
    std::filesystem::path font;
    std::filesystem::path text;
    ScriptChoice script;
    FontReading reading;
    bool json = false;
};

// A character of the text that the font cannot set: its count and first line.
struct Missing {
    char32_t character = 0;
    std::optional<unsigned char> code;  // none: the script has no code for it
    int count = 0;
    std::size_t firstLine = 0;
};

bool HasInk(const Glyph& glyph) {
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) return true;
    return false;
}

// Drawn by nothing and moving the pen by nothing: the character would vanish from the line.
bool IsEmptyGlyph(const Glyph& glyph) {
    return glyph.ScreenX + glyph.Width <= 0 && !HasInk(glyph);
}

// The text's lines as UTF-8, or why it is not such a text.
Result<std::vector<std::u32string>> TextLines(const std::filesystem::path& path) {
    using Lines = std::vector<std::u32string>;
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    if (source->Size() > kLargestText)
        return Result<Lines>::Fail("it is larger than any text to check (64 MiB)");
    std::vector<std::uint8_t> bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<Lines>::Fail("the file could not be read to its end");
    Lines lines;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(line.data(), qsizetype(line.size())));
        if (decoder.hasError())
            return Result<Lines>::Fail("line " + std::to_string(lines.size() + 1) +
                                       " is not UTF-8 text");
        std::u32string characters;
        for (char32_t c : decoded.toUcs4())
            if (c != 0xFEFF || !lines.empty() || !characters.empty()) characters += c;
        lines.push_back(std::move(characters));
        start = end + 1;
    }
    return lines;
}

std::string CodePoint(char32_t c) {
    return "U+" + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0').toStdString();
}

std::string Utf8(char32_t c) {
    if (c < 0x20 || c == 0x7F) return "";  // a control character shows as its code point only
    return QString::fromUcs4(&c, 1).toStdString();
}

std::string CodeText(const Missing& missing) {
    if (!missing.code) return "-";
    std::ostringstream hex;
    hex << "0x" << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
        << int(*missing.code);
    return hex.str();
}

int Check(CheckOptions& options) {
    if (!options.script.Given())
        throw UsageError("check: give the script with --script NAME or --code-table FILE");
    Result<const Script*> chosen = ChosenScript(options.script);
    if (!chosen) return Fail(options.font, chosen.error());
    const Script* script = chosen.value();
    // A font labelled by characters is read at their codes in the script checked.
    FontReading reading = options.reading;
    reading.script = script;
    Result<GlyphTable> font = ReadFont(options.font, reading);
    if (!font) return Fail(options.font, font.error());
    Result<std::vector<std::u32string>> lines = TextLines(options.text);
    if (!lines) return Fail(options.text, lines.error());

    // The characters are turned into codes one by one, as render turns its text.
    std::vector<Missing> missing;
    std::map<char32_t, std::size_t> seen;  // character -> its place in missing, or npos
    std::size_t characters = 0;
    for (std::size_t number = 0; number < lines->size(); ++number) {
        for (char32_t c : lines.value()[number]) {
            ++characters;
            // A space and "@" are the line's spacing and its break, never glyphs.
            if (c == U' ' || c == U'@') continue;
            const auto [at, first] = seen.emplace(c, std::string::npos);
            if (first) {
                const std::optional<unsigned char> code = ScriptCodeOf(*script, c);
                if (code && !IsEmptyGlyph(font.value()[*code])) continue;
                at->second = missing.size();
                missing.push_back({c, code, 0, number + 1});
            }
            if (at->second != std::string::npos) ++missing[at->second].count;
        }
    }

    const std::string scriptName = script->caption;
    std::ostringstream out;
    if (options.json) {
        out << "{\"script\": " << JsonQuoted(scriptName) << ", \"missing\": [";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            const Missing& m = missing[i];
            out << (i ? ",\n  " : "\n  ") << "{\"character\": " << JsonQuoted(Utf8(m.character))
                << ", \"unicode\": " << JsonQuoted(CodePoint(m.character))
                << ", \"code\": " << (m.code ? std::to_string(*m.code) : "null")
                << ", \"reason\": " << (m.code ? "\"empty glyph\"" : "\"no code\"")
                << ", \"count\": " << m.count << ", \"firstLine\": " << m.firstLine << '}';
        }
        out << (missing.empty() ? "" : "\n") << "],\n \"summary\": {\"characters\": " << characters
            << ", \"distinct\": " << seen.size() << ", \"missing\": " << missing.size() << "}}\n";
    } else {
        if (!missing.empty()) out << "character  code  count  line  why\n";
        for (const Missing& m : missing)
            // The character takes one column on a terminal whatever its bytes in UTF-8.
            out << std::left << std::setw(7) << CodePoint(m.character) << ' '
                << (Utf8(m.character).empty() ? " " : Utf8(m.character)) << std::right
                << std::setw(6) << CodeText(m) << std::setw(7) << m.count << std::setw(6)
                << m.firstLine << "  "
                << (m.code ? "its glyph is empty" : "no code in " + ScriptTitle(*script)) << '\n';
        out << missing.size() << " of " << seen.size()
            << " different characters of the text cannot be set in " << ScriptTitle(*script)
            << "\n";
    }
    std::cout << out.str();
    return missing.empty() ? kExitOk : kExitFailed;
}

}  // namespace

Command AddCheckCommand(CLI::App& tool) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* app = tool.add_subcommand(
        "check",
        "Lists the characters of a UTF-8 text that the font cannot set in a script: those "
        "without a code in the script and those whose glyph is empty (no pixels, no advance). "
        "The exit status is 1 when there is any.");
    AddFileOption(*app, "FONT", options->font,
                  "the font (" + FontFormatList(FormatUse::Read) + ")");
    AddFileOption(*app, "--text", options->text, "the text to check, in UTF-8");
    AddScriptOptions(*app, options->script,
                     "the script that turns the text's characters into codes, as for render "
                     "(this or --code-table is needed)");
    app->add_flag("--json", options->json, "print the same as JSON");
    AddReadingOptions(*app, options->reading, "the font's");
    app->footer(
        "Example:\n  orvexfont-tool check font.ldc --text strings_ru.txt --script Cyrillic");
    return {app, [options] { return Check(*options); }};
}

}  // namespace orvex::tool
