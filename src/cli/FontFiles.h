#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/ByteSink.h"
#include "base/Result.h"
#include "base/SaveFile.h"
#include "charset/Scripts.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace orvex::tool {

// How a command reads a font: the format named on the command line (empty: by the file's
// extension) and, for an image sheet from elsewhere, its layout as given (empty: the default):
// the grid ("16x6"; 16 x 16), the cell size ("8x12"; the image's size shared among the
// cells), the code of the first cell, the pixels between cells and around the grid ("1,1").
struct FontReading {
    std::string format;
    std::string grid;
    std::string cell;
    int firstCode = 0;
    std::string spacing;
    std::string margin;
    bool cellAdvance = false;
    int inkThreshold = 128;
    // The script whose codes a font labelled by Unicode lands at; none: Western.
    const Script* script = nullptr;
};

// The --from, --grid, --cell, --first-code, --spacing, --margin, --cell-advance and
// --ink-threshold options that fill `reading`; `whose`
// names the file read in the help ("the font's").
void AddReadingOptions(CLI::App& app, FontReading& reading, const std::string& whose);
// The --to option of a command that writes a font, into `format`, its help listing the
// formats written.
CLI::Option* AddWritingOption(CLI::App& app, std::string& format);
// A font file the command line must give for the command to read (AddFileOption), its help
// `what` it is followed by the formats read: "the font to transform (ldc, bdf, ...)".
CLI::Option* AddFontToRead(CLI::App& app, const std::string& name, std::filesystem::path& file,
                           const std::string& what);

// The script a command turns characters into codes by: one of the import's (--script NAME) or
// a code table read from a file (--code-table FILE), which stays here for the run.
struct ScriptChoice {
    std::string name;
    std::filesystem::path codeTable;
    std::optional<Script> table;

    bool Given() const { return !name.empty() || !codeTable.empty(); }
};

// The --script and --code-table options, which exclude each other, into `choice`; `what`
// says what the script does there. A default name is shown in the help.
void AddScriptOptions(CLI::App& app, ScriptChoice& choice, const std::string& what,
                      const std::string& defaultName = "");
// The script chosen: the code table's, else the named one, else the one named `fallback`;
// none when neither is given and there is no fallback. Throws UsageError for a name that is
// no script; a code table that cannot be read is a failure naming what is wrong.
Result<const Script*> ChosenScript(ScriptChoice& choice, const std::string& fallback = "");
// Warns that the script chosen changes nothing: the font read (`input`) does not label its
// glyphs by characters, and the output (when there is one, `output`) is written without them.
void WarnScriptWithoutEffect(const ScriptChoice& choice, const std::filesystem::path& input,
                             bool readByCharacters,
                             const std::optional<std::filesystem::path>& output,
                             const std::string& outputFormat);

enum class FormatUse { Read, Write };

// The names of the font formats the tool reads, or writes, for help texts: "ldc, bdf, ...".
std::string FontFormatList(FormatUse use);

// The formats written labelled by characters, for help texts: "BDF, yaff and BMFont".
std::string CharacterFormatList(const std::string& lastJoin = "and");

// "-" as a file name: standard input to read, standard output to write.
bool IsStandardStream(const std::filesystem::path& path);

// Whether an output is a stream to write into rather than a file to replace: standard output
// ("-"), or a pipe, a terminal or another device named by its path (/dev/stdout, the
// /dev/fd/63 of a shell's process substitution, /dev/null).
bool IsStreamOutput(const std::filesystem::path& path);

// An output stream (IsStreamOutput) open for writing, its bytes written as they come.
class OutputStream final : public ByteSink {
public:
    static Result<OutputStream> Open(const std::filesystem::path& path);
    OutputStream(OutputStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OutputStream& operator=(OutputStream&&) = delete;
    ~OutputStream() override;
    Status Write(std::span<const std::uint8_t> bytes) override;

private:
    explicit OutputStream(int fd) : fd_(fd) {}
    int fd_ = -1;  // -1: standard output, through the C library's buffer as every print
};

// Standard input's bytes, up to limit bytes; a longer input is refused, saying what it is
// larger than ("any font file (64 MiB)").
Result<std::vector<std::uint8_t>> ReadStandardInput(std::size_t limit, const std::string& what);

// The files on disk that reading a font at path, or writing one there, touches, in the format
// named (empty: by the file's extension): a BMFont's description and its pages, else the path
// alone, also for "-" and a format that cannot be told (which the read or write refuses).
std::vector<std::filesystem::path> FontFilesRead(const std::filesystem::path& path,
                                                 const std::string& format);
std::vector<std::filesystem::path> FontFilesWritten(const std::filesystem::path& path,
                                                    const std::string& format);

// Reads a whole font, or says what is wrong with the file ("-": standard input, whose format
// --from must give). Throws UsageError when the format cannot be told or is unknown. What the
// reader found goes to `notes`; without them, its notes on what it had to change go to
// standard error (WarnReadNotes).
Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading = {},
                            FontReadNotes* notes = nullptr);

// Warns of what a reader had to leave out or change, and of a character set it did not know.
// With `codes`, only of those codes: a note about another glyph or about counts in the whole
// file is left out.
void WarnReadNotes(const std::filesystem::path& path, const FontReadNotes& notes,
                   const std::vector<unsigned char>* codes = nullptr);

// Writes a whole font in the format named (empty: by the file's extension), all or nothing
// ("-": to standard output, in the format --to gives). With a script, the formats that can
// label glyphs by Unicode label them by the characters their codes stand for there. Throws
// UsageError when the format cannot be told or is unknown. After a write, notes gets what it
// could not keep of the former file (SaveNotes).
Status WriteFont(const std::filesystem::path& path, const std::string& format,
                 const GlyphTable& table, SaveNotes* notes = nullptr,
                 const Script* script = nullptr);

// Writes a command's output: through the durable write to a file, or into a stream
// (IsStreamOutput).
Status WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace orvex::tool
