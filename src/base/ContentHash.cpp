/*
 * Wraps Nettle's SHA-256 and turns digests into text and back. Pieces added in order hash like
 * their concatenation, so HashBytes and a piecewise ContentHasher agree on the same bytes.
 */
#include "base/ContentHash.h"

namespace orvex {

ContentHasher::ContentHasher() {
    sha256_init(&context_);
}

void ContentHasher::Add(std::span<const std::uint8_t> bytes) {
    sha256_update(&context_, bytes.size(), bytes.data());
}

ContentHash ContentHasher::Finish() {
    ContentHash hash{};
    // Nettle also resets the context here, so bytes added afterwards begin a new hash.
    sha256_digest(&context_, hash.size(), hash.data());
    return hash;
}

ContentHash HashBytes(std::span<const std::uint8_t> bytes) {
    ContentHasher hasher;
    hasher.Add(bytes);
    return hasher.Finish();
}

std::string HexOf(const ContentHash& hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : hash) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::optional<ContentHash> HashFromHex(std::string_view text) {
    ContentHash hash{};
    if (text.size() != 2 * hash.size()) return std::nullopt;
    const auto digit = [](char c) -> int {
        // Only lowercase digits are taken, the ones HexOf writes; "A" gives -1 and the whole text
        // is refused.
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hash.size(); ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "3f", 3 << 4 | 15 gives 63.
        hash[i] = std::uint8_t(high << 4 | low);
    }
    return hash;
}

}  // namespace orvex
