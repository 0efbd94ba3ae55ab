// The glyph editor's rectangle selection: the select tool draws it and drags it, the arrows
// move it, and copy, cut and paste take it to and from the clipboard. Each change of the
// glyph is one step of the editor's history; choosing cells is not.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "ops/GlyphPicture.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/GlyphClipboard.h"
#include "ui/common/Platform.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/frmEdit.h"

namespace orvex {

namespace {

// The selection's tools stand in a row at the top of the side panel.
constexpr int kRowLeft = 352;
constexpr int kRowTop = 16;
constexpr int kToolSize = 24;
constexpr int kToolStep = kToolSize + 2;

std::int16_t Clamped16(int value) {
    return std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void frmEdit::CreateSelectionTools() {
    struct Tool {
        QToolButton*& button;
        const char* name;
        const char* symbol;
        QString text;
        QKeySequence shortcut;
        void (frmEdit::*handler)();
    };
    const Tool tools[] = {
        {cmdSelect, "cmdSelect", "\u2B1A", tr("Select"), QKeySequence(Qt::Key_S),
         &frmEdit::cmdSelect_Click},
        {cmdCopy, "cmdCopy", "\u2750", tr("Copy"), QKeySequence::Copy, &frmEdit::cmdCopy_Click},
        {cmdCut, "cmdCut", "\u2702", tr("Cut"), QKeySequence::Cut, &frmEdit::cmdCut_Click},
        {cmdPaste, "cmdPaste", "\u21E9", tr("Paste"), QKeySequence::Paste,
         &frmEdit::cmdPaste_Click},
    };
    int left = kRowLeft;
    for (const Tool& tool : tools) {
        QAction* action = ToolAction(tool.text, {tool.shortcut}, tool.handler);
        tool.button =
            ToolButton(tool.name, tool.symbol, action, QRect(left, kRowTop, kToolSize, kToolSize));
        left += kToolStep;
    }
    cmdSelect->defaultAction()->setCheckable(true);
    ToolAction(tr("Select All"), {QKeySequence::SelectAll}, &frmEdit::SelectAll_Click);
    ToolAction(tr("Select None"), {QKeySequence(QStringLiteral("Ctrl+Shift+A"))},
               &frmEdit::SelectNone_Click);
}

bool frmEdit::Selecting() const {
    return cmdSelect->defaultAction()->isChecked();
}

void frmEdit::cmdSelect_Click() {
    EndStroke();
    EndSelectionDrag();
    // Back to drawing: what the selection carries stays where it shows.
    if (!Selecting()) DropSelection();
}

void frmEdit::SelectAll_Click() {
    EndStroke();
    EndSelectionDrag();
    cmdSelect->defaultAction()->setChecked(true);
    ShowSelection(GlyphCells(WorkGlyph));
}

void frmEdit::SelectNone_Click() {
    EndSelectionDrag();
    DropSelection();
}

void frmEdit::ShowSelection(const QRect& cells) {
    const QRect shown = selection_.cells;
    selection_ = {};
    selection_.cells = cells;
    RedrawSince(WorkGlyph, shown);
}

void frmEdit::DropSelection() {
    if (selection_ == EditSelection{}) return;
    ShowSelection({});
}

void frmEdit::SelectionPress(Qt::MouseButtons buttons, QPointF position) {
    EndSelectionDrag();
    if (buttons == Qt::RightButton) {
        DropSelection();
        return;
    }
    if (buttons != Qt::LeftButton) return;
    const QPoint cell = CellAt(position);
    dragFrom_ = cell;
    // A press on the selection takes it along; anywhere else it starts a new one.
    dragMoves_ = selection_.cells.contains(cell);
    if (dragMoves_)
        dragBefore_ = State();
    else
        ShowSelection(CellsBetween(cell, cell, WorkGlyph));
}

void frmEdit::SelectionDrag(Qt::MouseButtons buttons, QPointF position) {
    if (!dragFrom_ || buttons != Qt::LeftButton) return;
    const QPoint cell = CellAt(position);
    if (!dragMoves_) {
        ShowSelection(CellsBetween(*dragFrom_, cell, WorkGlyph));
        return;
    }
    // Each position moves the selection from where the drag took it, so passing over other
    // ink leaves it as it was.
    if (cell == *dragFrom_) {
        ShowState(*dragBefore_);
        return;
    }
    const SelectionEdit moved =
        MoveSelection(dragBefore_->glyph, dragBefore_->selection, cell - *dragFrom_);
    ShowState({currentEntry_, moved.glyph, surfaceCells_, moved.selection});
}

void frmEdit::EndSelectionDrag() {
    if (dragMoves_ && dragBefore_) PushStep(tr("Move Selection"), *dragBefore_, State());
    dragFrom_.reset();
    dragBefore_.reset();
    dragMoves_ = false;
}

bool frmEdit::SelectionKey(int key) {
    QPoint by;
    switch (key) {
        case Qt::Key_Left:
            by = {-1, 0};
            break;
        case Qt::Key_Right:
            by = {1, 0};
            break;
        case Qt::Key_Up:
            by = {0, -1};
            break;
        case Qt::Key_Down:
            by = {0, 1};
            break;
        default:
            return false;
    }
    if (selection_.IsEmpty() || !Selecting() || dragFrom_) return false;
    const SelectionEdit moved = MoveSelection(WorkGlyph, selection_, by);
    // At the glyph's edge the selection goes no farther, and nothing changes.
    if (moved.selection.cells != selection_.cells)
        PushStep(tr("Move Selection"), State(),
                 {currentEntry_, moved.glyph, surfaceCells_, moved.selection});
    return true;
}

Glyph frmEdit::SelectionAsGlyph() const {
    if (selection_.IsEmpty()) return WorkGlyph;
    // The part keeps its place on the line: pasted as a glyph of its own, it stands where it
    // stood in this one.
    const QRect& cells = selection_.cells;
    Glyph part;
    part.Width = Clamped16(cells.width());
    part.Height = Clamped16(cells.height());
    part.ScreenX = Clamped16(WorkGlyph.ScreenX + cells.left());
    part.ScreenY = Clamped16(WorkGlyph.ScreenY + cells.top());
    part.Pixels = SelectedPicture(WorkGlyph, selection_);
    return part;
}

void frmEdit::cmdCopy_Click() {
    EndStroke();
    EndSelectionDrag();
    QGuiApplication::clipboard()->setMimeData(
        glyphclipboard::ToMimeData(SelectionAsGlyph()).release());
}

void frmEdit::cmdCut_Click() {
    cmdCopy_Click();
    const EditState before = State();
    EditState after = before;
    if (selection_.IsEmpty()) {
        after.glyph = ClearGlyph(WorkGlyph);
    } else {
        const SelectionEdit cut = CutSelection(WorkGlyph, selection_);
        after.glyph = cut.glyph;
        after.selection = cut.selection;
    }
    PushStep(tr("Cut"), before, after);
}

void frmEdit::cmdPaste_Click() {
    EndStroke();
    EndSelectionDrag();
    const auto warn = [this](const QString& text) {
        messages_.Show(this, MessageRequest{windowTitle(), text, QMessageBox::Warning,
                                            QMessageBox::Ok, QMessageBox::Ok});
    };
    const Result<Glyph> pasted =
        glyphclipboard::FromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!pasted) {
        warn(QString::fromStdString(pasted.error()));
        return;
    }
    // Only the picture is taken; the glyph on show keeps its placement.
    const Glyph& source = pasted.value();
    const PixelGrid picture = CopyPictureArea(
        source, {0, 0, std::max<int>(source.Width, 0), std::max<int>(source.Height, 0)});
    if (picture.Columns() == 0 || picture.Rows() == 0) return;  // an empty glyph: no pixels

    // Into the selection's corner, or the first cell in view. A glyph too small for the
    // picture grows to hold it, as far as the font file can store.
    const QPoint at = selection_.IsEmpty() ? FirstVisibleCell() : selection_.cells.topLeft();
    const QRect cells(at, QSize(picture.Columns(), picture.Rows()));
    const int limit = glyphclipboard::kMaxImageExtent;
    if (cells.right() >= std::max<int>(limit, WorkGlyph.Width) ||
        cells.bottom() >= std::max<int>(limit, WorkGlyph.Height)) {
        warn(tr("The picture on the clipboard is %1 x %2 pixels. Pasted at x %3, y %4 it needs a "
                "glyph of %5 x %6 pixels, larger than a glyph can be: at most %7 x %7 pixels.")
                 .arg(picture.Columns())
                 .arg(picture.Rows())
                 .arg(at.x())
                 .arg(at.y())
                 .arg(cells.right() + 1)
                 .arg(cells.bottom() + 1)
                 .arg(limit));
        return;
    }
    const SelectionEdit edit = PasteSelection(GrownToHold(WorkGlyph, cells), picture, at);
    cmdSelect->defaultAction()->setChecked(true);
    PushStep(tr("Paste"), State(),
             {currentEntry_, edit.glyph, SurfaceCellsFor(edit.glyph), edit.selection});
}

QPoint frmEdit::FirstVisibleCell() const {
    const QPoint corner = picEdit->mapFrom(picEditArea->viewport(), QPoint(0, 0)) -
                          QPoint(picEdit->Border(), picEdit->Border());
    // The first cell whose square starts in view.
    const auto first = [this](int pixel) { return pixel <= 0 ? 0 : (pixel + zoom_ - 1) / zoom_; };
    return QPoint(first(corner.x()), first(corner.y()));
}

}  // namespace orvex
