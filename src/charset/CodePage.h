#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace orvex {

// An 8-bit code page: the character each one-byte code stands for. A byte that is no
// character of the page (an unassigned position, a lead byte of a two-byte page) decodes to
// nothing, and a character the page lacks encodes to nothing. A character encodes to the
// first byte that decodes to it, so only one-byte codes are ever given.
class CodePage {
public:
    using Characters = std::array<std::optional<char32_t>, 256>;

    // A page of the C library's iconv, as iconv names it: "CP1252", "CP932", "MACINTOSH".
    explicit CodePage(const char* iconvName);
    // A page of the characters given, as a code table file lists them.
    explicit CodePage(const Characters& characters);

    static const CodePage& Windows1252();

    std::optional<char32_t> Decode(unsigned char code) const { return decoded_[code]; }
    std::optional<unsigned char> Encode(char32_t character) const;

private:
    void Index();

    Characters decoded_{};
    // The characters with the first byte of each, in the characters' order: a fixed array
    // searched in halves, made without allocating.
    std::array<std::pair<char32_t, unsigned char>, 256> encoded_{};
    std::size_t encodedCount_ = 0;
};

}  // namespace orvex
