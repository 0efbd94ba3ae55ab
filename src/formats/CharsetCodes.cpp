/*
 * Settles which character set a font's codes belong to and turns each glyph's encoding into a game
 * code. The set is chosen from the registry or else the font's name, and its kind decides whether
 * CodeOf looks characters up or passes encodings through. CodeOf also tallies what it cannot
 * place, so Note is complete only after the last glyph.
 */
#include "formats/CharsetCodes.h"

#include <algorithm>
#include <string>

#include "font/GlyphTable.h"

namespace orvex {

namespace {
// Each glyph we write is named after its code: "code65".
constexpr std::string_view kGlyphNamePrefix = "code";
}  // namespace

FontCharset X11Charset(const std::string& registry, const std::string& encoding,
                       const std::string& fontName) {
    if (!registry.empty()) return FontCharset::OfRegistry(registry, encoding);
    // A dash opens each of the fourteen fields, so a name ending in "-iso8859-1" gives iso8859 and
    // 1. The count also guarantees a second dash before the last.
    if (fontName.starts_with('-') && std::count(fontName.begin(), fontName.end(), '-') == 14) {
        const std::size_t last = fontName.rfind('-');
        const std::size_t before = fontName.rfind('-', last - 1);
        return FontCharset::OfRegistry(fontName.substr(before + 1, last - before - 1),
                                       fontName.substr(last + 1));
    }
    return FontCharset::Named("");
}

bool CharsetCodes::ByCharacters() const {
    return charset_.kind() == FontCharset::Kind::Unicode ||
           charset_.kind() == FontCharset::Kind::Converted;
}

std::optional<long> CharsetCodes::CodeOf(long encoding, std::string_view name) {
    if (!ByCharacters()) return encoding;
    const std::optional<char32_t> character = charset_.CharacterOf(encoding);
    if (character)
        if (const std::optional<int> code = unicode_.CodeOf(*character)) return *code;
    // FontForge writes our "ENCODING -1 n" back as "ENCODING n", the character n; the glyph's
    // name, which it keeps, still says that n is the code.
    if (charset_.kind() == FontCharset::Kind::Unicode && GlyphTable::IsCode(int(encoding)) &&
        name == std::string(kGlyphNamePrefix) + std::to_string(encoding))
        return encoding;
    // Two glyphs of one character without a code add one entry here but 2 to unplaced_. A glyph
    // with no character raises only unplaced_, which alone does not make Note report.
    if (character) withoutCode_.insert(*character);
    ++unplaced_;
    return std::nullopt;
}

Result<GlyphTable> CharsetCodes::Explained(Result<GlyphTable> table) const {
    // An unnamed set gives no cause to tell, so the failure passes unchanged.
    if (table || charset_.kind() != FontCharset::Kind::Unknown || charset_.name().empty() ||
        table.kind() != ErrorKind::BadData)
        return table;
    return Failure(ErrorKind::BadData, table.error() + "; its character set " + charset_.name() +
                                           " is not known here, so its codes were taken as "
                                           "they are");
}

void CharsetCodes::Note(FontReadNotes& notes) const {
    notes.byCharacters = ByCharacters();
    if (charset_.kind() == FontCharset::Kind::Unknown) notes.unknownCharset = charset_.name();
    if (!withoutCode_.empty())
        NoteCharactersWithoutCode(withoutCode_.size(), unplaced_, unicode_.PageName(), notes);
}

}  // namespace orvex
