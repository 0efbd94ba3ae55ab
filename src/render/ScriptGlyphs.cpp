#include "render/ScriptGlyphs.h"

namespace orvex {

const Script& WesternScript() {
    return Scripts().front();
}

Result<GlyphTable> PlaceThroughScript(const LabelledFont& font, const Script* script,
                                      FontReadNotes* notes) {
    const Script& through = script ? *script : WesternScript();
    const auto codeOf = [&through](char32_t character) -> std::optional<int> {
        if (std::optional<unsigned char> code = ScriptCodeOf(through.charSet, character))
            return int(*code);
        return std::nullopt;
    };
    return PlaceLabelledGlyphs(font, codeOf, "the " + std::string(through.caption) + " script",
                               notes);
}

}  // namespace orvex
