#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

class CodePage;

// A script: which character each one-byte code stands for. Those of the import dialog's list
// have a font character-set value and a code page of iconv; a code table read from a file
// (ReadCodeTable) has a page of its own.
struct Script {
    std::string caption;  // "Cyrillic"; a code table's file name
    int charSet;
    const char* codePage;  // the iconv name; nullptr for the symbol set and a code table
    std::shared_ptr<const CodePage> table{};  // a code table's page
};

// A code table has no character-set value of its own.
constexpr int kCodeTableCharSet = -1;

constexpr int kWesternCharSet = 0;
constexpr int kSymbolCharSet = 2;
constexpr int kScriptCount = 13;
// Fonts with a symbol character map place their glyphs in the private-use area at this
// offset plus the one-byte code.
constexpr char32_t kSymbolMapBase = 0xF000;

// The scripts in the order of the dialog's list.
const std::array<Script, kScriptCount>& Scripts();

// The script of a character-set value; a value outside the list reads as Western.
const Script& ScriptWithCharSet(int charSet);

// The script's code page; the symbol set, which has none, gives nullptr.
const CodePage* CodePageOf(const Script& script);

// The script as messages name it: "the Cyrillic script", "the code table cyr.txt".
std::string ScriptTitle(const Script& script);

// The one-byte code of a character in a script, or nothing when it has none. In the symbol
// set a character of the symbol chart, or of a symbol font's private-use codes, takes its
// code there, and any other character its Western code, as on a keyboard.
std::optional<unsigned char> ScriptCodeOf(const Script& script, char32_t character);

// The one-byte codes of a text's characters in a script, in order (ScriptCodeOf); characters
// without a code there are skipped.
std::basic_string<unsigned char> ScriptCodes(const Script& script, std::u32string_view text);

// A name as names are compared, in lowercase letters and digits only: "Central European",
// "central-european" and "CENTRAL_EUROPEAN" fold alike.
std::string Folded(std::string_view name);

// The script a name stands for: its caption in any case, with or without its spaces and
// punctuation ("central european", "oemdos"), or the caption's first word ("japanese").
const Script* ScriptNamed(std::string_view name);

}  // namespace orvex
