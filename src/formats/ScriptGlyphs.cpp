/*
 * Turns a script into the two lookups font readers and writers call, character to code and code to
 * character. The returned lambdas hold the script by reference, so passing a temporary copy would
 * leave them dangling.
 */
#include "formats/ScriptGlyphs.h"

#include "charset/CodePage.h"

namespace orvex {

const Script& WesternScript() {
    return Scripts().front();
}

std::optional<char32_t> CharacterInScript(const Script& script, int code) {
    // Must precede the cast to unsigned char, which would turn 256 into 0.
    if (!GlyphTable::IsCode(code)) return std::nullopt;
    if (const CodePage* page = CodePageOf(script))
        return page->Decode(static_cast<unsigned char>(code));
    return kSymbolMapBase + char32_t(code);
}

CodeOfCharacter CodesInScript(const Script& script) {
    // The scripts are one table for the whole run, so the lambda may keep its address.
    return [&script](char32_t character) -> std::optional<int> {
        if (std::optional<unsigned char> code = ScriptCodeOf(script, character)) return int(*code);
        return std::nullopt;
    };
}

CharacterOfCode CharactersInScript(const Script& script) {
    return [&script](int code) -> std::optional<char32_t> {
        const std::optional<char32_t> character = CharacterInScript(script, code);
        if (!character) return std::nullopt;
        // When two codes decode to one character, only the code ScriptCodeOf picks keeps it; the
        // other yields nothing.
        const std::optional<unsigned char> back = ScriptCodeOf(script, *character);
        if (!back || int(*back) != code) return std::nullopt;
        return character;
    };
}

FontWriteOptions WritingThroughScript(const Script& script) {
    return FontWriteOptions{.characterOf = CharactersInScript(script)};
}

// Overwrites any codeOf and scriptTitle already in the options; the rest pass through unchanged.
FontReadOptions ReadingThroughScript(const Script& script, FontReadOptions options) {
    options.codeOf = CodesInScript(script);
    options.scriptTitle = ScriptTitle(script);
    return options;
}

}  // namespace orvex
