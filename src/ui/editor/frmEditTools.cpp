// The glyph editor's tool strip: undo and redo, the whole-glyph tools, Previous and Next,
// and the redrawing of what a step changed.
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>

#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/GlyphTools.h"
#include "ui/editor/frmEdit.h"

namespace orvex {

namespace {

constexpr int kLastCode = 255;

// The strip stands in the margin left of the grid, from the grid's top down.
constexpr int kStripLeft = 4;
constexpr int kStripTop = 16;
constexpr int kToolSize = 24;
constexpr int kToolStep = kToolSize + 2;
constexpr int kGroupGap = 6;

// A button face of one symbol, drawn in the button text colour of the palette.
QIcon SymbolIcon(const QString& symbol, const QPalette& palette) {
    QPixmap face(16, 16);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(face.rect(), Qt::AlignCenter, symbol);
    return QIcon(face);
}

QString WithShortcuts(const QString& text, const QList<QKeySequence>& shortcuts) {
    QStringList keys;
    for (const QKeySequence& shortcut : shortcuts)
        keys << shortcut.toString(QKeySequence::NativeText);
    return QStringLiteral("%1 (%2)").arg(text, keys.join(QStringLiteral(", ")));
}

}  // namespace

QAction* frmEdit::ToolAction(const QString& text, const QList<QKeySequence>& shortcuts,
                             void (frmEdit::*handler)()) {
    auto* action = new QAction(text, this);
    action->setShortcuts(shortcuts);
    action->setToolTip(WithShortcuts(text, shortcuts));
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void frmEdit::CreateTools() {
    struct Tool {
        QToolButton*& button;
        const char* name;
        const char* symbol;
        QString text;
        QList<QKeySequence> shortcuts;
        void (frmEdit::*handler)();
        bool groupStart;
    };
    const Tool tools[] = {
        {cmdUndo,
         "cmdUndo",
         "\u21B6",
         tr("Undo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         &frmEdit::cmdUndo_Click,
         false},
        {cmdRedo,
         "cmdRedo",
         "\u21B7",
         tr("Redo"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         &frmEdit::cmdRedo_Click,
         false},
        {cmdShiftLeft,
         "cmdShiftLeft",
         "\u2190",
         tr("Shift Left"),
         {QKeySequence(Qt::ALT | Qt::Key_Left)},
         &frmEdit::cmdShiftLeft_Click,
         true},
        {cmdShiftRight,
         "cmdShiftRight",
         "\u2192",
         tr("Shift Right"),
         {QKeySequence(Qt::ALT | Qt::Key_Right)},
         &frmEdit::cmdShiftRight_Click,
         false},
        {cmdShiftUp,
         "cmdShiftUp",
         "\u2191",
         tr("Shift Up"),
         {QKeySequence(Qt::ALT | Qt::Key_Up)},
         &frmEdit::cmdShiftUp_Click,
         false},
        {cmdShiftDown,
         "cmdShiftDown",
         "\u2193",
         tr("Shift Down"),
         {QKeySequence(Qt::ALT | Qt::Key_Down)},
         &frmEdit::cmdShiftDown_Click,
         false},
        {cmdFlipHorizontal,
         "cmdFlipHorizontal",
         "\u21C6",
         tr("Flip Horizontally"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
         &frmEdit::cmdFlipHorizontal_Click,
         true},
        {cmdFlipVertical,
         "cmdFlipVertical",
         "\u21C5",
         tr("Flip Vertically"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
         &frmEdit::cmdFlipVertical_Click,
         false},
        {cmdInvert,
         "cmdInvert",
         "\u25D1",
         tr("Invert"),
         {QKeySequence(Qt::CTRL | Qt::Key_I)},
         &frmEdit::cmdInvert_Click,
         false},
        {cmdClear,
         "cmdClear",
         "\u2715",
         tr("Clear"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
         &frmEdit::cmdClear_Click,
         false},
        {cmdPrevious,
         "cmdPrevious",
         "\u25C0",
         tr("Previous Glyph"),
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         &frmEdit::cmdPrevious_Click,
         true},
        {cmdNext,
         "cmdNext",
         "\u25B6",
         tr("Next Glyph"),
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
         &frmEdit::cmdNext_Click,
         false},
    };
    int top = kStripTop;
    for (const Tool& tool : tools) {
        if (tool.groupStart) top += kGroupGap;
        QAction* action = ToolAction(tool.text, tool.shortcuts, tool.handler);
        action->setIcon(SymbolIcon(QString::fromUtf8(tool.symbol), palette()));
        tool.button =
            Placed(new QToolButton(this), tool.name, QRect(kStripLeft, top, kToolSize, kToolSize));
        tool.button->setDefaultAction(action);
        tool.button->setAutoRaise(true);
        tool.button->setFocusPolicy(Qt::NoFocus);
        top += kToolStep;
    }

    // Undo and Redo name the step they would take, and are off when there is none.
    const auto describe = [](QToolButton* button, const QString& verb, const QString& step) {
        QAction* action = button->defaultAction();
        action->setEnabled(!step.isEmpty());
        action->setToolTip(WithShortcuts(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step,
                                         action->shortcuts()));
    };
    connect(undoStack, &QUndoStack::undoTextChanged, this,
            [=, this](const QString& step) { describe(cmdUndo, tr("Undo"), step); });
    connect(undoStack, &QUndoStack::redoTextChanged, this,
            [=, this](const QString& step) { describe(cmdRedo, tr("Redo"), step); });
    describe(cmdUndo, tr("Undo"), QString());
    describe(cmdRedo, tr("Redo"), QString());

    lblCode = Placed(new QLabel(this), "lblCode", QRect(32, 0, 160, 16));
    lblPointer = Placed(new QLabel(this), "lblPointer", QRect(306, 0, 200, 16));
    lblPointer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmEdit::cmdUndo_Click() {
    EndStroke();
    undoStack->undo();
}

void frmEdit::cmdRedo_Click() {
    EndStroke();
    undoStack->redo();
}

void frmEdit::cmdShiftLeft_Click() {
    ApplyTool(tr("Shift Left"), [](const Glyph& g) { return ShiftGlyph(g, -1, 0); });
}
void frmEdit::cmdShiftRight_Click() {
    ApplyTool(tr("Shift Right"), [](const Glyph& g) { return ShiftGlyph(g, 1, 0); });
}
void frmEdit::cmdShiftUp_Click() {
    ApplyTool(tr("Shift Up"), [](const Glyph& g) { return ShiftGlyph(g, 0, -1); });
}
void frmEdit::cmdShiftDown_Click() {
    ApplyTool(tr("Shift Down"), [](const Glyph& g) { return ShiftGlyph(g, 0, 1); });
}
void frmEdit::cmdFlipHorizontal_Click() {
    ApplyTool(tr("Flip Horizontally"), FlipGlyphHorizontally);
}
void frmEdit::cmdFlipVertical_Click() {
    ApplyTool(tr("Flip Vertically"), FlipGlyphVertically);
}
void frmEdit::cmdInvert_Click() {
    ApplyTool(tr("Invert"), InvertGlyph);
}
void frmEdit::cmdClear_Click() {
    ApplyTool(tr("Clear"), ClearGlyph);
}

void frmEdit::cmdPrevious_Click() {
    OpenNeighbour(-1);
}
void frmEdit::cmdNext_Click() {
    OpenNeighbour(1);
}

EditState frmEdit::State() const {
    return {WorkGlyph, picEdit->size()};
}

void frmEdit::PushStep(const QString& text, const EditState& before, const EditState& after) {
    if (after == before) return;  // nothing changed, nothing to undo
    // Pushing shows `after`, which for a stroke or an Update is already on show.
    undoStack->push(new GlyphEditCommand(text, before, after,
                                         [this](const EditState& state) { ShowState(state); }));
}

void frmEdit::ApplyTool(const QString& text, Glyph (*tool)(const Glyph&)) {
    EndStroke();
    const EditState before = State();
    PushStep(text, before, {tool(WorkGlyph), before.surface});
}

void frmEdit::ShowState(const EditState& state) {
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

void frmEdit::OpenNeighbour(int step) {
    const int code = currentEntry_ + step;
    // The codes end at 0 and 255, as the main window's Previous and Next do.
    if (code < 0 || code > kLastCode) return;
    EndStroke();
    StoreWorkGlyph();
    currentEntry_ = code;
    // The stored glyph is the main window's to undo; this history was of the glyph before.
    undoStack->clear();
    LoadGlyph();
}

void frmEdit::ShowNavigation() {
    lblCode->setText(tr("Code %1").arg(currentEntry_));
    cmdPrevious->defaultAction()->setEnabled(currentEntry_ > 0);
    cmdNext->defaultAction()->setEnabled(currentEntry_ < kLastCode);
}

}  // namespace orvex
