/*
 * Maps between single bytes of a named code page and Unicode characters through iconv. The
 * constructor decodes all 256 byte values once into a table, while Encode converts on demand and
 * EncodeText calls it for each character.
 */
#include "ui/main/CodePage.h"

#include <iconv.h>
#include <QList>

#include <cstring>

namespace orvex {

namespace {

// Converts bytes with a fresh conversion state and reports whether all were consumed.
bool Convert(const char* to, const char* from, const char* in, std::size_t inSize, char* out,
             std::size_t outSize, std::size_t* written) {
    // A descriptor opened per call means that a failed conversion leaves no state behind for the
    // next one.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return false;
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = inSize;
    std::size_t outLeft = outSize;
    std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Flush any shift state, as stateful encodings need.
    if (result != std::size_t(-1)) result = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    *written = outSize - outLeft;
    return result != std::size_t(-1) && inLeft == 0;
}

constexpr const char* kUtf32 = "UTF-32LE";

}  // namespace

CodePage::CodePage(const char* iconvName) : name_(iconvName) {
    // An unknown name leaves valid_ unset, and Encode then refuses every character.
    iconv_t probe = iconv_open(kUtf32, iconvName);
    if (probe == iconv_t(-1)) return;
    iconv_close(probe);
    valid_ = true;
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        unsigned char out[16];
        std::size_t written = 0;
        // Only a byte that yields exactly one 4-byte character is recorded. In CP1252, 0x80 gives
        // AC 20 00 00, which a little-endian machine reads as U+20AC.
        if (Convert(kUtf32, iconvName, &byte, 1, reinterpret_cast<char*>(out), sizeof out,
                    &written) &&
            written == 4) {
            char32_t character;
            std::memcpy(&character, out, 4);
            decoded_[code] = character;
        }
    }
}

const CodePage& CodePage::Windows1252() {
    static const CodePage page("CP1252");
    return page;
}

std::optional<unsigned char> CodePage::Encode(char32_t character) const {
    if (!valid_) return std::nullopt;
    char in[4];
    std::memcpy(in, &character, 4);
    char out[8];
    std::size_t written = 0;
    // A character that needs several bytes is refused too, since a code here is one byte.
    if (!Convert(name_.c_str(), kUtf32, in, 4, out, sizeof out, &written) || written != 1)
        return std::nullopt;
    return static_cast<unsigned char>(out[0]);
}

std::basic_string<unsigned char> CodePage::EncodeText(const QString& text) const {
    std::basic_string<unsigned char> codes;
    // toUcs4 joins surrogate pairs into one character. Characters outside the page are skipped, so
    // the result can be shorter than the text.
    for (char32_t character : text.toUcs4()) {
        if (std::optional<unsigned char> code = Encode(character)) codes += *code;
    }
    return codes;
}

}  // namespace orvex
