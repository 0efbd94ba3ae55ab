/*
 * Stands between the command line and the font formats: it declares the shared options, settles
 * which format and script they mean, and reads or writes the font through them. The parser fills
 * FontReading and ScriptChoice first; ChosenScript then yields the script, and ReadFont and
 * WriteFont pick a format and hand on the data. Mistakes in the options are thrown as UsageError,
 * while trouble with files comes back as a failed Result or Status. The path "-" stands for
 * standard input or output throughout, and devices and pipes are written directly instead of being
 * replaced by a saved file.
 */
#include "cli/FontFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "base/SaveFile.h"
#include "base/SystemError.h"
#include "charset/CodeTable.h"
#include "cli/Tool.h"
#include "formats/FontFormats.h"
#include "formats/ScriptGlyphs.h"

namespace orvex::tool {

namespace {

bool Serves(FontFormat format, FormatUse use) {
    return use == FormatUse::Read ? IsRead(format) : IsWritten(format);
}

// The format named on the command line, else the one of the file's extension.
FontFormat FormatFor(const std::filesystem::path& path, const std::string& given, FormatUse use) {
    const char* option = use == FormatUse::Read ? "--from" : "--to";
    // A given name wins over the extension: out.bdf with --to yaff is written as yaff. An unknown
    // name is an error below and does not fall back to the extension.
    const std::optional<FontFormat> format =
        given.empty() ? FontFormatOf(path) : FontFormatNamed(given);
    if (!format && !given.empty())
        throw UsageError("unknown font format \"" + given + "\" (choose " + FontFormatList(use) +
                         ")");
    if (!format && IsStandardStream(path))
        throw UsageError(
            std::string(use == FormatUse::Read ? "standard input" : "standard output") +
            " has no name to tell the font format by; give it with " + option + " (" +
            FontFormatList(use) + ")");
    if (!format)
        throw UsageError(DisplayName(path) +
                         ": cannot tell the font format from the name; give it with " + option +
                         " (" + FontFormatList(use) + ")");
    // A format can be known and still work in one direction only, so the direction is checked
    // separately from the name.
    if (!Serves(*format, use))
        throw UsageError(DisplayName(path) + ": fonts are not " +
                         (use == FormatUse::Read ? "read" : "written") + " as " +
                         std::string(FontFormatInfo(*format).title) +
                         "; give another format with " + option + " (" + FontFormatList(use) + ")");
    return *format;
}

// The options of an image sheet's layout that take two numbers, in the order the help lists
// them with --first-code after the first two: the field each fills, its help after "an image
// sheet from elsewhere: ", and an example for its error.
struct SheetPairOption {
    const char* name;
    // A pointer to a member, so that the one constant table serves whichever FontReading is passed
    // in, both when the options are declared and when their texts are parsed.
    std::string FontReading::*text;
    const char* typeName;
    const char* help;
    SheetPairField field;
    const char* example;
};
// The order matters: AddReadingOptions puts --first-code after the first two entries. An entry
// added in front would move it in the help.
constexpr SheetPairOption kSheetPairOptions[] = {
    {"--grid", &FontReading::grid, "COLSxROWS", "its cells across and down (default 16x16)",
     kSheetGrid, "grid such as 16x6"},
    {"--cell", &FontReading::cell, "WxH",
     "the cell size (default: the image shared among the cells)", kSheetCell,
     "cell size such as 8x12"},
    {"--spacing", &FontReading::spacing, "X,Y", "the pixels between its cells", kSheetSpacing,
     "spacing such as 1,1"},
    {"--margin", &FontReading::margin, "X,Y", "the pixels around its grid", kSheetMargin,
     "margin such as 2,2"},
};

// An empty value is refused by the parser because SheetOptions takes an empty text to mean that
// the option was not given.
void AddSheetPairOption(CLI::App& app, FontReading& reading, const SheetPairOption& option) {
    app.add_option(option.name, reading.*option.text,
                   std::string("an image sheet from elsewhere: ") + option.help)
        ->type_name(option.typeName)
        ->check(NonEmpty());
}

// The layout of an image sheet as the options give it.
PngSheetReading SheetOptions(const FontReading& reading) {
    PngSheetReading sheet;
    // Options not given leave the sheet's defaults alone. If ReadSheetPair refuses the text "abc"
    // for --cell, the message reads: --cell: "abc" is no cell size such as 8x12.
    for (const SheetPairOption& option : kSheetPairOptions) {
        const std::string& text = reading.*option.text;
        if (!text.empty() && !ReadSheetPair(text, option.field, sheet))
            throw UsageError(std::string(option.name) + ": \"" + text + "\" is no " +
                             option.example);
    }
    sheet.firstCode = reading.firstCode;
    sheet.cellAdvance = reading.cellAdvance;
    sheet.inkThreshold = reading.inkThreshold;
    return sheet;
}

// Font files are small; standard input is read up to this size and refused beyond it.
constexpr std::size_t kLargestInput = 64u << 20;

// Only standard input is held in memory here and decoded from bytes; a named file goes to the
// format by its path.
Result<GlyphTable> ReadFrom(FontFormat format, const std::filesystem::path& path,
                            const FontReadOptions& options, FontReadNotes* notes) {
    if (!IsStandardStream(path)) return ReadFontFileAs(format, path, options, notes);
    Result<std::vector<std::uint8_t>> bytes =
        ReadStandardInput(kLargestInput, "any font file (64 MiB)");
    if (!bytes) return bytes.failure();
    return DecodeFontAs(format, bytes.value(), options, notes);
}

}  // namespace

// The options keep references to the fields of the reading, which must therefore outlive the
// parsing. Values are only stored here; the format name and the number pairs are judged later, in
// ReadFont.
void AddReadingOptions(CLI::App& app, FontReading& reading, const std::string& whose) {
    app.add_option(
           "--from", reading.format,
           whose + " format, when its name does not tell (" + FontFormatList(FormatUse::Read) + ")")
        ->type_name("FORMAT")
        ->check(NonEmpty());
    // The table is split at 2: --grid and --cell come before --first-code, --spacing and --margin
    // after it.
    const std::span<const SheetPairOption> pairs(kSheetPairOptions);
    for (const SheetPairOption& option : pairs.first(2)) AddSheetPairOption(app, reading, option);
    app.add_option("--first-code", reading.firstCode,
                   "an image sheet from elsewhere: the code of its first cell, the next cells "
                   "holding the codes after it")
        ->type_name("N")
        ->check(CLI::Range(0, 255).description(""))
        ->capture_default_str();
    for (const SheetPairOption& option : pairs.subspan(2)) AddSheetPairOption(app, reading, option);
    app.add_flag("--cell-advance", reading.cellAdvance,
                 "an image sheet from elsewhere: each glyph's advance is its cell's width "
                 "(monospace sheets; an empty cell is a space that wide)");
    app.add_option("--ink-threshold", reading.inkThreshold,
                   "an image sheet from elsewhere: only opaque pixels darker than this "
                   "luminance (1 to 256) are ink, to tell grid lines from glyphs (1: only black)")
        ->type_name("LEVEL")
        ->check(InRange(1, 256).description(""))
        ->capture_default_str();
}

// The option is returned so that a command can tie others to it, as extract does to keep --to and
// --entry apart.
CLI::Option* AddWritingOption(CLI::App& app, std::string& format) {
    return app
        .add_option("--to", format,
                    "the output's format, when its name does not tell (" +
                        FontFormatList(FormatUse::Write) + ")")
        ->type_name("FORMAT")
        ->check(NonEmpty());
}

CLI::Option* AddFontToRead(CLI::App& app, const std::string& name, std::filesystem::path& file,
                           const std::string& what) {
    return AddFileOption(app, name, file, what + " (" + FontFormatList(FormatUse::Read) + ")");
}

// The names offered come from Scripts(), so a script added there shows up in the help by itself.
// The default name is only shown, not set: the caller has to pass the same one to ChosenScript as
// its fallback.
void AddScriptOptions(CLI::App& app, ScriptChoice& choice, const std::string& what,
                      const std::string& defaultName) {
    std::string list;
    for (const Script& script : Scripts())
        list += (list.empty() ? "" : ", ") + std::string(script.caption);
    CLI::Option* script =
        app.add_option(
               "--script", choice.name,
               what + ": " + list + (defaultName.empty() ? "" : " (default: " + defaultName + ")"))
            ->type_name("NAME")
            ->check(NonEmpty());
    app.add_option("--code-table", choice.codeTable,
                   "a release's own layout instead of a script: a file of lines \"0xNN 0xUUUU\", "
                   "the character at each code, with # comments")
        ->type_name("FILE")
        ->check(NonEmpty())
        ->excludes(script);
}

// A code table comes first, then the named script, then the fallback. With none of them the result
// is a success holding a null pointer, so callers must tell "no script" from a failure. An
// unreadable table is returned as a failure, but an unknown name is thrown as a UsageError.
Result<const Script*> ChosenScript(ScriptChoice& choice, const std::string& fallback) {
    if (!choice.codeTable.empty()) {
        // The table is read once and kept in the choice, so a second call does not read the file
        // again.
        if (!choice.table) {
            Result<Script> table = ReadCodeTableFile(choice.codeTable);
            if (!table)
                return Failure(table.kind(), "--code-table " + DisplayName(choice.codeTable) +
                                                 ": " + table.error());
            choice.table = std::move(table).value();
        }
        // This points into the choice, which must stay alive and in place as long as the script is
        // used.
        return &*choice.table;
    }
    const std::string& name = choice.name.empty() ? fallback : choice.name;
    if (name.empty()) return static_cast<const Script*>(nullptr);
    const Script* script = ScriptNamed(name);
    if (script == nullptr) throw UsageError("unknown script \"" + name + "\"");
    return script;
}

// Warns only if a script was given and helped neither side: the font was not read by characters,
// and the output, if there is one, is not in a format labelled by them. Without an output the
// warning names the input.
void WarnScriptWithoutEffect(const ScriptChoice& choice, const std::filesystem::path& input,
                             bool readByCharacters,
                             const std::optional<std::filesystem::path>& output,
                             const std::string& outputFormat) {
    if (!choice.Given() || readByCharacters) return;
    if (output) {
        // Looks the format up without throwing, unlike FormatFor, since a warning must not end the
        // command.
        const std::optional<FontFormat> format =
            outputFormat.empty() ? FontFormatOf(*output) : FontFormatNamed(outputFormat);
        if (format && FontFormatInfo(*format).unicodeLabels) return;
    }
    const std::string option = choice.codeTable.empty() ? "--script" : "--code-table";
    Warn(output ? *output : input,
         option + " has no effect: the font read labels its glyphs by codes" +
             (output ? std::string(", and this format is written without characters") : ""));
}

// Used in both the help and the errors, so the two offer the same formats.
std::string FontFormatList(FormatUse use) {
    std::string list;
    for (const FontFormatEntry& entry : FontFormats())
        if (Serves(entry.format, use)) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

// The last title is joined by the given word and the ones before it by commas: with "or", three
// titles give "A, B or C", two give "A or B", and a single one stands alone.
std::string CharacterFormatList(const std::string& lastJoin) {
    std::vector<std::string> titles;
    for (const FontFormatEntry& entry : FontFormats())
        if (entry.unicodeLabels && IsWritten(entry.format)) titles.emplace_back(entry.title);
    std::string list;
    for (std::size_t i = 0; i < titles.size(); ++i)
        list += (i == 0 ? "" : i + 1 == titles.size() ? " " + lastJoin + " " : ", ") + titles[i];
    return list;
}

namespace {

// A standard stream gives no format even when one is named, because no files belong to it. The two
// functions below then list just the path itself, as they do for an unknown format, and leave the
// error to FormatFor.
std::optional<FontFormat> KnownFormat(const std::filesystem::path& path, const std::string& given) {
    if (IsStandardStream(path)) return std::nullopt;
    return given.empty() ? FontFormatOf(path) : FontFormatNamed(given);
}

}  // namespace

std::vector<std::filesystem::path> FontFilesRead(const std::filesystem::path& path,
                                                 const std::string& format) {
    const std::optional<FontFormat> known = KnownFormat(path, format);
    return known ? FilesReadAs(*known, path) : std::vector<std::filesystem::path>{path};
}

std::vector<std::filesystem::path> FontFilesWritten(const std::filesystem::path& path,
                                                    const std::string& format) {
    const std::optional<FontFormat> known = KnownFormat(path, format);
    return known ? FilesWrittenAs(*known, path) : std::vector<std::filesystem::path>{path};
}

// Settles the format and the sheet layout before opening anything, so a mistake in the options is
// thrown first. The notes of a successful read go either to the caller or to the user as warnings,
// never to both; a failed read passes none on.
Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading,
                            FontReadNotes* found) {
    const FontFormat format = FormatFor(path, reading.format, FormatUse::Read);
    FontReadNotes notes;
    FontReadOptions options;
    options.sheet = SheetOptions(reading);
    // Fonts labelled by Unicode land at their codes in the script, Western unless told.
    const Script& script = reading.script ? *reading.script : WesternScript();
    Result<GlyphTable> font = ReadFrom(format, path, ReadingThroughScript(script, options), &notes);
    // A font of characters none of which has a code in the script was most likely read
    // through the wrong one.
    if (!font && font.kind() == ErrorKind::NotInScript)
        return Failure(ErrorKind::NotInScript,
                       font.error() +
                           "; give the script of its characters with --script NAME "
                           "or --code-table FILE");
    if (!font) return font;
    if (found)
        *found = std::move(notes);
    else
        WarnReadNotes(path, notes);
    return font;
}

// With codes given, only the notes about those are shown, for a caller that uses just part of the
// font; a null pointer shows them all.
void WarnReadNotes(const std::filesystem::path& path, const FontReadNotes& notes,
                   const std::vector<unsigned char>* codes) {
    const FontReadNotes shown = codes ? NotesAbout(notes, *codes) : notes;
    if (!shown.unknownCharset.empty())
        Warn(path, "its character set " + shown.unknownCharset +
                       " is not known here, so its codes were taken as the font's codes");
    if (shown.skippedCodes > 0)
        Warn(path,
             std::to_string(shown.skippedCodes) +
                 (shown.skippedCodes == 1 ? " glyph outside the codes 0 to 255 was left out"
                                          : " glyphs outside the codes 0 to 255 were left out"));
    for (const std::string& adjustment : shown.adjustments) Warn(path, adjustment);
}

// Files and streams take different ways: a file is written by its format, which may also fill the
// notes, while a stream gets the encoded bytes and leaves the notes untouched.
Status WriteFont(const std::filesystem::path& path, const std::string& format,
                 const GlyphTable& table, SaveNotes* notes, const Script* script) {
    const FontFormat chosen = FormatFor(path, format, FormatUse::Write);
    FontWriteOptions options = script ? WritingThroughScript(*script) : FontWriteOptions{};
    std::vector<int> leftOut;
    // The writer fills this list through the pointer, so it must live until the writing is done.
    options.codesLeftOut = &leftOut;
    Status status;
    if (!IsStreamOutput(path)) {
        status = WriteFontFileAs(chosen, path, table, notes, options);
    } else {
        // The font is encoded in full before the stream is opened, so a font that cannot be
        // encoded sends no bytes.
        Result<std::vector<std::uint8_t>> bytes = EncodeFontAs(chosen, table, options);
        if (!bytes) return bytes.failure();
        status = WriteOutput(path, bytes.value());
    }
    // Codes left out are reported only after a successful write, as otherwise nothing was saved
    // that they could be missing from.
    if (status && !leftOut.empty())
        Warn(path, std::to_string(leftOut.size()) +
                       (leftOut.size() == 1 ? " code has" : " codes have") +
                       " no character of its own in " + ScriptTitle(*script) + " and " +
                       (leftOut.size() == 1 ? "was" : "were") + " left out");
    return status;
}

bool IsStandardStream(const std::filesystem::path& path) {
    return path == "-";
}

// True for "-", and for devices and pipes that exist. A path that does not exist makes stat fail
// and counts as a file to be created; a directory is left to the file path too. Links are
// followed, so a link to a device counts as the device.
bool IsStreamOutput(const std::filesystem::path& path) {
    struct stat info {};
    return IsStandardStream(path) ||
           (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode));
}

