#pragma once

#include <filesystem>
#include <string>

#include "base/FileIdentity.h"

namespace orvex {

// Where a font came from, so that it is saved back only where it belongs and a change
// another program made to the file meanwhile is seen.
struct FontSource {
    enum class Kind {
        None,          // a new font, or one that came from nowhere a save goes back to
        FontFile,      // a font file (.ldc)
        ArchiveEntry,  // the font entry of the game's archive
        OtherFormat,   // a font of another tool's format, imported
    };

    Kind kind = Kind::None;
    // The file's path, absolute (as it was given, links not followed).
    std::filesystem::path path;
    // For a font of another format labelled by characters: the script whose codes it was
    // placed at; empty for Western.
    std::string script;
    // The file when the font was read from it or last saved to it.
    FileIdentity identity;

    bool HasFile() const { return kind != Kind::None; }
    bool operator==(const FontSource&) const = default;
};

}  // namespace orvex
