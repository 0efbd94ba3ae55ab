/*
 * Finds the row a font stands on by letting glyphs vote with the row below their lowest ink.
 * Capitals and digits vote alone first; the other glyphs are heard only when that round gives no
 * row.
 */
#include "font/InkBaseline.h"

#include <array>

#include "font/BaselineVote.h"

namespace orvex {

namespace {

// The row below the glyph's lowest ink, counted from the line's top; nothing without ink.
std::optional<int> InkBottom(const Glyph& glyph) {
    // Searches from the bottom up, so the first ink met is the lowest. With ScreenY 8 and the
    // lowest ink in row 17 the result is 8 + 17 + 1 = 26.
    for (int y = glyph.Height - 1; y >= 0; --y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) return glyph.ScreenY + y + 1;
    return std::nullopt;
}

}  // namespace

std::optional<int> InkBaseline(const GlyphTable& table) {
    std::array<unsigned char, GlyphTable::kGlyphCount> all;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) all[std::size_t(code)] = code;
    return InkBaseline(table, all);
}

std::optional<int> InkBaseline(const GlyphTable& table, std::span<const unsigned char> codes) {
    // Each round starts a fresh vote. The second takes in all the given codes.
    for (bool standardOnly : {true, false}) {
        BaselineVote vote;
        for (unsigned char code : codes) {
            if (standardOnly && !IsCapitalOrDigit(char32_t(code))) continue;
            if (const std::optional<int> bottom = InkBottom(table[code])) vote.Add(*bottom);
        }
        if (const std::optional<int> row = vote.Winner()) return row;
    }
    return std::nullopt;
}

}  // namespace orvex
