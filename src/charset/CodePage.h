#pragma once

#include <array>
#include <optional>
#include <unordered_map>

namespace orvex {

// An 8-bit code page, converted through the C library's iconv. A byte that is no character
// of the page (an unassigned position, a lead byte of a two-byte page) decodes to nothing,
// and a character the page lacks encodes to nothing. A character encodes to the single byte
// that decodes to it, so only one-byte codes are ever given.
class CodePage {
public:
    // iconvName as iconv knows it: "CP1252", "CP932", "MACINTOSH", "CP437".
    explicit CodePage(const char* iconvName);

    static const CodePage& Windows1252();

    std::optional<char32_t> Decode(unsigned char code) const { return decoded_[code]; }
    std::optional<unsigned char> Encode(char32_t character) const;

private:
    std::array<std::optional<char32_t>, 256> decoded_{};
    std::unordered_map<char32_t, unsigned char> encoded_;
};

}  // namespace orvex