// The descriptor -1 stands for standard output, which Write sends through stdio. Nothing is
// created or truncated, as the path is expected to exist already, and O_NOCTTY keeps a terminal
// opened here from becoming the controlling one.
Result<OutputStream> OutputStream::Open(const std::filesystem::path& path) {
    if (IsStandardStream(path)) return OutputStream(-1);
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return SystemFailure("cannot write " + DisplayName(path));
    return OutputStream(fd);
}

// Only a descriptor opened by Open is closed; standard output stays open for the rest of the
// program.
OutputStream::~OutputStream() {
    if (fd_ >= 0) close(fd_);
}

Status OutputStream::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) {
        // The flush brings out a write error here, which would otherwise stay hidden in the buffer
        // until exit.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
            std::fflush(stdout) != 0)
            return SystemFailure("standard output could not be written");
        return {};
    }
    // A pipe or device may take only part of the bytes: if 60 of 100 are taken, the span shrinks
    // to the other 40 for the next round. An interrupted call has written nothing and is repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return SystemFailure("cannot write the output");
        bytes = bytes.subspan(std::size_t(n));
    }
    return {};
}

// Reads until the end or until the limit is passed, so memory use stays within one buffer of the
// limit however long the input is.
Result<std::vector<std::uint8_t>> ReadStandardInput(std::size_t limit, const std::string& what) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    // The "<=" allows one more read at exactly the limit, which tells a full input from one too
    // long: at 64 MiB a further read of 0 bytes is accepted, and one of 1 byte is refused.
    while (bytes.size() <= limit) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) break;
    }
    // A short read means either the end or an error, so the error is asked for before the bytes
    // are trusted to be complete.
    if (std::ferror(stdin))
        return Result<std::vector<std::uint8_t>>::Fail("standard input could not be read");
    if (bytes.size() > limit)
        return Result<std::vector<std::uint8_t>>::Fail("it is larger than " + what);
    return bytes;
}

// Ordinary files go through SaveBytes; only streams are written in place.
Status WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (!IsStreamOutput(path)) return SaveBytes(path, bytes);
    Result<OutputStream> stream = OutputStream::Open(path);
    if (!stream) return stream.status();
    return stream->Write(bytes);
}

}  // namespace orvex::tool
