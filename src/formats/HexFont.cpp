/*
 * Reads a .hex font in one pass over its lines. Each line that is neither blank nor a '#' comment
 * is checked, its character looked up in the caller's codes, and its digits painted into a raster;
 * the first malformed line ends the read. Baseline votes, repeated codes and characters without a
 * code are gathered on the way, because the baseline and the notes can be settled only after the
 * last line. The reader writes its notes without a null test, as DecodeHex hands it the object
 * that ReadWithNotes provides.
 */
#include "formats/HexFont.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "font/BaselineVote.h"
#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/TextLines.h"

namespace orvex {

namespace {

using std::to_string;

constexpr int kRows = 16;

// Gives -1 for anything else. ReadLine tests every digit for it before painting, since -1 has all
// bits set and would paint four inked columns.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class HexReader {
public:
    HexReader(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
              FontReadNotes* notes)
        : lines_(bytes), unicode_(unicode), notes_(notes) {}

    Result<GlyphTable> Read() {
        for (; !lines_.AtEnd(); lines_.Advance())
            if (Status read = ReadLine(Trimmed(lines_.Line())); !read) return read.failure();
        if (glyphs_.empty() && unplaced_ > 0)
            return NoGlyphThroughScript(count_, unicode_.PageName());
        firsts_.NoteRepeats(*notes_);
        if (!withoutCode_.empty())
            NoteCharactersWithoutCode(withoutCode_.size(), unplaced_, unicode_.PageName(), *notes_);
        notes_->byCharacters = true;
        // The row on which most capitals and digits stand, else the cells' bottom.
        const int baseline = vote_.Winner().value_or(kRows);
        // The bottom waits for the vote: with the baseline 14 rows below the top, a 16-row cell
        // has its bottom at -2.
        for (BaselineGlyph& glyph : glyphs_) glyph.bottom = baseline - kRows;
        return PlaceOnBaseline(glyphs_, baseline, notes_, BaselineSource::Guessed);
    }

private:
    Failure Fail(const std::string& why) const {
        return Failure(ErrorKind::BadData, "line " + to_string(lines_.Number()) + ": " + why);
    }

    Status ReadLine(std::string_view line) {
        if (line.empty() || line[0] == '#') return {};
        const std::size_t colon = line.find(':');
        long point = -1;
        if (colon != std::string_view::npos && colon > 0 && colon <= 8) {
            const auto [end, error] = std::from_chars(line.data(), line.data() + colon, point, 16);
            // The number must run right up to the colon, so "41 :" is refused. A value too large
            // for long also ends as -1.
            if (error != std::errc() || end != line.data() + colon) point = -1;
        }
        if (point < 0 || point > 0x10FFFF)
            return Fail(
                "not a glyph line of a .hex font (a code point, ':' and the rows in "
                "hexadecimal)");
        const std::string_view digits = line.substr(colon + 1);
        // 32 digits are 2 a row and 8 columns; 64 are 4 a row and 16 columns.
        const std::size_t rowDigits = digits.size() / kRows;
        if (digits.empty() || digits.size() % (2 * kRows) != 0 ||
            rowDigits * 4 > std::size_t(fontfile::kMaxValue) ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; }))
            return Fail("a glyph's rows need 2, 4 or more hexadecimal digits each, 16 rows");
        ++count_;
        const char32_t character = char32_t(point);
        const std::optional<int> code = unicode_.CodeOf(character);
        if (!code || !GlyphTable::IsCode(*code)) {
            withoutCode_.insert(character);
            ++unplaced_;
            return {};
        }
        // A repeat is dropped before it is painted, so it casts no vote on the baseline.
        if (!firsts_.Take(*code, *notes_)) return {};
        const int width = int(rowDigits * 4);
        BaselineGlyph glyph{*code, PixelGrid(width, kRows), width, kRows, 0, 0, width};
        int lowest = -1;
        // Each digit covers four columns, the leftmost being 8. At width 8, row 3 and column 5 use
        // digit 7 with mask 4.
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < width; ++x)
                if (HexDigit(digits[std::size_t(y) * rowDigits + std::size_t(x / 4)]) &
                    (8 >> (x % 4))) {
                    glyph.raster.Set(x, y, PixelGrid::kInk);
                    lowest = y;
                }
        // Ink ending on row 13 votes for 14, the number of rows above the baseline. A blank glyph
        // casts no vote.
        if (IsCapitalOrDigit(character) && lowest >= 0) vote_.Add(lowest + 1);
        glyphs_.push_back(std::move(glyph));
        return {};
    }

    LineCursor lines_;
    const UnicodeCodes& unicode_;
    FontReadNotes* notes_;
    int count_ = 0;     // glyph lines read
    int unplaced_ = 0;  // glyphs whose characters have no code
    // At most one entry per line, which the file's size bounds.
    std::set<char32_t> withoutCode_;
    BaselineVote vote_;
    std::vector<BaselineGlyph> glyphs_;
    FirstOfEachCode firsts_;
};

}  // namespace

Result<GlyphTable> DecodeHex(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
                             FontReadNotes* notes) {
    return ReadWithNotes(
        notes, [&](FontReadNotes& found) { return HexReader(bytes, unicode, &found).Read(); });
}

}  // namespace orvex
