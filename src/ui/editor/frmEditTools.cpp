// The glyph editor's tool strip: undo and redo, the whole-glyph tools, Previous and Next,
// and the readouts above the grid.
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>

#include "ops/GlyphPicture.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

namespace orvex {

namespace {

constexpr int kLastCode = 255;

// The strip stands in the margin left of the grid, from the grid's top down.
constexpr int kStripLeft = 4;
constexpr int kStripTop = 16;
constexpr int kToolSize = 24;
// With 24-pixel buttons the tops come 26 pixels apart, which leaves 2 pixels between neighbours in
// a group.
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

// Joins the alternatives with commas inside one pair of brackets, such as "Redo (Ctrl+Shift+Z,
// Ctrl+Y)" where the platform writes its keys that way.
QString WithShortcuts(const QString& text, const QList<QKeySequence>& shortcuts) {
    QStringList keys;
    for (const QKeySequence& shortcut : shortcuts)
        keys << shortcut.toString(QKeySequence::NativeText);
    return QStringLiteral("%1 (%2)").arg(text, keys.join(QStringLiteral(", ")));
}

}  // namespace

// The form is the action's parent, so it deletes it. Actions that get no button, such as Select
// All or Zoom In, still work from the keyboard because addAction puts them on the form itself.
QAction* frmEdit::ToolAction(const QString& text, const QList<QKeySequence>& shortcuts,
                             void (frmEdit::*handler)()) {
    auto* action = new QAction(text, this);
    action->setShortcuts(shortcuts);
    action->setToolTip(WithShortcuts(text, shortcuts));
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QToolButton* frmEdit::ToolButton(const char* name, const char* symbol, QAction* action,
                                 QRect place) {
    // The symbol is drawn once, in the palette the form has at this moment, and must be on the
    // action rather than the button, since the button shows its default action's icon.
    action->setIcon(SymbolIcon(QString::fromUtf8(symbol), palette()));
    auto* button = Placed(new QToolButton(this), name, place);
    // From here the button follows the action's icon, tool tip, enabled and checked state. Code
    // that wants to change the button later changes the action, as ShowNavigation does.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // A click on a tool leaves the keyboard focus where it was, so keys go on reaching the same
    // widget.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Builds the strip from one table and then ties Undo and Redo to the history. undoStack must exist
// before this runs, because its signals are connected and its state is read here.
void frmEdit::CreateTools() {
    struct Tool {
        // A reference to the form's own pointer, so that the loop below fills in the member. The
        // handlers and the describe lambda use those members.
        QToolButton*& button;
        const char* name;
        const char* symbol;
        QString text;
        const char* shortcuts;  // as typed, "; " between alternatives
        void (frmEdit::*handler)();
        bool groupStart;
    };
    // clang-format off
    const Tool tools[] = {
        {cmdUndo, "cmdUndo", "\u21B6", tr("Undo"), "Ctrl+Z", &frmEdit::cmdUndo_Click, false},
        {cmdRedo, "cmdRedo", "\u21B7", tr("Redo"), "Ctrl+Shift+Z; Ctrl+Y", &frmEdit::cmdRedo_Click, false},
        {cmdShiftLeft, "cmdShiftLeft", "\u2190", tr("Shift Left"), "Alt+Left", &frmEdit::cmdShiftLeft_Click, true},
        {cmdShiftRight, "cmdShiftRight", "\u2192", tr("Shift Right"), "Alt+Right", &frmEdit::cmdShiftRight_Click, false},
        {cmdShiftUp, "cmdShiftUp", "\u2191", tr("Shift Up"), "Alt+Up", &frmEdit::cmdShiftUp_Click, false},
        {cmdShiftDown, "cmdShiftDown", "\u2193", tr("Shift Down"), "Alt+Down", &frmEdit::cmdShiftDown_Click, false},
        {cmdFlipHorizontal, "cmdFlipHorizontal", "\u21C6", tr("Flip Horizontally"), "Ctrl+Shift+H", &frmEdit::cmdFlipHorizontal_Click, true},
        {cmdFlipVertical, "cmdFlipVertical", "\u21C5", tr("Flip Vertically"), "Ctrl+Shift+V", &frmEdit::cmdFlipVertical_Click, false},
        {cmdInvert, "cmdInvert", "\u25D1", tr("Invert"), "Ctrl+I", &frmEdit::cmdInvert_Click, false},
        {cmdClear, "cmdClear", "\u2715", tr("Clear"), "Ctrl+Shift+Del", &frmEdit::cmdClear_Click, false},
        {cmdPrevious, "cmdPrevious", "\u25C0", tr("Previous Glyph"), "Ctrl+PgUp", &frmEdit::cmdPrevious_Click, true},
        {cmdNext, "cmdNext", "\u25B6", tr("Next Glyph"), "Ctrl+PgDown", &frmEdit::cmdNext_Click, false},
    };
    // clang-format on
    int top = kStripTop;
    // With the first top at 16, Undo stands at 16 and Redo at 42. Shift Left starts a group, so it
    // stands at 68 + 6 = 74.
    for (const Tool& tool : tools) {
        if (tool.groupStart) top += kGroupGap;
        // listFromString splits at the semicolons, so Redo's text gives two key sequences, and
        // either one triggers the same action.
        QAction* action =
            ToolAction(tool.text, QKeySequence::listFromString(QString::fromLatin1(tool.shortcuts)),
                       tool.handler);
        tool.button = ToolButton(tool.name, tool.symbol, action,
                                 QRect(kStripLeft, top, kToolSize, kToolSize));
        top += kToolStep;
    }

    // Undo and Redo name the step they would take, and are off when there is none.
    const auto describe = [this] {
        // The tool tip is built anew from the bare verb each time, so an earlier step's name never
        // stays in it. After a paste it reads "Undo Paste" with the shortcut, and with nothing to
        // undo just "Undo".
        const auto show = [](QToolButton* button, bool can, const QString& verb,
                             const QString& step) {
            QAction* action = button->defaultAction();
            action->setEnabled(can);
            action->setToolTip(
                WithShortcuts(can ? verb + QLatin1Char(' ') + step : verb, action->shortcuts()));
        };
        show(cmdUndo, undoStack->canUndo(), tr("Undo"), undoStack->undoText());
        show(cmdRedo, undoStack->canRedo(), tr("Redo"), undoStack->redoText());
    };
    // The text signals are needed besides the can signals: a second step on the stack leaves
    // canUndo true and changes only the name of the step.
    connect(undoStack, &QUndoStack::canUndoChanged, this, describe);
    connect(undoStack, &QUndoStack::undoTextChanged, this, describe);
    connect(undoStack, &QUndoStack::canRedoChanged, this, describe);
    connect(undoStack, &QUndoStack::redoTextChanged, this, describe);
    // The signals tell of changes only, so a stack that is still empty would leave both buttons
    // enabled without this first call.
    describe();

    lblCode = Placed(new QLabel(this), "lblCode", QRect(32, 0, 160, 16));
    lblPointer = Placed(new QLabel(this), "lblPointer", QRect(306, 0, 200, 16));
    lblPointer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The shifts are given as columns, then rows, with rows counted downwards: -1, 0 is one cell left
// and 0, -1 is one cell up.
void frmEdit::cmdShiftLeft_Click() {
    ApplyTool(*cmdShiftLeft, [](const Glyph& g) { return ShiftGlyph(g, -1, 0); });
}
void frmEdit::cmdShiftRight_Click() {
    ApplyTool(*cmdShiftRight, [](const Glyph& g) { return ShiftGlyph(g, 1, 0); });
}
void frmEdit::cmdShiftUp_Click() {
    ApplyTool(*cmdShiftUp, [](const Glyph& g) { return ShiftGlyph(g, 0, -1); });
}
void frmEdit::cmdShiftDown_Click() {
    ApplyTool(*cmdShiftDown, [](const Glyph& g) { return ShiftGlyph(g, 0, 1); });
}
void frmEdit::cmdFlipHorizontal_Click() {
    ApplyTool(*cmdFlipHorizontal, FlipGlyphHorizontally);
}
void frmEdit::cmdFlipVertical_Click() {
    ApplyTool(*cmdFlipVertical, FlipGlyphVertically);
}
void frmEdit::cmdInvert_Click() {
    ApplyTool(*cmdInvert, InvertGlyph);
}
void frmEdit::cmdClear_Click() {
    ApplyTool(*cmdClear, ClearGlyph);
}

void frmEdit::cmdPrevious_Click() {
    OpenNeighbour(-1);
}
void frmEdit::cmdNext_Click() {
    OpenNeighbour(1);
}

// Leaves the glyph on show for the one before or after it. The stroke and selection are finished
// and the glyph kept while currentEntry_ still names it; changing the code first would put those
// steps under the wrong code.
void frmEdit::OpenNeighbour(int step) {
    const int code = currentEntry_ + step;
    // The codes end at 0 and 255, as the main window's Previous and Next do.
    if (code < 0 || code > kLastCode) return;
    EndStroke();
    DropSelection();
    KeepWorkGlyph();
    currentEntry_ = code;
    // A glyph visited before comes back as it was left; the history goes on over both.
    if (const auto kept = visited_.find(code); kept != visited_.end()) {
        // Both are set before ShowWholeGlyph is called, so that what it shows is the kept glyph
        // together with its selection.
        WorkGlyph = kept->second.glyph;
        selection_ = kept->second.selection;
        ShowWholeGlyph(kept->second.surfaceCells);
    } else {
        LoadGlyph();
    }
}

// Uses the same limits as OpenNeighbour: at code 0 Previous is off and at code 255 Next is off.
// Disabling the action stops its shortcut as well as its button.
void frmEdit::ShowNavigation() {
    lblCode->setText(tr("Code %1").arg(currentEntry_));
    cmdPrevious->defaultAction()->setEnabled(currentEntry_ > 0);
    cmdNext->defaultAction()->setEnabled(currentEntry_ < kLastCode);
}

}  // namespace orvex
