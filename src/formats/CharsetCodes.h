#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "charset/FontCharset.h"
#include "formats/FontReadNotes.h"
#include "formats/LabelledGlyphs.h"

namespace orvex {

// The character set an X11 font states: CHARSET_REGISTRY and CHARSET_ENCODING, else the last
// two fields of its FONT name (an XLFD name has fourteen); none (Unknown, unnamed) without.
FontCharset X11Charset(const std::string& registry, const std::string& encoding,
                       const std::string& fontName);

// The game's codes of the glyphs of a font that states the character set of its codes, as
// the fonts of X11 do (BDF, PCF). The characters of a set that is known are placed at their
// codes through `unicode`; the codes of the game's own set, and of a set that is not known,
// are taken as they are.
class CharsetCodes {
public:
    CharsetCodes(FontCharset charset, const UnicodeCodes& unicode)
        : charset_(std::move(charset)), unicode_(unicode) {}

    // The code of the glyph at `encoding`, named `name`; nothing for a glyph that draws no
    // character of the set, or one without a code in the script, which is counted.
    std::optional<long> CodeOf(long encoding, std::string_view name);
    // Glyphs left out for want of a code.
    int Unplaced() const { return unplaced_; }
    // Notes the characters that had no code, whether glyphs were placed by their characters
    // and a set that is not known.
    void Note(FontReadNotes& notes) const;
    // A font refused for want of glyphs at codes 0 to 255, with the likely cause where its set
    // is not known: its codes were taken as they are.
    Result<GlyphTable> Explained(Result<GlyphTable> table) const;

private:
    bool ByCharacters() const;

    FontCharset charset_;
    const UnicodeCodes& unicode_;
    // At most one entry per glyph, which the file's size bounds.
    std::set<char32_t> withoutCode_;
    int unplaced_ = 0;
};

}  // namespace orvex
