#pragma once

#include <utility>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmMain.h"

namespace orvex::bench {

// A font of 256 glyphs of 36 x 42 pixels shaped like letters, a third of the rows blank, a
// third with one stroke and a third with two: about 44 KB as a font file, the size of a
// large font imported at 48 points.
inline GlyphTable LargeFont() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = table[code];
        glyph.Width = 36;
        glyph.Height = 42;
        glyph.ScreenY = 4;
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        for (int y = 0; y < glyph.Height; ++y) {
            const int left = 2 + (code + y) % 7;
            const int strokes = (code + y) % 3;
            for (int stroke = 0; stroke < strokes; ++stroke)
                for (int x = left + 14 * stroke; x < left + 14 * stroke + 6; ++x)
                    glyph.Pixels.Set(x, y, PixelGrid::kInk);
        }
    }
    return table;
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
