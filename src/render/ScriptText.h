#pragma once

#include <QString>
#include <string>

namespace orvex {

struct Script;

// The one-byte codes of a text's characters in the code page of a script, in order;
// characters without a code there are skipped. The symbol set takes a symbol font's
// private-use characters and the symbol chart's characters, and a letter typed on the
// keyboard stands for its own Western code.
std::basic_string<unsigned char> ScriptCodes(const Script& script, const QString& text);

}  // namespace orvex
