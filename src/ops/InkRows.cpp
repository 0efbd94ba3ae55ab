#include "ops/InkRows.h"

#include "font/BaselineVote.h"

namespace orvex {

namespace {

// The row below the glyph's lowest ink, counted from the line's top; nothing without ink.
std::optional<int> InkBottom(const Glyph& glyph) {
    const std::optional<int> last = LastInkRow(glyph);
    if (!last) return std::nullopt;
    return glyph.ScreenY + *last + 1;
}

}  // namespace

bool RowHasInk(const Glyph& glyph, int y) {
    const int columns = std::min<int>(glyph.Width, glyph.Pixels.Columns());
    return y >= 0 && y < glyph.Height && y < glyph.Pixels.Rows() && columns > 0 &&
           glyph.Pixels.NextChange(0, y, false) < columns;
}

std::optional<int> FirstInkRow(const Glyph& glyph) {
    for (int y = 0; y < glyph.Height; ++y)
        if (RowHasInk(glyph, y)) return y;
    return std::nullopt;
}

std::optional<int> LastInkRow(const Glyph& glyph) {
    for (int y = glyph.Height - 1; y >= 0; --y)
        if (RowHasInk(glyph, y)) return y;
    return std::nullopt;
}

std::optional<int> InkBaseline(const GlyphTable& table, const CodeSet& codes) {
    for (bool standardOnly : {true, false}) {
        BaselineVote vote;
        for (unsigned char code : codes.Codes()) {
            if (standardOnly && !IsCapitalOrDigit(char32_t(code))) continue;
            if (const std::optional<int> bottom = InkBottom(table[code])) vote.Add(*bottom);
        }
        if (const std::optional<int> row = vote.Winner()) return row;
    }
    return std::nullopt;
}

}  // namespace orvex
