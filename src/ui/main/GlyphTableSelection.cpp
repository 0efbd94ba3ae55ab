/*
 * Turns presses, drags and key steps into a set of chosen codes, from an anchor, a current code
 * and a base set. Press sets the base, and without Shift the anchor, that later DragTo calls build
 * on.
 */
#include "ui/main/GlyphTableSelection.h"

#include <algorithm>

namespace orvex {

CodeSet GlyphTableSelection::Range(int from, int to) {
    CodeSet range;
    for (int code = std::min(from, to); code <= std::max(from, to); ++code)
        range.Add(static_cast<unsigned char>(code));
    return range;
}

void GlyphTableSelection::Press(int code, bool shift, bool control) {
    base_ = control ? chosen_ : CodeSet();
    current_ = code;
    if (shift) {
        chosen_ = base_ | Range(anchor_, code);
        return;
    }
    anchor_ = code;
    if (control)
        chosen_.Toggle(static_cast<unsigned char>(code));
    else
        chosen_ = Range(code, code);
}

void GlyphTableSelection::DragTo(int code) {
    current_ = code;
    // Rebuilt from the base each time, so a drag from 65 to 70 and back to 67 leaves only 65 to 67
    // added.
    chosen_ = base_ | Range(anchor_, code);
}

void GlyphTableSelection::MoveTo(int code, bool extend) {
    current_ = std::clamp(code, 0, GlyphTable::kGlyphCount - 1);
    if (!extend) anchor_ = current_;
    chosen_ = Range(anchor_, current_);
}

void GlyphTableSelection::ChooseAll() {
    chosen_ = CodeSet::All();
}

void GlyphTableSelection::Choose(const CodeSet& codes) {
    chosen_ = codes;
    if (const std::vector<unsigned char> list = codes.Codes(); !list.empty())
        current_ = anchor_ = list.front();
}

void GlyphTableSelection::Follow(int code) {
    if (code == current_) return;
    current_ = anchor_ = code;
}

}  // namespace orvex
