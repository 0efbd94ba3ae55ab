#include "charset/CodePage.h"

#include <iconv.h>

#include <cstring>

namespace orvex {

namespace {
constexpr const char* kUtf32 = "UTF-32LE";

// iconv leaves five bytes of the Western page without a character; the system's own page
// gives them the control characters of the same number, so every byte has a glyph to show.
constexpr unsigned char kWesternGaps[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
}  // namespace

CodePage::CodePage(const char* iconvName) {
    iconv_t cd = iconv_open(kUtf32, iconvName);
    if (cd == iconv_t(-1)) return;
    for (int code = 0; code < 256; ++code) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // each byte alone, from the initial state
        char byte = char(code);
        char* in = &byte;
        std::size_t inLeft = 1;
        char out[16];
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        // A lead byte of a two-byte page stays unconsumed; an unassigned byte fails.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0) continue;
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == std::size_t(-1)) continue;
        if (sizeof out - outLeft != 4) continue;
        // A little-endian UTF-32 character, put together by value to read alike on any machine.
        char32_t character = 0;
        for (int i = 3; i >= 0; --i)
            character = character << 8 | static_cast<unsigned char>(out[i]);
        decoded_[code] = character;
        // A character that two bytes decode to encodes to the first of them, as iconv does
        // for the pages at hand.
        encoded_.try_emplace(character, static_cast<unsigned char>(code));
    }
    iconv_close(cd);
    if (std::strcmp(iconvName, "CP1252") != 0) return;
    for (unsigned char code : kWesternGaps) {
        if (decoded_[code]) continue;
        decoded_[code] = char32_t(code);
        encoded_.try_emplace(char32_t(code), code);
    }
}

const CodePage& CodePage::Windows1252() {
    static const CodePage page("CP1252");
    return page;
}

std::optional<unsigned char> CodePage::Encode(char32_t character) const {
    const auto found = encoded_.find(character);
    if (found == encoded_.end()) return std::nullopt;
    return found->second;
}

}  // namespace orvex
