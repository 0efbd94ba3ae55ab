#pragma once

#include <utility>

#include "DrawnFont.h"
#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmMain.h"

namespace orvex::bench {

// A font of 256 glyphs of 36 x 42 pixels shaped like letters, a third of the rows blank, a
// third with one stroke and a third with two: about 44 KB as a font file, the size of a
// large font imported at 48 points.
inline GlyphTable LargeFont() {
    return DrawnFont(36, 42, 0, 4, [](int code, int x, int y) {
        // Strokes 6 pixels wide, 14 apart, from a left edge that moves with the row.
        const int fromLeft = x - (2 + (code + y) % 7);
        const int strokes = (code + y) % 3;
        return fromLeft >= 0 && fromLeft / 14 < strokes && fromLeft % 14 < 6;
    });
}

// The main window, on a document of its own, its dialogs answered by the fake desktop; its
// recovery files go to the fake's own state folder.
struct ShownMainWindow {
    explicit ShownMainWindow(GlyphTable font) : document(std::move(font)) {}
    FontDocument document;
    testing::FakePlatform desktop;
    frmMain window{document, desktop.platform()};
};

}  // namespace orvex::bench
