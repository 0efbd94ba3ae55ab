#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/SaveFile.h"
#include "font/GlyphTable.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace orvex {
struct Script;
}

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

// The --script option of a command that reads or writes fonts labelled by Unicode, into
// `name`; `what` says what the script does there.
void AddScriptOption(CLI::App& app, std::string& name, const std::string& what);
// The script of the option's value; none for an empty one. Throws UsageError for a name
// that is no script.
const Script* ScriptOption(const std::string& name);

enum class FormatUse { Read, Write };

// The names of the font formats the tool reads, or writes, for help texts: "ldc, bdf, ...".
std::string FontFormatList(FormatUse use);

// "-" as a file name: standard input to read, standard output to write.
bool IsStandardStream(const std::filesystem::path& path);

// The files on disk that reading a font at path, or writing one there, touches, in the format
// named (empty: by the file's extension): a BMFont's description and its pages, else the path
// alone, also for "-" and a format that cannot be told (which the read or write refuses).
std::vector<std::filesystem::path> FontFilesRead(const std::filesystem::path& path,
                                                 const std::string& format);
std::vector<std::filesystem::path> FontFilesWritten(const std::filesystem::path& path,
                                                    const std::string& format);

// Reads a whole font, or says what is wrong with the file ("-": standard input, whose format
// --from must give). Throws UsageError when the format cannot be told or is unknown. Notes
// on what a reader had to change go to standard error.
Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading = {});

// Writes a whole font in the format named (empty: by the file's extension), all or nothing
// ("-": to standard output, in the format --to gives). With a script, the formats that can
// label glyphs by Unicode label them by the characters their codes stand for there. Throws
// UsageError when the format cannot be told or is unknown. After a write, notes gets what it
// could not keep of the former file (SaveNotes).
Status WriteFont(const std::filesystem::path& path, const std::string& format,
                 const GlyphTable& table, SaveNotes* notes = nullptr,
                 const Script* script = nullptr);

// Writes a command's output: through the durable write to a file, or to standard output for
// "-".
Status WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace orvex::tool
