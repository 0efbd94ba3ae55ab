/*
 * Converts text to script codes one character at a time.
 */
#include "render/ScriptText.h"

#include <QList>
#include <optional>

#include "charset/Scripts.h"

namespace orvex {

std::basic_string<unsigned char> ScriptCodes(const Script& script, const QString& text) {
    std::basic_string<unsigned char> codes;
    // Going through UCS-4 joins surrogate pairs, so each is looked up as one character.
    for (char32_t character : text.toUcs4())
        if (std::optional<unsigned char> code = ScriptCodeOf(script, character)) codes += *code;
    return codes;
}

}  // namespace orvex
