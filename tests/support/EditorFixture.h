#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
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

// Whether the canvas shows exactly what a full repaint of the working glyph gives, at the
// default zoom with nothing else or in the look given (whose background and canvas origin
// are the editor's).
inline bool ShowsWorkGlyph(frmEdit& editor, EditGridLook look = {}) {
    QImage full(editor.picEdit->Canvas().size(), QImage::Format_RGB32);
    look.background = editor.picEdit->BackColor().rgb();
    look.canvasOrigin = editor.picEdit->CanvasOrigin();
    PaintEditGrid(full, editor.WorkGlyph, look);
    return full == editor.picEdit->Canvas();
}

// The glyph's picture as rows of '#' (ink) and '.' (transparent), Width x Height.
inline QStringList Rows(const Glyph& glyph) {
    QStringList rows;
    for (int y = 0; y < glyph.Height; ++y) {
        QString row;
        for (int x = 0; x < glyph.Width; ++x)
            row += glyph.Pixels.IsInk(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

// Widget coordinates of a canvas point (the surface has a one-pixel border).
inline QPoint OnSurface(int x, int y) {
    return QPoint(x + 1, y + 1);
}

}  // namespace orvex::testing
