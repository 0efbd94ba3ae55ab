#pragma once

#include <QImage>
#include <QPoint>
#include <QTest>
#include <memory>

#include "font/GlyphTable.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

namespace orvex::testing {

// Puts the glyph at `entry` of the table and shows a new editor on it, kept in `editor`.
inline frmEdit& ShowEditor(GlyphTable& table, std::unique_ptr<frmEdit>& editor, const Glyph& glyph,
                           int entry) {
    table[entry] = glyph;
    editor = std::make_unique<frmEdit>(table, entry, nullptr);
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
