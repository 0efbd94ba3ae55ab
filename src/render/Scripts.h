#pragma once

#include <QString>
#include <array>

namespace orvex {

class CodePage;

// A script of the import dialog's list: a font character-set value and the code page that
// turns its one-byte codes into characters.
struct Script {
    const char* caption;
    int charSet;
    const char* codePage;  // the iconv name; nullptr for the symbol character set
};

constexpr int kWesternCharSet = 0;
constexpr int kSymbolCharSet = 2;
constexpr int kScriptCount = 13;

// The scripts in the order of the dialog's list.
const std::array<Script, kScriptCount>& Scripts();

// The code page of a character set: a set outside the list reads as Western, and the symbol
// set, which has no code page, gives nullptr.
const CodePage* CodePageOf(int charSet);

}  // namespace orvex
