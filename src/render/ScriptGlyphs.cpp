/*
 * Links scripts to glyph codes in both directions: from a code to its character, and from a
 * labelled font's characters to their table entries.
 */
#include "render/ScriptGlyphs.h"

#include "render/CodePage.h"

namespace orvex {

const Script& WesternScript() {
    // Relies on Western standing first in the list of scripts.
    return Scripts().front();
}

std::optional<char32_t> CharacterInScript(const Script& script, int code) {
    if (!GlyphTable::IsCode(code)) return std::nullopt;
    if (const CodePage* page = CodePageOf(script))
        return page->Decode(static_cast<unsigned char>(code));
    // A script without a code page is the symbol set, whose codes map to one continuous run of
    // characters from kSymbolMapBase.
    return kSymbolMapBase + char32_t(code);
}

Result<GlyphTable> PlaceThroughScript(const LabelledFont& font, const Script* script,
                                      FontReadNotes* notes) {
    const Script& through = script ? *script : WesternScript();
    const auto codeOf = [&through](char32_t character) -> std::optional<int> {
        if (std::optional<unsigned char> code = ScriptCodeOf(through, character))
            return int(*code);
        return std::nullopt;
    };
    return PlaceLabelledGlyphs(font, codeOf, "the " + std::string(through.caption) + " script",
                               notes);
}

}  // namespace orvex
