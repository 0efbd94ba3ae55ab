#pragma once

#include <QImage>
#include <QPoint>
#include <QTest>
#include <memory>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

namespace orvex::testing {

// The message boxes of editors whose test does not look at them: each is answered with its
// default button.
inline MessageService& UnheededMessages() {
    static FakePlatform fake;
    return fake;
}

// Puts the glyph at `entry` of the table and shows a new editor on it, kept in `editor`, its
// message boxes answered by `messages`.
inline frmEdit& ShowEditor(GlyphTable& table, std::unique_ptr<frmEdit>& editor, const Glyph& glyph,
                           int entry, MessageService& messages = UnheededMessages()) {
    table[entry] = glyph;
    editor = std::make_unique<frmEdit>(table, entry, messages, nullptr);
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor.get())) qWarning("editor not exposed");
    return *editor;
}

// Whether the canvas shows exactly what a full repaint of the working glyph gives.
inline bool ShowsWorkGlyph(frmEdit& editor) {
    QImage full(editor.picEdit->Canvas().size(), QImage::Format_RGB32);
    PaintEditGrid(full, editor.WorkGlyph, editor.picEdit->BackColor().rgb());
    return full == editor.picEdit->Canvas();
}

// Widget coordinates of a canvas point (the surface has a one-pixel border).
inline QPoint OnSurface(int x, int y) {
    return QPoint(x + 1, y + 1);
}

}  // namespace orvex::testing
