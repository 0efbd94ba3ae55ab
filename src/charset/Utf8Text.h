#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

// Turns UTF-8 into characters through iconv, a piece at a time, so that a text of any length
// is decoded in little memory: a character cut at the end of one piece is completed by the
// next. Overlong forms, surrogates and values past U+10FFFF are not well-formed.
class Utf8Decoder {
public:
    Utf8Decoder();
    ~Utf8Decoder();
    Utf8Decoder(const Utf8Decoder&) = delete;
    Utf8Decoder& operator=(const Utf8Decoder&) = delete;

    // Appends the characters of the next bytes to out. False at the first byte that is no part
    // of a well-formed character, after appending the characters before it; `used` then gets
    // how many bytes of this piece came before that byte (0 when a character cut at the end of
    // the last piece went wrong).
    bool Decode(std::string_view bytes, std::u32string& out, std::size_t* used = nullptr);
    // Whether the bytes so far end inside a character, which the text's end leaves cut.
    bool InsideCharacter() const { return !pending_.empty(); }

private:
    void* converter_;
    std::string pending_;  // the start of a character cut at the end of the last piece
};

// A whole text's characters; each byte that is no part of a well-formed character stands as
// U+FFFD, the replacement character.
std::u32string DecodeUtf8(std::string_view text);

// The UTF-8 bytes of characters.
std::string EncodeUtf8(std::u32string_view characters);

// A character's code point as Unicode writes it: "U+00C9", "U+1F600".
std::string CodePointName(char32_t character);

}  // namespace orvex
