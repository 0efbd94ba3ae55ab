// The glyph editor's history: each stroke, Update, tool and edit of the selection is a step
// from one state to the next, and showing a state redraws only what differs from the one on
// show.
#include <QAction>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/GlyphScales.h"
#include "ui/editor/frmEdit.h"

namespace orvex {

void frmEdit::cmdUndo_Click() {
    EndStroke();
    undoStack->undo();
}

void frmEdit::cmdRedo_Click() {
    EndStroke();
    undoStack->redo();
}

EditState frmEdit::State() const {
    return {currentEntry_, WorkGlyph, surfaceCells_, selection_};
}

void frmEdit::PushStep(const QString& text, const EditState& before, const EditState& after) {
    if (after == before) return;  // nothing changed, nothing to undo
    // Pushing shows `after`, which for a stroke or an Update is already on show.
    undoStack->push(new GlyphEditCommand(text, before, after,
                                         [this](const EditState& state) { ShowState(state); }));
}

void frmEdit::ApplyTool(const QToolButton& button, Glyph (*tool)(const Glyph&)) {
    EndStroke();
    DropSelection();
    const EditState before = State();
    PushStep(button.defaultAction()->text(), before,
             {currentEntry_, tool(WorkGlyph), before.surfaceCells, {}});
}

void frmEdit::ShowState(const EditState& state) {
    // A step with a selection brings the select tool back, so that the selection can be
    // taken on.
    if (!state.selection.IsEmpty()) cmdSelect->defaultAction()->setChecked(true);
    if (state.code != currentEntry_) {
        // A step of another glyph of the session: that glyph comes on show as the step left
        // it, and the one on show keeps its work.
        KeepWorkGlyph();
        currentEntry_ = state.code;
        WorkGlyph = state.glyph;
        selection_ = state.selection;
        ShowWholeGlyph(state.surfaceCells);
        return;
    }
    const Glyph shown = std::exchange(WorkGlyph, state.glyph);
    const QRect shownSelection = std::exchange(selection_, state.selection).cells;
    const bool metricsChanged =
        shown.Width != WorkGlyph.Width || shown.Height != WorkGlyph.Height ||
        shown.ScreenX != WorkGlyph.ScreenX || shown.ScreenY != WorkGlyph.ScreenY;
    if (metricsChanged) ShowMetrics();
    if (state.surfaceCells != surfaceCells_) {
        surfaceCells_ = state.surfaceCells;
        if (ApplySurfaceSize()) return;  // painted in full
    }
    RedrawSince(shown, shownSelection);
}

void frmEdit::ShowWholeGlyph(QSize surfaceCells) {
    ShowMetrics();
    ShowNavigation();
    RefreshReference();
    surfaceCells_ = surfaceCells;
    if (!ApplySurfaceSize()) picEdit_Paint();
}

void frmEdit::RedrawCell(int x, int y) {
    const QRect square = EditCellSquare(x, y, zoom_);
    PaintEditGridArea(picEdit->Canvas(), WorkGlyph, Look(), square);
    picEdit->UpdateCanvasArea(square);
    const QRgb background = picLive->BackColor().rgb();
    picLive->UpdateCanvasArea(
        PaintGlyphScalesCell(picLive->Canvas(), WorkGlyph, x, y, background, kEditInkColor));
}

void frmEdit::RedrawSince(const Glyph& shown, const QRect& shownSelection) {
    // The grid lines follow the size, and the guides and the reference the placement.
    const EditGridLook look = Look();
    const bool placed = !look.guides.empty() || look.reference;
    if (shown.Width != WorkGlyph.Width || shown.Height != WorkGlyph.Height ||
        (placed && (shown.ScreenX != WorkGlyph.ScreenX || shown.ScreenY != WorkGlyph.ScreenY))) {
        picEdit_Paint();
        return;
    }
    // Only cells within the size and the canvas are on show.
    const QRect canvas = picEdit->CanvasRect();
    const QRect cells =
        GlyphCells(WorkGlyph) & QRect(QPoint(canvas.left() / zoom_, canvas.top() / zoom_),
                                      QPoint(canvas.right() / zoom_, canvas.bottom() / zoom_));
    QRect changed;
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x)
            if (shown.Pixels.IsInk(x, y) != WorkGlyph.Pixels.IsInk(x, y))
                changed |= EditCellSquare(x, y, zoom_);
    if (shownSelection != selection_.cells)
        changed |= EditCellsArea(shownSelection, zoom_) | EditCellsArea(selection_.cells, zoom_);
    if (changed.isEmpty()) return;
    PaintEditGridArea(picEdit->Canvas(), WorkGlyph, look, changed);
    picEdit->UpdateCanvasArea(changed);
    picLive_Paint();
}

}  // namespace orvex
