#pragma once

#include <QString>
#include <string>

namespace orvex {

// The one-byte codes of a text's characters in the code page of a character set, in order;
// characters without a code there are skipped. The symbol set takes a symbol font's
// private-use characters and the symbol chart's characters, and a letter typed on the
// keyboard stands for its own Western code.
std::basic_string<unsigned char> ScriptCodes(int charSet, const QString& text);

}  // namespace orvex
