/*
 * Turns glyphs labelled by characters or codes into a table indexed by code. One pass over the
 * glyphs gives each code to the first glyph that claims it and counts what was dropped;
 * PlaceOnBaseline then lays out the survivors, and the counts become notes. The smaller functions
 * map characters to codes and back, falling back to the plain U+0000 to U+00FF range when no
 * lookup is set.
 */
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
    int skipped = 0;   // glyphs labelled by codes outside 0 to 255
    int unplaced = 0;  // glyphs whose characters have no code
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
            // An empty codeOf leaves code unset, so a Unicode label then counts as having no code.
            // The range test also guards the array indexing below.
            if (!code || !GlyphTable::IsCode(*code)) {
                if (font.unicode) withoutCode.insert(label);
                continue;
            }
            // Set before the owner is tested, so a glyph whose codes are all taken counts as a
            // repeat and not as one without a code.
            landed = true;
            int& owner = takenBy[std::size_t(*code)];
            if (owner == int(index)) continue;  // two labels of one glyph with one code
            if (owner >= 0) {
                ++repeats[std::size_t(*code)];
                continue;
            }
            owner = int(index);
            // The glyph is copied for each code it wins, so one with two free codes gives two
            // entries that differ only in their code.
            placed.push_back(labelled.glyph);
            placed.back().code = *code;
        }
        if (!landed && !labelled.labels.empty()) ++(font.unicode ? unplaced : skipped);
    }
    if (placed.empty() && unplaced > 0 && skipped == 0)
        return NoGlyphThroughScript(unplaced, pageName);
    // Collected apart from the caller's notes, which may be null and stay untouched when placing
    // fails.
    FontReadNotes found;
    Result<GlyphTable> table =
        PlaceOnBaseline(placed, font.ascent, &found,
                        font.baselineStated ? BaselineSource::Stated : BaselineSource::Guessed);
    if (!table) return table;
    found.skippedCodes += skipped;
    NoteSkippedRepeats(repeats, found);
    if (!withoutCode.empty())
        NoteCharactersWithoutCode(withoutCode.size(), unplaced, pageName, found);
    if (notes) {
        notes->baseline = found.baseline;
        notes->byCharacters = font.unicode;
        // Counts and lines are added to what the caller already has, while the baseline and
        // byCharacters are replaced.
        notes->skippedCodes += found.skippedCodes;
        notes->adjustments.insert(notes->adjustments.end(), found.adjustments.begin(),
                                  found.adjustments.end());
    }
    return table;
}

Result<GlyphTable> PlaceLabelledGlyphs(const LabelledFont& font, FontReadNotes* notes) {
    const UnicodeCodes latin1;
    return PlaceLabelledGlyphs(
        font, [&latin1](char32_t c) { return latin1.CodeOf(c); }, latin1.PageName(), notes);
}

std::optional<int> UnicodeCodes::CodeOf(char32_t character) const {
    // The lookup's answer is passed on without a range check, so a caller must test it with
    // GlyphTable::IsCode before indexing by it.
    if (codeOf) return codeOf(character);
    return character < GlyphTable::kGlyphCount ? std::optional<int>(int(character)) : std::nullopt;
}

std::string UnicodeCodes::PageName() const {
    return codeOf ? pageName : "U+0000 to U+00FF";
}

std::array<std::optional<char32_t>, GlyphTable::kGlyphCount> CharactersOfCodes(
    const CharacterOfCode& characterOf) {
    std::array<std::optional<char32_t>, GlyphTable::kGlyphCount> characters;
    // Calling an empty std::function would throw, so without one every code is left without a
    // character.
    if (!characterOf) return characters;
    std::set<char32_t> taken;
    // Codes go upwards, so the lowest keeps a shared character: if 45 and 173 both give U+002D,
    // 173 gets none.
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (std::optional<char32_t> character = characterOf(code);
            character && taken.insert(*character).second)
            characters[std::size_t(code)] = character;
    return characters;
}

void NoteCharactersWithoutCode(std::size_t characters, int glyphs, const std::string& pageName,
                               FontReadNotes& notes) {
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + (n == 1 ? one : many);
    };
    std::string line =
        counted(characters, " character has", " characters have") + " no code in " + pageName;
    // The count is 0 when every glyph with such a character also had a label that gave a code.
    if (glyphs > 0)
        line += "; " + counted(std::size_t(glyphs), " glyph", " glyphs") +
                " drawing only such characters left out";
    notes.adjustments.push_back(line);
}

}  // namespace orvex
