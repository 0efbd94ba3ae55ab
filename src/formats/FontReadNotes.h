#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What a reader of a font from elsewhere found beside the glyphs, and what it left out or
// changed to fit the font file.
struct FontReadNotes {
    // Glyphs whose codes lie outside 0 to 255.
    int skippedCodes = 0;
    // One line per value brought into range or glyph left out; a line about one glyph begins
    // with CodeNotePrefix.
    std::vector<std::string> adjustments;
    // The row, counted from the line's top, on which the file says its glyphs stand (a BDF's,
    // a PCF's or a yaff's baseline); none for a file that states none (a console font, a
    // sheet), whose baseline only its ink shows.
    std::optional<int> baseline;
    // Whether the file labels its glyphs by characters, which were placed at their codes in
    // the script read through.
    bool byCharacters = false;
    // The character set the file states when it is one that is not known, so that its codes
    // were taken as the game's codes.
    std::string unknownCharset;
};

// Runs a reader that notes into notes of its own, and hands them on only with the font it
// read: a failed read leaves the caller's notes as they were.
template <class Read>
auto ReadWithNotes(FontReadNotes* notes, Read read) {
    FontReadNotes found;
    auto table = read(found);
    if (table && notes) *notes = std::move(found);
    return table;
}

// A note about one glyph begins "code N: ".
inline std::string CodeNotePrefix(int code) {
    return "code " + std::to_string(code) + ": ";
}

// The code a note is about, or nothing for a note about the whole file.
inline std::optional<int> CodeOfNote(std::string_view note) {
    constexpr std::string_view kCode = "code ";
    if (!note.starts_with(kCode)) return std::nullopt;
    int code = 0;
    const char* end = note.data() + note.size();
    const auto [stop, error] = std::from_chars(note.data() + kCode.size(), end, code);
    if (error != std::errc() || end - stop < 2 || stop[0] != ':' || stop[1] != ' ')
        return std::nullopt;
    return code;
}

// The notes of a read that concern only the glyphs of `codes` (a merge's): notes about other
// glyphs and the counts over the whole file are left out; what the file states is kept.
inline FontReadNotes NotesAbout(const FontReadNotes& notes,
                                const std::vector<unsigned char>& codes) {
    FontReadNotes about = notes;
    about.skippedCodes = 0;
    std::erase_if(about.adjustments, [&codes](const std::string& note) {
        const std::optional<int> code = CodeOfNote(note);
        return !code || std::find(codes.begin(), codes.end(), *code) == codes.end();
    });
    return about;
}

}  // namespace orvex
