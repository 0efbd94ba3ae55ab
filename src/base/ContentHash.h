#pragma once

#include <nettle/sha2.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvex {

// A SHA-256 digest of some bytes: what a font held when it was read, to tell later whether
// the bytes now on disk are still those.
using ContentHash = std::array<std::uint8_t, 32>;

// Hashes bytes handed over piece by piece, as an extraction produces them.
class ContentHasher {
public:
    ContentHasher();
    void Add(std::span<const std::uint8_t> bytes);
    ContentHash Finish();

private:
    sha256_ctx context_{};
};

ContentHash HashBytes(std::span<const std::uint8_t> bytes);

// The hash as 64 hexadecimal digits, and back; nothing for text that is not that.
std::string HexOf(const ContentHash& hash);
std::optional<ContentHash> HashFromHex(std::string_view text);

}  // namespace orvex
