/*
 * Converts one code's bytes through the caller's iconv descriptor and accepts the outcome only
 * when it is exactly one Unicode character.
 */
#include "charset/IconvCharacter.h"

namespace orvex {

std::optional<char32_t> IconvCharacter(iconv_t cd, std::span<const char> bytes) {
    // Clears any state an earlier call left in the descriptor, since the failure returns below do
    // not reset it.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[4];
    if (bytes.empty() || bytes.size() > sizeof in) return std::nullopt;
    std::size_t inLeft = 0;
    for (char byte : bytes) in[inLeft++] = byte;
    char* inPtr = in;
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0)
        return std::nullopt;
    // Flushes a character the converter may still hold back; without this the length test could
    // miss it.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == std::size_t(-1)) return std::nullopt;
    if (sizeof out - outLeft != 4) return std::nullopt;
    // A little-endian character, put together by value to read alike on any machine.
    char32_t character = 0;
    // The bytes 10 04 00 00 give 0x0410.
    for (int i = 3; i >= 0; --i) character = character << 8 | static_cast<unsigned char>(out[i]);
    const bool unicode = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    if (!unicode) return std::nullopt;
    return character;
}

}  // namespace orvex
