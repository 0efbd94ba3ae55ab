#include "render/ScriptText.h"

#include <QList>
#include <optional>

#include "render/CodePage.h"
#include "render/Scripts.h"
#include "render/SymbolChart.h"

namespace orvex {

namespace {

// Symbol fonts place their glyphs in the private-use area at this offset plus the code.
constexpr char32_t kSymbolMapBase = 0xF000;

std::optional<unsigned char> SymbolCode(char32_t character) {
    if (character >= kSymbolMapBase && character <= kSymbolMapBase + 0xFF)
        return static_cast<unsigned char>(character - kSymbolMapBase);
    if (std::optional<unsigned char> code = SymbolChartCode(character)) return code;
    return CodePageOf(kWesternCharSet)->Encode(character);
}

}  // namespace

std::basic_string<unsigned char> ScriptCodes(int charSet, const QString& text) {
    if (const CodePage* page = CodePageOf(charSet)) return page->EncodeText(text);
    std::basic_string<unsigned char> codes;
    for (char32_t character : text.toUcs4())
        if (std::optional<unsigned char> code = SymbolCode(character)) codes += *code;
    return codes;
}

}  // namespace orvex
