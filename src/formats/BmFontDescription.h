#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace orvex {

// The description of a game-engine bitmap font (".fnt"), in any of the three forms that font
// generators write: lines of text ("info", "common", "page", "char"), the same as XML
// elements, or the binary form ("BMF" and blocks). Only what a reader of the glyphs needs is
// kept; kerning and the generator's settings are passed over.

// What a channel of the pages holds, as the common line says.
enum class BmFontChannel { Glyph = 0, Outline = 1, GlyphAndOutline = 2, Zero = 3, One = 4 };

struct BmFontChar {
    std::int64_t id = 0;
    std::int64_t x = 0, y = 0, width = 0, height = 0;
    std::int64_t xoffset = 0, yoffset = 0, xadvance = 0;
    std::int64_t page = 0;
};

struct BmFontDescription {
    // "text", "XML" or "binary", for messages.
    std::string form;
    // Whether the ids are Unicode characters (the info line's unicode=1) or codes.
    bool unicode = false;
    // The line's height and the baseline's distance below its top; lineHeight 0 when the
    // description gives none that reads.
    std::int64_t lineHeight = 0;
    std::int64_t base = 0;
    bool packed = false;
    // What the alpha, red, green and blue channels hold, in that order; none where the
    // description does not say (or says something no generator writes).
    std::array<std::optional<BmFontChannel>, 4> channels{};
    std::map<std::int64_t, std::string> pages;  // page id -> file name, as written
    std::vector<BmFontChar> chars;              // in the description's order
};

// The largest description read: more can only be built to stall the reader.
inline constexpr std::size_t kLargestBmFontDescription = std::size_t(64) << 20;

// Reads any of the three forms, told by the first bytes. Fails with the reason for a
// description that is damaged or lacks what a font needs (a common line with its base).
Result<BmFontDescription> ParseBmFontDescription(std::span<const std::uint8_t> bytes);

}  // namespace orvex
