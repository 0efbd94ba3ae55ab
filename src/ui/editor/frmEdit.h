#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <optional>

#include "font/Glyph.h"
#include "font/GlyphTable.h"
#include "ui/editor/GlyphEditCommand.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QUndoStack;

namespace orvex {

class DrawingSurface;

// The glyph editor: edits a private copy of one glyph of the table, enlarged eight times,
// and stores it back into the table only on OK.
class frmEdit : public QDialog {
    Q_OBJECT

public:
    frmEdit(GlyphTable& table, int currentEntry, QWidget* parent = nullptr);
    ~frmEdit() override;

    // The working copy; the table sees it only when OK stores it.
    Glyph WorkGlyph;

    // Where OK puts the working copy. By default it goes straight into the table; the main
    // window passes a store of its own so that the change becomes a step it can undo.
    using GlyphStore = std::function<void(int code, const Glyph& glyph)>;
    void SetGlyphStore(GlyphStore store) { store_ = std::move(store); }

    // The code of the glyph being edited: the one opened, or the one Previous/Next went to.
    int EditedEntry() const { return currentEntry_; }

    // The steps of this opening: every stroke, Update and tool. Cancel drops them all with
    // the working copy; Previous/Next, having stored the glyph, start an empty history.
    QUndoStack* undoStack = nullptr;

    // Controls, each named as its objectName. picEdit sits inside picEditArea, which scrolls
    // it when the glyph is too large for the dialog.
    QScrollArea* picEditArea = nullptr;
    DrawingSurface* picEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The tool strip down the left edge, each button showing its command's shortcut in its
    // tooltip, and above the grid the code being edited and the cell under the pointer.
    QToolButton* cmdUndo = nullptr;
    QToolButton* cmdRedo = nullptr;
    QToolButton* cmdShiftLeft = nullptr;
    QToolButton* cmdShiftRight = nullptr;
    QToolButton* cmdShiftUp = nullptr;
    QToolButton* cmdShiftDown = nullptr;
    QToolButton* cmdFlipHorizontal = nullptr;
    QToolButton* cmdFlipVertical = nullptr;
    QToolButton* cmdInvert = nullptr;
    QToolButton* cmdClear = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;
    QLabel* lblCode = nullptr;
    QLabel* lblPointer = nullptr;

    // Event handlers.
    void Form_Load();
    void picEdit_Paint();
    void picEdit_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void picEdit_MouseMove(Qt::MouseButtons buttons, QPointF position);
    void cmdUpdate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void picEdit_MouseUp(Qt::MouseButtons button, QPointF position);
    void cmdUndo_Click();
    void cmdRedo_Click();
    void cmdShiftLeft_Click();
    void cmdShiftRight_Click();
    void cmdShiftUp_Click();
    void cmdShiftDown_Click();
    void cmdFlipHorizontal_Click();
    void cmdFlipVertical_Click();
    void cmdInvert_Click();
    void cmdClear_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateTools();
    QAction* ToolAction(const QString& text, const QList<QKeySequence>& shortcuts,
                        void (frmEdit::*handler)());
    void ConnectEvents();
    void LoadGlyph();
    void StoreWorkGlyph();

    // Strokes: from a press (or a first move with a button held) to the release, each
    // position joined to the one before by a line of cells.
    void StrokeTo(Qt::MouseButtons buttons, QPointF position);
    void PaintCell(int x, int y, std::int16_t value);
    void EndStroke();
    void FollowPointer(QPointF position);
    void ShowPointer(QPointF position);

    // Undo: the present state, a step from one state to another, and showing a state by
    // redrawing only the cells that differ (or all, when the size differs).
    EditState State() const;
    void PushStep(const QString& text, const EditState& before, const EditState& after);
    // A tool's change as one step, named as the tool's button.
    void ApplyTool(const QToolButton& button, Glyph (*tool)(const Glyph&));
    void ShowState(const EditState& state);
    void RedrawCell(int x, int y);
    // Redraws what differs from the glyph shown before: all of it when the size differs, as
    // the grid lines follow the size, otherwise the cells whose value changed.
    void RedrawSince(const Glyph& shown);
    void OpenNeighbour(int step);
    void ShowNavigation();

    // Gives picEdit the outer size for the glyph's metrics, one dimension at a time; a
    // dimension whose size cannot be computed keeps its present size.
    void SizeSurfaceToGlyph();
    void ShowMetrics();

    GlyphTable& table_;
    int currentEntry_;
    GlyphStore store_;

    std::optional<EditState> strokeBefore_;
    std::optional<QPoint> strokeLastCell_;
    Qt::MouseButtons strokeButtons_;
};

}  // namespace orvex
