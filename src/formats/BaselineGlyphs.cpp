#include "formats/BaselineGlyphs.h"

#include <algorithm>
#include <climits>
#include <string>

#include "font/FontFile.h"
#include "font/InkBaseline.h"

namespace orvex {

namespace {

using std::to_string;

std::string Rows(std::int64_t count) {
    return to_string(count) + (count == 1 ? " row" : " rows");
}

void Note(FontReadNotes* notes, std::string line) {
    if (notes) notes->adjustments.push_back(std::move(line));
}

// The row of the line's top, counted upwards from the baseline, that puts every glyph's top
// 0 to 255 rows below it: the font's ascent where that fits, else as close to it as fits.
Result<int> LineTop(const std::vector<BaselineGlyph>& glyphs, std::optional<int> ascent,
                    FontReadNotes* notes) {
    if (glyphs.empty()) return ascent.value_or(kLineHeight);
    const auto topOf = [](const BaselineGlyph& g) { return std::int64_t(g.bottom) + g.height; };
    const auto [lowest, highest] = std::minmax_element(
        glyphs.begin(), glyphs.end(),
        [&](const BaselineGlyph& a, const BaselineGlyph& b) { return topOf(a) < topOf(b); });
    const std::int64_t low = topOf(*lowest);
    const std::int64_t high = topOf(*highest);
    if (high - low > fontfile::kMaxValue)
        return Result<int>::Fail(
            CodeNotePrefix(lowest->code) + "its top lies " + Rows(high - low) +
            " below the top of code " + to_string(highest->code) +
            ", and the font file places glyphs at most 255 rows below the line's top");
    std::int64_t top = ascent ? std::int64_t(*ascent) : high;
    if (top < high) {
        Note(notes, CodeNotePrefix(highest->code) + "it rises " + Rows(high - top) +
                        " above the font's ascent " + to_string(top) +
                        "; the line's top moved up to hold it");
        top = high;
    }
    if (top - low > fontfile::kMaxValue) {
        const std::int64_t moved = low + fontfile::kMaxValue;
        Note(notes, CodeNotePrefix(lowest->code) + "Screen Y " + to_string(top - low) +
                        " is more than 255; the line's top moved down " + Rows(top - moved) +
                        " to hold it");
        top = moved;
    }
    if (top < INT_MIN / 2 || top > INT_MAX / 2)
        return Result<int>::Fail(CodeNotePrefix(highest->code) + "its top " + to_string(top) +
                                 " lies too far from the baseline");
    return int(top);
}

// Places one glyph into `glyph`, which is left as it was on failure.
Status Place(const BaselineGlyph& from, int lineTop, FontReadNotes* notes, Glyph& glyph) {
    // Made only for a message: most glyphs need none.
    const auto prefix = [&] { return CodeNotePrefix(from.code); };
    if (from.width < 0 || from.width > fontfile::kMaxValue)
        return Status::Fail(prefix() + "Width " + to_string(from.width) +
                            ", and the font file holds only 0 to 255");
    if (from.height < 0 || from.height > fontfile::kMaxValue)
        return Status::Fail(prefix() + "Height " + to_string(from.height) +
                            ", and the font file holds only 0 to 255");
    if (from.left > fontfile::kMaxValue)
        return Status::Fail(prefix() + "Screen X " + to_string(from.left) +
                            ", and the font file holds only 0 to 255");
    const int screenX = std::max(from.left, 0);
    int width = from.width;
    bool tooFar = false;
    if (from.advance) {
        // The game's advance is ScreenX + Width: transparent columns on the right keep the
        // font's advance where it passes the ink.
        const std::int64_t wanted = std::int64_t(*from.advance) - screenX;
        if (wanted > width) width = int(std::min<std::int64_t>(wanted, fontfile::kMaxValue));
        tooFar = wanted > fontfile::kMaxValue;
        if (tooFar)
            Note(notes, prefix() + "advance " + to_string(*from.advance) +
                            " is more than the font file holds; Width set to 255");
    }
    // An advance that ends before the ink (a negative right bearing) cannot be kept either:
    // the game always moves the pen past the glyph's box.
    const int advance = screenX + width;
    const bool advanceKept = !from.advance || *from.advance == advance;
    // Said only in a note: most glyphs need none.
    const auto advanceChange = [&] {
        return "its advance " + to_string(from.advance.value_or(0)) + " became " +
               to_string(advance);
    };
    if (from.left < 0)
        Note(notes, prefix() + "Screen X " + to_string(from.left) +
                        " is negative; the glyph moved right to 0" +
                        (!from.advance ? ""
                         : advanceKept ? ", keeping its advance"
                                       : ", and " + advanceChange()));
    else if (!advanceKept && !tooFar)
        Note(notes, prefix() +
                        "the advance ends inside the glyph's box (a negative right "
                        "bearing); the font file's advance is Screen X + Width, so " +
                        advanceChange());
    glyph.Width = std::int16_t(width);
    glyph.Height = std::int16_t(from.height);
    glyph.ScreenX = std::int16_t(screenX);
    glyph.ScreenY = std::int16_t(lineTop - (std::int64_t(from.bottom) + from.height));
    // The raster row by row, 64 columns a word: its bits past its width are 0, and the glyph
    // is at least as wide.
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    const int rows = std::min(from.height, from.raster.Rows());
    const int words = std::min(from.raster.WordsPerRow(), glyph.Pixels.WordsPerRow());
    for (int y = 0; y < rows; ++y)
        std::copy_n(from.raster.RowWords(y), words, glyph.Pixels.RowWords(y));
    return {};
}

}  // namespace

BaselineMetrics BaselineMetricsOf(const Glyph& glyph, int baseline) {
    return {glyph.ScreenX, baseline - glyph.ScreenY - glyph.Height, glyph.ScreenX + glyph.Width};
}

int WrittenBaseline(const GlyphTable& table) {
    return InkBaseline(table).value_or(kLineHeight);
}

void NoteSkippedRepeats(const std::array<int, GlyphTable::kGlyphCount>& repeats,
                        FontReadNotes& notes) {
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const int count = repeats[std::size_t(code)];
        if (count > 0)
            notes.adjustments.push_back(CodeNotePrefix(code) +
                                        "the first of its glyphs was kept, " + to_string(count) +
                                        " more skipped");
    }
}

