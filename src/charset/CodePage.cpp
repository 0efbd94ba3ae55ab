#include "charset/CodePage.h"

#include <algorithm>
#include <cstring>

#include "charset/IconvCharacter.h"

namespace orvex {

namespace {
// iconv leaves five bytes of the Western page without a character; the system's own page
// gives them the control characters of the same number, so every byte has a glyph to show.
constexpr unsigned char kWesternGaps[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
}  // namespace

CodePage::CodePage(const char* iconvName) {
    const iconv_t cd = iconv_open(kIconvCharacters, iconvName);
    if (cd == iconv_t(-1)) return;
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        decoded_[std::size_t(code)] = IconvCharacter(cd, {&byte, 1});
    }
    iconv_close(cd);
    if (std::strcmp(iconvName, "CP1252") == 0)
        for (unsigned char code : kWesternGaps)
            if (!decoded_[code]) decoded_[code] = char32_t(code);
    Index();
}

CodePage::CodePage(const Characters& characters) : decoded_(characters) {
    Index();
}

void CodePage::Index() {
    for (int code = 0; code < 256; ++code)
        if (const std::optional<char32_t> character = decoded_[std::size_t(code)])
            encoded_[encodedCount_++] = {*character, static_cast<unsigned char>(code)};
    // By character, and of the bytes with the same character the first first.
    std::sort(encoded_.begin(), encoded_.begin() + std::ptrdiff_t(encodedCount_));
}

const CodePage& CodePage::Windows1252() {
    static const CodePage page("CP1252");
    return page;
}

std::optional<unsigned char> CodePage::Encode(char32_t character) const {
    const auto end = encoded_.begin() + std::ptrdiff_t(encodedCount_);
    const auto found = std::lower_bound(encoded_.begin(), end, character,
                                        [](const std::pair<char32_t, unsigned char>& entry,
                                           char32_t c) { return entry.first < c; });
    if (found == end || found->first != character) return std::nullopt;
    return found->second;
}

}  // namespace orvex
