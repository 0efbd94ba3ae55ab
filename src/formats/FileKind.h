#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "formats/FontFormats.h"

namespace orvex {

// What a file on disk is, told by its contents, so that a save never replaces a file of
// another kind without saying so.
struct FileKind {
    enum class Kind {
        Missing,   // no file of that name (or a link to none)
        Empty,     // a file of no bytes: nothing to lose
        NotAFile,  // a folder, a pipe or a device
        FontFile,  // a font file (.ldc) that reads whole
        Archive,   // a resource archive of the game's layout
        Format,    // a file of one of the other font formats (or of its image kind)
        Other,     // anything else
    };
    Kind kind = Kind::Missing;
    std::optional<FontFormat> format;  // for Kind::Format

    // How a message names it: "the game's archive", "a BDF font", "a PNG image", "an empty
    // file", "a file of another kind".
    std::string Description() const;
};

// How a message names a file of a format: "a font file", "a BDF font", "a PNG image".
std::string DescriptionOf(FontFormat format);

// Looks at the file a path leads to: the font file by reading it, the archive by its offset
// table and entries, the other formats by their signatures (yaff, which has none, by reading
// it). Reads at most what the formats' readers read, and never opens a pipe or a device.
FileKind KindOfFile(const std::filesystem::path& path);

// What writing a font in `format` over the file at path would replace.
enum class Overwrite {
    None,       // no file of that name
    Usual,      // a font file, a file of that format, an empty file, or what is no regular
                // file (whose save then fails on its own): the usual question serves
    Archive,    // the game's archive, which only Save To Archive writes
    OtherKind,  // a file of another kind, which the question must name
};
Overwrite OverwriteOf(const FileKind& existing, FontFormat format);

}  // namespace orvex
