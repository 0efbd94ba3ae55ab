// The glyph editor's history: each stroke, Update and tool is a step from one state to the
// next, and showing a state redraws only what differs from the one on show.
#include <QAction>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGridPainter.h"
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
    return {currentEntry_, WorkGlyph, picEdit->size()};
}

void frmEdit::PushStep(const QString& text, const EditState& before, const EditState& after) {
    if (after == before) return;  // nothing changed, nothing to undo
    // Pushing shows `after`, which for a stroke or an Update is already on show.
    undoStack->push(new GlyphEditCommand(text, before, after,
                                         [this](const EditState& state) { ShowState(state); }));
}

void frmEdit::ApplyTool(const QToolButton& button, Glyph (*tool)(const Glyph&)) {
    EndStroke();
    const EditState before = State();
    PushStep(button.defaultAction()->text(), before,
             {currentEntry_, tool(WorkGlyph), before.surface});
}

void frmEdit::ShowState(const EditState& state) {
    if (state.code != currentEntry_) {
        // A step of another glyph of the session: that glyph comes on show as the step left
        // it, and the one on show keeps its work.
        KeepWorkGlyph();
        currentEntry_ = state.code;
        WorkGlyph = state.glyph;
        ShowWholeGlyph(state.surface);
        return;
    }
    const Glyph shown = std::exchange(WorkGlyph, state.glyph);
    const bool metricsChanged =
        shown.Width != WorkGlyph.Width || shown.Height != WorkGlyph.Height ||
        shown.ScreenX != WorkGlyph.ScreenX || shown.ScreenY != WorkGlyph.ScreenY;
    if (metricsChanged) ShowMetrics();
    if (state.surface != picEdit->size())
        picEdit->SetOuterSize(state.surface.width(), state.surface.height());  // paints in full
    else
        RedrawSince(shown);
}

void frmEdit::ShowWholeGlyph(QSize surface) {
    ShowMetrics();
    ShowNavigation();
    if (surface != picEdit->size())
        picEdit->SetOuterSize(surface.width(), surface.height());  // paints in full
    else
        picEdit_Paint();
}

void frmEdit::RedrawCell(int x, int y) {
    const QRect square = EditCellSquare(x, y);
    PaintEditGridArea(picEdit->Canvas(), WorkGlyph, picEdit->BackColor().rgb(), square);
    picEdit->UpdateCanvasArea(square);
}

void frmEdit::RedrawSince(const Glyph& shown) {
    if (shown.Width != WorkGlyph.Width || shown.Height != WorkGlyph.Height) {
        picEdit_Paint();  // the grid lines follow the size
        return;
    }
    // Only cells within the size and the canvas are on show.
    const int columns =
        std::min<int>(WorkGlyph.Width, (picEdit->InnerWidth() + kEditCellSize - 1) / kEditCellSize);
    const int rows = std::min<int>(WorkGlyph.Height,
                                   (picEdit->InnerHeight() + kEditCellSize - 1) / kEditCellSize);
    QRect changed;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (shown.Pixels.IsInk(x, y) != WorkGlyph.Pixels.IsInk(x, y))
                changed |= EditCellSquare(x, y);
    if (changed.isEmpty()) return;
    PaintEditGridArea(picEdit->Canvas(), WorkGlyph, picEdit->BackColor().rgb(), changed);
    picEdit->UpdateCanvasArea(changed);
}

}  // namespace orvex
