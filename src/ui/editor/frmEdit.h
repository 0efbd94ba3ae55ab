#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <map>
#include <optional>

#include "font/Glyph.h"
#include "font/GlyphTable.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/EditSelection.h"
#include "ui/editor/GlyphEditCommand.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QUndoStack;
class QWheelEvent;

namespace orvex {

class DrawingSurface;
class FontDialogService;
class MessageService;
struct Script;

// The glyph editor: edits private copies of glyphs of the table, enlarged eight times (or
// at another zoom, from 2 to 32). One opening is one session: Previous/Next move between
// glyphs, each keeping its copy, and only OK stores the copies that changed, all at once;
// Cancel drops them all.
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

    // Where a reference from an installed font asks for the font; without one, only codes of
    // this font can be the reference.
    void SetFontDialog(FontDialogService& fonts);
    // The script whose character for the code being edited an installed font draws as the
    // reference (and whose characters the reference box takes); Western until set.
    void SetSampleScript(const Script& script);

    // The zoom in force, in pixels a cell: the one chosen, or less when the surface would be
    // too large for it.
    int Zoom() const { return zoom_; }
    // The selected cells of the glyph on show; empty when none.
    QRect SelectedCells() const { return selection_.cells; }
    // The reference glyph in force, if any.
    const std::optional<Glyph>& ReferenceGlyph() const { return reference_; }

    // The session's work so far, handed over without closing: every glyph it changed that
    // differs from the table, by code, each as it stands now (the one on show with a stroke
    // in progress too).
    std::map<int, Glyph> ChangedGlyphs() const;

    // The steps of this opening on every glyph it visited: every stroke, Update, tool and edit
    // of the selection.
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

    // The side panel, right of the grid: the selection's tools; the zoom and the guides; the
    // live view of the glyph at 1:1 and 2:1; the reference glyph, its source and its view.
    QToolButton* cmdSelect = nullptr;
    QToolButton* cmdCopy = nullptr;
    QToolButton* cmdCut = nullptr;
    QToolButton* cmdPaste = nullptr;
    QLabel* lblZoom = nullptr;
    QSpinBox* spnZoom = nullptr;
    QCheckBox* chkGuides = nullptr;
    DrawingSurface* picLive = nullptr;
    QLabel* lblReference = nullptr;
    QComboBox* cboReference = nullptr;
    QLineEdit* txtReference = nullptr;
    QPushButton* cmdReferenceFont = nullptr;
    QCheckBox* chkReferenceUnder = nullptr;
    DrawingSurface* picReference = nullptr;
    // Over the reference's view: why it shows nothing, when a source is chosen.
    QLabel* lblReferenceNote = nullptr;

    // The sources cboReference offers, in its order.
    enum ReferenceSource { NoReference, ReferenceCode, ReferenceFont };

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
    void cmdSelect_Click();
    void cmdCopy_Click();
    void cmdCut_Click();
    void cmdPaste_Click();
    void SelectAll_Click();
    void SelectNone_Click();
    void spnZoom_Change(int zoom);
    void ZoomIn_Click();
    void ZoomOut_Click();
    void ZoomReset_Click();
    void picEdit_Wheel(QWheelEvent* event);
    void chkGuides_Click();
    void picLive_Paint();
    void cboReference_Change(int index);
    void txtReference_Change();
    void cmdReferenceFont_Click();
    void chkReferenceUnder_Click();
    void picReference_Paint();

    // Cancel, Esc and the close box all end here: when the session changed any glyph, the
    // user is asked before its work is dropped.
    void reject() override;

Q_SIGNALS:
    // The session's work changed: a cell of a stroke, a step, an undo or a redo.
    void WorkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateTools();
    QAction* ToolAction(const QString& text, const QList<QKeySequence>& shortcuts,
                        void (frmEdit::*handler)());
    // A button of the tool strip or the side panel for an action, showing `symbol`.
    QToolButton* ToolButton(const char* name, const char* symbol, QAction* action, QRect place);
    void CreateSidePanel();
    void CreateSelectionTools();
    void ConnectSidePanel();
    void ConnectEvents();
    void LoadGlyph();
    // Keeps the glyph on show with the other glyphs of the session, as it is now.
    void KeepWorkGlyph();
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
    // surface sized for the given cells.
    void ShowWholeGlyph(QSize surfaceCells);
    void RedrawCell(int x, int y);
    // Redraws what differs from the glyph and the selection shown before: all of it when the
    // size differs, or the placement while guides or a reference show, otherwise the cells
    // whose value changed and the selection's outlines.
    void RedrawSince(const Glyph& shown, const QRect& shownSelection);
    void OpenNeighbour(int step);
    void ShowNavigation();

    // Gives picEdit the outer size for the glyph's metrics, one dimension at a time; a
    // dimension whose size cannot be computed keeps its present size.
    void SizeSurfaceToGlyph();
    // The cells the surface is sized for with the glyph's metrics, from the present ones.
    QSize SurfaceCellsFor(const Glyph& glyph) const;
    // Sizes picEdit for surfaceCells_ at the chosen zoom, or the largest below it that fits;
    // false when its size stayed as it was (and so it was not painted).
    bool ApplySurfaceSize();
    void ShowMetrics();

    // The view: the zoom about a point of the canvas kept under a point of the scroll area's
    // viewport, what the canvas shows besides the glyph, and the cell under a position.
    void ZoomAbout(int asked, QPointF canvasPoint, QPoint viewportPoint);
    void ZoomAboutCentre(int asked);
    EditGridLook Look() const;
    QPoint CellAt(QPointF position) const;
    // The reference for the source chosen and the glyph on show, shown in its view.
    void RefreshReference();
    QString ReferenceNote() const;
    const Glyph& SessionGlyph(int code) const;
    // Asks for the installed font of the reference; false when none was chosen.
    bool ChooseReferenceFont();
    void ShowReferenceSource(int source);

    // The selection: pressing and dragging in the select tool, moving with the arrows, and
    // the selection shown or dropped (leaving the glyph as it shows).
    bool Selecting() const;
    void SelectionPress(Qt::MouseButtons buttons, QPointF position);
    void SelectionDrag(Qt::MouseButtons buttons, QPointF position);
    void EndSelectionDrag();
    bool SelectionKey(int key);
    void ShowSelection(const QRect& cells);
    void DropSelection();
    // The selection (or the whole glyph without one) as a glyph of its own, placed on the
    // line where it stands in the glyph on show.
    Glyph SelectionAsGlyph() const;
    QPoint FirstVisibleCell() const;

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

    int askedZoom_ = kDefaultEditZoom;
    int zoom_ = kDefaultEditZoom;
    // The columns and rows picEdit is sized for: the last the glyph's metrics gave that the
    // surface could take.
    QSize surfaceCells_{0, 0};
    int wheelTurn_ = 0;  // wheel angle not yet turned into a zoom step
    // The row below the capitals of the font, for the baseline guide.
    std::optional<int> baseline_;

    EditSelection selection_;
    // A drag of the select tool: where it started, the state then, and whether it moves the
    // selection (or draws a new one).
    std::optional<QPoint> dragFrom_;
    std::optional<EditState> dragBefore_;
    bool dragMoves_ = false;

    FontDialogService* fonts_ = nullptr;
    const Script* script_;
    std::optional<QFont> referenceFont_;
    std::optional<Glyph> reference_;
    int referenceSource_ = NoReference;
};

}  // namespace orvex
