#pragma once

#include <QTest>
#include <memory>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmMain.h"

namespace orvex::testing {

// A main window on a document of its own, answered by a fake desktop.
struct MainWindowFixture {
    explicit MainWindowFixture(GlyphTable font = {}) : document(std::move(font)) {}

    // The font put in as the document's own, with no history, as if it had been opened.
    void Load(GlyphTable font) { document.Load(std::move(font)); }
    // The same with one glyph of it changed.
    void Put(int code, Glyph glyph) {
        GlyphTable font = document.Table();
        font[code] = std::move(glyph);
        Load(std::move(font));
    }

    FontDocument document;
    const GlyphTable& table = document.Table();
    FakePlatform desktop;
    std::unique_ptr<frmMain> window = std::make_unique<frmMain>(document, desktop.platform());
};

// Shows the glyph of a code as a user picks it: a click on its column of the entry strip.
inline void ShowEntry(frmMain& window, int code) {
    QTest::mousePress(window.picScroll, Qt::LeftButton, {}, QPoint(code, 4));
    QTest::mouseRelease(window.picScroll, Qt::LeftButton, {}, QPoint(code, 4));
}

}  // namespace orvex::testing
