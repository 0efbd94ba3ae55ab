#pragma once

#include "ops/CodeSet.h"

namespace orvex {

// The glyphs chosen in the Glyph Table: a set of codes, the current code (the one the
// keyboard and the main window are on) and the anchor that ranges reach from. A click
// chooses one code; Shift reaches from the anchor to the code clicked, Ctrl adds or takes
// away, and a drag reaches from where the button went down.
class GlyphTableSelection {
public:
    const CodeSet& Codes() const { return chosen_; }
    int Current() const { return current_; }

    // The left button went down on a code, with Shift and Ctrl as given.
    void Press(int code, bool shift, bool control);
    // The button, still held, is over another code.
    void DragTo(int code);
    // The keyboard moves the current code; with Shift the range from the anchor is chosen,
    // without it the code alone.
    void MoveTo(int code, bool extend);
    void ChooseAll();
    // Chooses these codes, the first of them current.
    void Choose(const CodeSet& codes);
    // The main window went to a code: it becomes the current one (and the anchor), and the
    // codes chosen stay.
    void Follow(int code);

private:
    static CodeSet Range(int from, int to);

    CodeSet chosen_;
    // What a drag adds its range to: nothing, or with Ctrl what was chosen before the press.
    CodeSet base_;
    int current_ = 0;
    int anchor_ = 0;
};

}  // namespace orvex
