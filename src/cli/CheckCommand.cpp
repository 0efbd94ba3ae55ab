// check: which characters of a text the font cannot set in a script, for translators.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "base/ByteSource.h"
#include "charset/Scripts.h"
#include "charset/Utf8Text.h"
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

// What check finds in a text, taking its characters one by one as they are decoded: each
// character that the font cannot set, with its count and the line it first stands on. Lines
// end at a line feed, a carriage return before it (or at the text's end) belongs to the
// break, and a byte-order mark that opens the text is no character of it.
class TextTally {
public:
    TextTally(const Script& script, const GlyphTable& font) : script_(script), font_(font) {}

    void Take(char32_t c) {
        if (c == U'\n') {
            pendingReturn_ = false;
            ++line_;
            lineStarted_ = false;
            return;
        }
        if (pendingReturn_) Count(U'\r');
        pendingReturn_ = c == U'\r';
        if (pendingReturn_) return;
        if (c == 0xFEFF && line_ == 1 && !lineStarted_) return;
        Count(c);
    }

    std::size_t Line() const { return line_; }
    std::size_t Characters() const { return characters_; }
    std::size_t Distinct() const { return seen_.size(); }
    const std::vector<Missing>& MissingCharacters() const { return missing_; }

private:
    void Count(char32_t c) {
        lineStarted_ = true;
        ++characters_;
        // A space and "@" are the line's spacing and its break, never glyphs.
        if (c == U' ' || c == U'@') return;
        // The characters are turned into codes one by one, as render turns its text.
        const auto [at, first] = seen_.emplace(c, std::string::npos);
        if (first) {
            const std::optional<unsigned char> code = ScriptCodeOf(script_, c);
            if (code && !IsEmptyGlyph(font_[*code])) return;
            at->second = missing_.size();
            missing_.push_back({c, code, 0, line_});
        }
        if (at->second != std::string::npos) ++missing_[at->second].count;
    }

    const Script& script_;
    const GlyphTable& font_;
    std::vector<Missing> missing_;
    std::map<char32_t, std::size_t> seen_;  // character -> its place in missing_, or npos
    std::size_t characters_ = 0;
    std::size_t line_ = 1;
    bool lineStarted_ = false;
    bool pendingReturn_ = false;
};

// Reads the text a piece at a time, from a file or standard input ("-"), and gives its
// characters to the tally; fails for what is no UTF-8 text or too large a one, naming the
// line. The text is never held whole, so its memory stays the same whatever its length.
Status TallyText(const std::filesystem::path& path, TextTally& tally) {
    const bool standardInput = IsStandardStream(path);
    std::optional<FileSource> file;
    if (!standardInput) {
        Result<FileSource> opened = FileSource::Open(path);
        if (!opened) return opened.failure();
        if (opened->Size() > kLargestText)
            return Status::Fail("it is larger than any text to check (64 MiB)");
        file.emplace(std::move(opened).value());
    }
    Utf8Decoder decoder;
    std::vector<std::uint8_t> piece(std::size_t(64) << 10);
    std::u32string characters;
    for (std::int64_t offset = 0;;) {
        std::size_t got = 0;
        if (standardInput) {
            got = std::fread(piece.data(), 1, piece.size(), stdin);
            if (std::ferror(stdin)) return Status::Fail("standard input could not be read");
        } else {
            got = std::size_t(
                std::min<std::int64_t>(file->Size() - offset, std::int64_t(piece.size())));
            if (!file->Read(offset, {piece.data(), got}))
                return Status::Fail("the file could not be read to its end");
        }
        if (got == 0) break;
        offset += std::int64_t(got);
        if (offset > kLargestText)
            return Status::Fail("it is larger than any text to check (64 MiB)");
        characters.clear();
        const bool wellFormed =
            decoder.Decode({reinterpret_cast<const char*>(piece.data()), got}, characters);
        for (char32_t c : characters) tally.Take(c);
        if (!wellFormed)
            return Status::Fail("line " + std::to_string(tally.Line()) + " is not UTF-8 text");
    }
    if (decoder.InsideCharacter())
        return Status::Fail("line " + std::to_string(tally.Line()) + " is not UTF-8 text");
    return {};
}

std::string Utf8(char32_t c) {
    if (c < 0x20 || c == 0x7F) return "";  // a control character shows as its code point only
    return EncodeUtf8(std::u32string_view(&c, 1));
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
    if (IsStandardStream(options.font) && IsStandardStream(options.text))
        throw UsageError("check: standard input can be the font or the text, not both");
    // A font labelled by characters is read at their codes in the script checked.
    FontReading reading = options.reading;
    reading.script = script;
    Result<GlyphTable> font = ReadFont(options.font, reading);
    if (!font) return Fail(options.font, font.error());
    TextTally tally(*script, font.value());
    if (Status read = TallyText(options.text, tally); !read)
        return Fail(options.text, read.error());
    const std::vector<Missing>& missing = tally.MissingCharacters();

    const std::string scriptName = script->caption;
    std::ostringstream out;
    if (options.json) {
        out << "{\"script\": " << JsonQuoted(scriptName) << ", \"missing\": [";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            const Missing& m = missing[i];
            out << (i ? ",\n  " : "\n  ") << "{\"character\": " << JsonQuoted(Utf8(m.character))
                << ", \"unicode\": " << JsonQuoted(CodePointName(m.character))
                << ", \"code\": " << (m.code ? std::to_string(*m.code) : "null")
                << ", \"reason\": " << (m.code ? "\"empty glyph\"" : "\"no code\"")
                << ", \"count\": " << m.count << ", \"firstLine\": " << m.firstLine << '}';
        }
        out << (missing.empty() ? "" : "\n")
            << "],\n \"summary\": {\"characters\": " << tally.Characters()
            << ", \"distinct\": " << tally.Distinct() << ", \"missing\": " << missing.size()
            << "}}\n";
    } else {
        if (!missing.empty()) out << "character  code  count  line  why\n";
        for (const Missing& m : missing)
            // The character takes one column on a terminal whatever its bytes in UTF-8.
            out << std::left << std::setw(7) << CodePointName(m.character) << ' '
                << (Utf8(m.character).empty() ? " " : Utf8(m.character)) << std::right
                << std::setw(6) << CodeText(m) << std::setw(7) << m.count << std::setw(6)
                << m.firstLine << "  "
                << (m.code ? "its glyph is empty" : "no code in " + ScriptTitle(*script)) << '\n';
        out << missing.size() << " of " << tally.Distinct()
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
    AddFontToRead(*app, "FONT", options->font, "the font");
    AddFileOption(*app, "--text", options->text,
                  "the text to check, in UTF-8 (- for standard input)");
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
