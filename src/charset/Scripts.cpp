/*
 * Holds the fixed list of scripts, finds entries in it by character-set value or by name, and
 * turns characters into a script's one-byte codes. Encoding goes through the script's code page
 * where there is one, and otherwise through the symbol set's own order of rules. The list and the
 * pages read from iconv are built on first use and shared by later calls.
 */
#include "charset/Scripts.h"

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "charset/CodePage.h"
#include "charset/SymbolChart.h"

namespace orvex {

const std::array<Script, kScriptCount>& Scripts() {
    static const std::array<Script, kScriptCount> scripts = {{
        {"Western", kWesternCharSet, "CP1252"},
        {"Symbol", kSymbolCharSet, nullptr},
        {"Mac", 77, "MACINTOSH"},
        {"Japanese (SHIFT-JIS)", 128, "CP932"},
        {"Greek", 161, "CP1253"},
        {"Turkish", 162, "CP1254"},
        {"Hebrew", 177, "CP1255"},
        {"Arabic", 178, "CP1256"},
        {"Baltic", 186, "CP1257"},
        {"Cyrillic", 204, "CP1251"},
        {"Thai", 222, "CP874"},
        {"Central European", 238, "CP1250"},
        {"OEM/DOS", 255, "CP437"},
    }};
    return scripts;
}

const Script& ScriptWithCharSet(int charSet) {
    for (const Script& script : Scripts())
        if (script.charSet == charSet) return script;
    // The fallback is Western only because that entry stands first in the list.
    return Scripts().front();
}

const CodePage* CodePageOf(const Script& script) {
    // This test comes first because a code table has no iconv name, and the next line would give
    // it no page.
    if (script.table) return script.table.get();
    if (script.codePage == nullptr) return nullptr;
    // Each page is read from iconv once and kept for the rest of the run. Reading a font
    // asks for each of its characters, so the page is found without making a string.
    static std::map<std::string, std::unique_ptr<CodePage>, std::less<>> pages;
    // The map is static and has no lock, so calls from several threads need their own
    // synchronisation.
    auto page = pages.find(std::string_view(script.codePage));
    if (page == pages.end())
        page = pages.emplace(script.codePage, std::make_unique<CodePage>(script.codePage)).first;
    // The map owns the page and nothing here erases it, so callers may keep the pointer but must
    // not delete it.
    return page->second.get();
}

std::string ScriptTitle(const Script& script) {
    if (script.table) return "the code table " + script.caption;
    return "the " + script.caption + " script";
}

std::string Folded(std::string_view text) {
    std::string folded;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            folded += char(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::optional<unsigned char> ScriptCodeOf(const Script& script, char32_t character) {
    if (const CodePage* page = CodePageOf(script)) return page->Encode(character);
    // A private-use character carries its code in its low byte: 0xF061 gives 0x61.
    if (character >= kSymbolMapBase && character <= kSymbolMapBase + 0xFF)
        return static_cast<unsigned char>(character - kSymbolMapBase);
    // The chart is asked before Windows-1252, so a character found in both takes its chart code.
    if (std::optional<unsigned char> code = SymbolChartCode(character)) return code;
    return CodePage::Windows1252().Encode(character);
}

std::basic_string<unsigned char> ScriptCodes(const Script& script, std::u32string_view text) {
    std::basic_string<unsigned char> codes;
    for (char32_t character : text)
        if (std::optional<unsigned char> code = ScriptCodeOf(script, character)) codes += *code;
    return codes;
}

const Script* ScriptNamed(std::string_view name) {
    const std::string wanted = Folded(name);
    if (wanted.empty()) return nullptr;
    for (const Script& script : Scripts()) {
        const std::string_view caption = script.caption;
        // "Central European" answers to "centraleuropean" and "central". A caption without a
        // space, such as "OEM/DOS", is compared whole both times, so "oem" alone does not match
        // it.
        if (wanted == Folded(caption) || wanted == Folded(caption.substr(0, caption.find(' '))))
            return &script;
    }
    return nullptr;
}

}  // namespace orvex
