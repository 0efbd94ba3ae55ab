#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"

namespace orvex {

// Most bitmap fonts stand their glyphs on a baseline: a raster placed by its left edge from
// the pen and by its bottom edge above the baseline, and an advance for the pen. The game
// hangs each glyph ScreenY rows below the top of its line instead, and moves the pen by
// ScreenX + Width. The two meet with the baseline `baseline` rows below the line's top:
//   left = ScreenX,  bottom = baseline - ScreenY - Height,  advance = ScreenX + Width.

struct BaselineMetrics {
    int left = 0;
    int bottom = 0;
    int advance = 0;
};

BaselineMetrics BaselineMetricsOf(const Glyph& glyph, int baseline);

// The row, counted from the line's top, on which a font's letters stand (InkBaseline), where
// the text formats put the baseline that other programs line fonts up by; the line's bottom
// for a font without ink.
int WrittenBaseline(const GlyphTable& table);

// One glyph as a baseline font holds it.
struct BaselineGlyph {
    int code = 0;
    PixelGrid raster;  // the ink, on a grid of width x height, or no grid for none
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
    std::optional<int> advance;  // when the font gives one
};

// Whether a font's baseline is its own, as the text formats give their glyphs' places from it,
// or was guessed from its ink.
enum class BaselineSource { Stated, Guessed };

// Places the glyphs in a table, every one on the baseline at `ascent` below the line's top
// (at the highest glyph's top when the font gives none), so they share one baseline. What
// the font file cannot hold is brought into range without losing ink, each change noted:
// the line's top is moved to hold every glyph in 0 to 255 rows, a negative left offset
// becomes 0, keeping the advance. A glyph larger than 255 pixels, or placed further right
// than 255, is refused with a message naming its code and the value. No glyphs at all is
// refused as "no glyph found", naming the glyphs skipped for their codes (skippedCodes). A
// stated baseline is handed on in notes' baseline, as the row it lies on below the line's top.
Result<GlyphTable> PlaceOnBaseline(const std::vector<BaselineGlyph>& glyphs,
                                   std::optional<int> ascent, FontReadNotes* notes,
                                   BaselineSource source);

// The refusal of a font none of whose `glyphs` draws a character with a code in pageName ("the
// Western script"): the script is likely the wrong one.
Failure NoGlyphThroughScript(int glyphs, const std::string& pageName);

// Notes the glyphs skipped because an earlier one had the same code, one line per code.
void NoteSkippedRepeats(const std::array<int, GlyphTable::kGlyphCount>& repeats,
                        FontReadNotes& notes);

// The first glyph of each code, as the readers keep it: a glyph at a code outside 0 to 255
// is counted in notes' skippedCodes, a later glyph of a code as a repeat.
class FirstOfEachCode {
public:
    // Whether the glyph at `code` is the first there, and so is kept.
    bool Take(long code, FontReadNotes& notes);
    // Notes the repeats (NoteSkippedRepeats).
    void NoteRepeats(FontReadNotes& notes) const { NoteSkippedRepeats(repeats_, notes); }

private:
    std::array<bool, GlyphTable::kGlyphCount> seen_{};
    std::array<int, GlyphTable::kGlyphCount> repeats_{};
};

}  // namespace orvex
