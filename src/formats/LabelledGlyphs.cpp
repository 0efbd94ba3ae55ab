#include "formats/LabelledGlyphs.h"

#include <set>

namespace orvex {

Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, const CodeOfCharacter& codeOf,
                                       const std::string& pageName, FontReadNotes* notes) {
    std::vector<BaselineGlyph> placed;
    std::array<int, GlyphTable::kGlyphCount> takenBy;  // the glyph placed at each code
    takenBy.fill(-1);
    std::array<int, GlyphTable::kGlyphCount> repeats{};
    std::set<char32_t> withoutCode;
    int skipped = 0;
    for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
        const LabelledGlyph& labelled = font.glyphs[index];
        bool landed = false;
        for (char32_t label : labelled.labels) {
            std::optional<int> code;
            if (!font.unicode)
                code =
                    GlyphTable::IsCode(int(label)) ? std::optional<int>(int(label)) : std::nullopt;
            else if (codeOf)
                code = codeOf(label);
            if (!code || !GlyphTable::IsCode(*code)) {
                if (font.unicode) withoutCode.insert(label);
                continue;
            }
            landed = true;
            int& owner = takenBy[std::size_t(*code)];
            if (owner == int(index)) continue;  // two labels of one glyph with one code
            if (owner >= 0) {
                ++repeats[std::size_t(*code)];
                continue;
            }
            owner = int(index);
            placed.push_back(labelled.glyph);
            placed.back().code = *code;
        }
        if (!landed) ++skipped;
    }
    FontReadNotes found;
    Result<GlyphTable> table = PlaceOnBaseline(placed, font.ascent, &found);
    if (!table) return table;
    found.skippedCodes += skipped;
    NoteSkippedRepeats(repeats, found);
    if (!withoutCode.empty())
        found.adjustments.push_back(
            std::to_string(withoutCode.size()) +
            (withoutCode.size() == 1 ? " character has" : " characters have") + " no code in " +
            pageName + "; left out");
    if (notes) {
        notes->skippedCodes += found.skippedCodes;
        notes->adjustments.insert(notes->adjustments.end(), found.adjustments.begin(),
                                  found.adjustments.end());
    }
    return table;
}

Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, FontReadNotes* notes) {
    const auto latin1 = [](char32_t c) -> std::optional<int> {
        return c < GlyphTable::kGlyphCount ? std::optional<int>(int(c)) : std::nullopt;
    };
    return PlaceLabelledGlyphs(font, latin1, "U+0000 to U+00FF", notes);
}

}  // namespace orvex