Failure NoGlyphThroughScript(int glyphs, const std::string& pageName) {
    return Failure(
        ErrorKind::NotInScript,
        "no glyph found at a code of " + pageName + ": " +
            (glyphs == 1 ? "the file's one glyph draws a character"
                         : "the file's " + to_string(glyphs) + " glyphs draw characters") +
            " without a code there");
}

bool FirstOfEachCode::Take(long code, FontReadNotes& notes) {
    if (code < 0 || code >= GlyphTable::kGlyphCount) {
        ++notes.skippedCodes;
        return false;
    }
    if (seen_[std::size_t(code)]) {
        ++repeats_[std::size_t(code)];
        return false;
    }
    seen_[std::size_t(code)] = true;
    return true;
}

Result<GlyphTable> PlaceOnBaseline(const std::vector<BaselineGlyph>& glyphs,
                                   std::optional<int> ascent, FontReadNotes* notes,
                                   BaselineSource source) {
    // A font without a single glyph is no font: an empty or a damaged file, or one meant for
    // other codes. Taking it for 256 empty glyphs would blank the font it replaces.
    if (glyphs.empty()) {
        const int skipped = notes ? notes->skippedCodes : 0;
        return Result<GlyphTable>::Fail(
            ErrorKind::BadData,
            skipped > 0
                ? "no glyph found with a code from 0 to 255 (" + to_string(skipped) +
                      (skipped == 1 ? " glyph has a code" : " glyphs have codes") + " outside them)"
                : "no glyph found in the file");
    }
    Result<int> lineTop = LineTop(glyphs, ascent, notes);
    if (!lineTop) return lineTop.failure();
    // The baseline lies as many rows below the line's top as the top lies above it.
    if (notes && source == BaselineSource::Stated) notes->baseline = lineTop.value();
    GlyphTable table;
    for (const BaselineGlyph& from : glyphs) {
        if (Status placed = Place(from, lineTop.value(), notes, table[from.code]); !placed)
            return placed.failure();
    }
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    return table;
}

}  // namespace orvex
