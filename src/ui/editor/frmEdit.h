#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <map>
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
class MessageService;

// The glyph editor: edits private copies of glyphs of the table, enlarged eight times. One
// opening is one session: Previous/Next move between glyphs, each keeping its copy, and
// only OK stores the copies that changed, all at once; Cancel drops them all.
class frmEdit : public QDialog {
    Q_OBJECT

public:
    frmEdit(GlyphTable& table, int currentEntry, MessageService& messages,
            QWidget* parent = nullptr);
    ~frmEdit() override;

    // The working copy of the glyph on show; the table sees it only when OK stores it.
    Glyph WorkGlyph;

    // Where OK puts the glyphs of the session that differ from the table, by code. By
    // default they go straight into the table; the main window passes a store of its own so
    // that they become one step it can undo.
    using GlyphStore = std::function<void(const std::map<int, Glyph>& glyphs)>;
    void SetGlyphStore(GlyphStore store) { store_ = std::move(store); }

    // The code of the glyph being edited: the one opened, or the one Previous/Next went to.
    int EditedEntry() const { return currentEntry_; }

    // The steps of this opening on every glyph it visited: every stroke, Update and tool.
    // Undoing a step of another glyph goes back to that glyph first. Cancel drops them all.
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

    // Cancel, Esc and the close box all end here: when the session changed any glyph, the
    // user is asked before its work is dropped.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateTools();
    QAction* ToolAction(const QString& text, const QList<QKeySequence>& shortcuts,
                        void (frmEdit::*handler)());
    void ConnectEvents();
    void LoadGlyph();
    // Keeps the glyph on show with the other glyphs of the session, as it is now.
    void KeepWorkGlyph();
    // The glyphs of the session that differ from the table, by code.
    std::map<int, Glyph> ChangedGlyphs();
    void StoreSession();
    // True when the session changed nothing, or the user chose to discard its changes.
    bool MayDiscardSession();
    // Tells the user when the glyph has a value the font file cannot hold, so that it is
    // mended here rather than found at Save.
    void WarnIfUnsaveable();

    // Strokes: from a press (or a first move with a button held) to the release, each
    // position joined to the one before by a line of cells.
    void StrokeTo(Qt::MouseButtons buttons, QPointF position);
    void PaintCell(int x, int y, std::int16_t value);
    void EndStroke();
    void FollowPointer(QPointF position);
    void ShowPointer(QPointF position);

    // Undo: the present state, a step from one state to another, and showing a state by
    // redrawing only the cells that differ (or all, when the size or the glyph differs).
    EditState State() const;
    void PushStep(const QString& text, const EditState& before, const EditState& after);
    // A tool's change as one step, named as the tool's button.
    void ApplyTool(const QToolButton& button, Glyph (*tool)(const Glyph&));
    void ShowState(const EditState& state);
    // Shows WorkGlyph afresh, as another glyph: its boxes, its code and its whole grid on a
    // surface of the given size.
    void ShowWholeGlyph(QSize surface);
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
    MessageService& messages_;
    GlyphStore store_;
    // The glyphs visited in this session, each as it was last left; the one on show is in
    // WorkGlyph and the surface.
    std::map<int, EditState> visited_;

    std::optional<EditState> strokeBefore_;
    std::optional<QPoint> strokeLastCell_;
    Qt::MouseButtons strokeButtons_;
};

}  // namespace orvex
