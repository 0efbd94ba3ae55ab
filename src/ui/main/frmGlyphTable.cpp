/*
 * Shows a font's glyphs in a scrolling grid and lets the user choose codes with the mouse and the
 * keyboard. Events on picTable arrive through eventFilter, are turned into codes and change the
 * selection; ShowSelectionChange then compares the look before and after and redraws the cells
 * that differ. Other cells are drawn as they come into view, and undrawn_ holds the codes still to
 * do. A change to the font redraws the grid at once, or marks it stale while the window is hidden.
 * EntryChosen and EditRequested report the code the user went to or wants to edit.
 */
#include "ui/main/frmGlyphTable.h"

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "ui/common/CodeText.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"

namespace orvex {

namespace {

constexpr int kLastCode = GlyphTable::kGlyphCount - 1;

// The labels are a little smaller than the window's text, so that small glyphs keep narrow
// cells.
QFont SmallerFont(QFont font) {
    // A font set in pixels reports a point size of -1 and has to be scaled by its pixel size: 13
    // pixels become 13 * 85 / 100 = 11, and never less than 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * 85 / 100));
    return font;
}

}  // namespace

frmGlyphTable::frmGlyphTable(FontDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      labels_(SmallerFont(font())),
      script_(ScriptWithCharSet(kWesternCharSet)) {
    setObjectName(QStringLiteral("frmGlyphTable"));
    setWindowTitle(tr("Glyph Table"));
    CreateControls();
    // Connected before RepaintTable, whose change of size is drawn through the surface's Paint
    // signal.
    ConnectEvents();
    RepaintTable();
    ShowChosenCount();
    // Large enough for the whole grid where the screen allows it; the grid scrolls otherwise.
    const QSize whole = picTable->size() + QSize(2 * picTableArea->frameWidth() + 24, 72);
    // Four fifths of the free screen is the limit, width and height apart: 1920 by 1040 allows
    // 1536 by 832.
    const QSize room = screen()->availableSize() * 4 / 5;
    resize(whole.boundedTo(room));
}

frmGlyphTable::~frmGlyphTable() {
    // The base class would drop the connection only after this class's members are gone, so a font
    // change in between could reach a half-destroyed window.
    disconnect(&document_, nullptr, this, nullptr);
}

void frmGlyphTable::CreateControls() {
    optScale1 = Named(new QRadioButton(tr("&1:1"), this), "optScale1");
    optScale2 = Named(new QRadioButton(tr("&2:1"), this), "optScale2");
    optScale1->setChecked(true);
    auto* scales = new QHBoxLayout;
    scales->addWidget(optScale1);
    scales->addWidget(optScale2);
    scales->addStretch();

    // Made without a parent, because setWidget hands it to the scroll area, which then owns it.
    picTable = Named(new DrawingSurface(nullptr), "picTable");
    picTable->SetBackColor(Qt::white);
    picTable->setFocusPolicy(Qt::StrongFocus);
    picTable->installEventFilter(this);
    picTableArea = Named(new QScrollArea(this), "picTableArea");
    picTableArea->setWidget(picTable);
    picTableArea->setFocusPolicy(Qt::NoFocus);

    lblChosen = Named(new QLabel(this), "lblChosen");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scales);
    layout->addWidget(picTableArea, 1);
    layout->addWidget(lblChosen);

    mnuContext = Named(new QMenu(this), "mnuContext");
    // A and C are Align to Baseline's and Copy Glyph's in this menu.
    mnuContextSelectAll = Named(mnuContext->addAction(tr("Selec&t All")), "mnuContextSelectAll");
    mnuContextSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The shortcut works anywhere in the window, not only while the menu is open.
    addAction(mnuContextSelectAll);
    picTable->setFocus();
}

void frmGlyphTable::ConnectEvents() {
    connect(picTable, &DrawingSurface::Paint, this, &frmGlyphTable::picTable_Paint);
    connect(optScale1, &QRadioButton::clicked, this, &frmGlyphTable::optScale_Click);
    connect(optScale2, &QRadioButton::clicked, this, &frmGlyphTable::optScale_Click);
    connect(mnuContextSelectAll, &QAction::triggered, this,
            &frmGlyphTable::mnuContextSelectAll_Click);
    connect(&document_, &FontDocument::FontChanged, this, &frmGlyphTable::document_FontChanged);
    // Scrolling, or a larger window, brings cells into view that may not be drawn yet.
    for (QScrollBar* bar : {picTableArea->horizontalScrollBar(), picTableArea->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &frmGlyphTable::DrawShownCells);
    picTableArea->viewport()->installEventFilter(this);
}

GlyphTableLook frmGlyphTable::Look() const {
    return GlyphTableLook{selection_.Codes(), selection_.Current()};
}

void frmGlyphTable::RepaintTable() {
    stale_ = false;
    layout_ = GlyphTableLayout(document_.Table(), optScale2->isChecked() ? 2 : 1, labels_.Size());
    const int border = 2 * picTable->Border();
    const QSize outer = layout_.Size() + QSize(border, border);
    // A new size makes the canvas anew, and the surface asks for it to be drawn.
    if (picTable->size() != outer)
        picTable->SetOuterSize(outer.width(), outer.height());
    else
        picTable_Paint();
}

void frmGlyphTable::picTable_Paint() {
    PaintGlyphTableLines(picTable->Canvas(), picTable->CanvasOrigin(), layout_);
    // The canvas now holds lines alone, so all cells count as missing, and only those in view are
    // drawn right away.
    undrawn_ = CodeSet::All();
    DrawShownCells();
    picTable->update();
}

void frmGlyphTable::DrawShownCells() {
    const int border = picTable->Border();
    // visibleRegion is in the widget's coordinates, border included; the shift brings it to the
    // grid's, which Cell uses. With a border of 2, widget pixel (2, 2) is grid pixel (0, 0).
    const QRect shown = picTable->visibleRegion().boundingRect().translated(-border, -border) &
                        picTable->CanvasRect();
    CodeSet codes;
    for (unsigned char code : undrawn_.Codes())
        if (layout_.Cell(code).intersects(shown)) codes.Add(code);
    if (codes.IsEmpty()) return;
    PaintGlyphTableCells(picTable->Canvas(), picTable->CanvasOrigin(), document_.Table(), layout_,
                         Look(), labels_, codes);
    // Takes the codes just drawn off the list; those out of view stay on it until scrolling or
    // resizing calls again.
    undrawn_ = undrawn_ & codes.Others();
    picTable->UpdateCanvasArea(shown);
}

void frmGlyphTable::document_FontChanged() {
    if (!isVisible()) {
        // Nothing is drawn while hidden; showEvent does it once, however many changes came before.
        stale_ = true;
        return;
    }
    RepaintTable();
}

void frmGlyphTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) RepaintTable();
    ShowCurrent();
    // ShowCurrent draws through the scroll bars only if it scrolls, so the cells in view need this
    // call as well.
    DrawShownCells();
}

void frmGlyphTable::optScale_Click() {
    RepaintTable();
    ShowCurrent();
}

void frmGlyphTable::ShowSelectionChange(const GlyphTableLook& before) {
    const GlyphTableLook after = Look();
    // Codes in just one of the two sets changed their look: going from 65 to 67 chosen to 66 to 68
    // gives 65 and 68.
    CodeSet changed = before.chosen ^ after.chosen;
    // The current code can move while the chosen set stays, as after Follow, so both its old and
    // its new cell are added.
    if (before.current != after.current) {
        changed.Add(static_cast<unsigned char>(before.current));
        changed.Add(static_cast<unsigned char>(after.current));
    }
    ShowChosenCount();
    if (changed.IsEmpty()) return;
    PaintGlyphTableCells(picTable->Canvas(), picTable->CanvasOrigin(), document_.Table(), layout_,
                         after, labels_, changed);
    undrawn_ = undrawn_ & changed.Others();
    for (unsigned char code : changed.Codes()) picTable->UpdateCanvasArea(layout_.Cell(code));
    ShowCurrent();
}

void frmGlyphTable::ShowCurrent() {
    const QRect cell =
        layout_.Cell(selection_.Current()).translated(picTable->Border(), picTable->Border());
    // The margins are half the cell plus one pixel around its middle, so the whole cell comes into
    // view and not just its centre.
    picTableArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 1,
                                cell.height() / 2 + 1);
}

void frmGlyphTable::ShowChosenCount() {
    const QString current = CodeWithCharacter(selection_.Current(), script_);
    const int count = selection_.Codes().Count();
    lblChosen->setText(count <= 1 ? current : tr("%1; %2 glyphs chosen").arg(current).arg(count));
}

// Sends no EntryChosen, unlike the mouse and the keyboard, so a move that came from the main
// window isn't reported back to it.
void frmGlyphTable::FollowEntry(int code) {
    const GlyphTableLook before = Look();
    selection_.Follow(code);
    ShowSelectionChange(before);
}

void frmGlyphTable::ChooseCodes(const CodeSet& codes) {
    const GlyphTableLook before = Look();
    selection_.Choose(codes);
    ShowSelectionChange(before);
}

void frmGlyphTable::SetSampleScript(const Script& script) {
    script_ = script;
    ShowChosenCount();
}

void frmGlyphTable::mnuContextSelectAll_Click() {
    const GlyphTableLook before = Look();
    selection_.ChooseAll();
    ShowSelectionChange(before);
}

std::optional<int> frmGlyphTable::CodeUnder(const QPointF& position) const {
    const QPoint border(picTable->Border(), picTable->Border());
    return layout_.CodeAt(position.toPoint() - border);
}

bool frmGlyphTable::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the viewport handles its resize, so the drawing waits for the event
    // loop and finds the new visible area.
    if (watched == picTableArea->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &frmGlyphTable::DrawShownCells);
    if (watched != picTable) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return picTable_MousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return picTable_MouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            if (const std::optional<int> code = CodeUnder(mouse->position()))
                Q_EMIT EditRequested(*code);
            return true;
        }
        case QEvent::KeyPress:
            return picTable_KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            if (const std::optional<int> code = CodeUnder(help->pos()))
                QToolTip::showText(
                    help->globalPos(), CodeWithCharacter(*code, script_), picTable,
                    layout_.Cell(*code).translated(picTable->Border(), picTable->Border()));
            else
                QToolTip::hideText();
            return true;
        }
        case QEvent::ContextMenu:
            mnuContext->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
    }
}

bool frmGlyphTable::picTable_MousePress(QMouseEvent* event) {
    const std::optional<int> code = CodeUnder(event->position());
    if (!code) return true;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (event->button() == Qt::LeftButton) {
        const GlyphTableLook before = Look();
        selection_.Press(*code, shift, control);
        ShowSelectionChange(before);
        Q_EMIT EntryChosen(*code);
    } else if (event->button() == Qt::RightButton && !selection_.Codes().Contains(*code)) {
        // The context menu works on the glyph under the pointer unless it is among those
        // chosen.
        const GlyphTableLook before = Look();
        // Pressed without modifiers even if keys are held, so this code alone is chosen and
        // becomes the anchor.
        selection_.Press(*code, false, false);
        ShowSelectionChange(before);
        Q_EMIT EntryChosen(*code);
    }
    return true;
}

bool frmGlyphTable::picTable_MouseMove(QMouseEvent* event) {
    // Needs the left button alone: with a second one held too, the drag stands still.
    if (event->buttons() != Qt::LeftButton) return true;
    // Past the grid's edges a drag reaches the nearest cell, and the grid scrolls after it.
    const QSize grid = layout_.Size();
    const QPoint border(picTable->Border(), picTable->Border());
    const QPoint inside = event->position().toPoint() - border;
    // An x of -20 becomes 0 and one past the width becomes the last pixel, so the point handed to
    // CodeAt lies in the grid.
    const QPoint held(std::clamp(inside.x(), 0, grid.width() - 1),
                      std::clamp(inside.y(), 0, grid.height() - 1));
    const std::optional<int> code = layout_.CodeAt(held);
    // Movement within one cell changes nothing. Without this test a Ctrl click that took a code
    // away would put it back at the slightest movement, because DragTo adds the anchor's code
    // again.
    if (!code || *code == selection_.Current()) return true;
    const GlyphTableLook before = Look();
    selection_.DragTo(*code);
    ShowSelectionChange(before);
    Q_EMIT EntryChosen(*code);
    return true;
}

bool frmGlyphTable::picTable_KeyPress(QKeyEvent* event) {
    // The arrows on the number pad carry KeypadModifier, which would otherwise fail the test
    // below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    const int current = selection_.Current();
    int code = current;
    switch (event->key()) {
        case Qt::Key_Left:
            code = current - 1;
            break;
        case Qt::Key_Right:
            code = current + 1;
            break;
        case Qt::Key_Up:
            // From code 5 this gives -11, which the range test below turns back into 5; MoveTo's
            // own clamp would take it to 0 instead.
            code = current - GlyphTableLayout::kColumns;
            break;
        case Qt::Key_Down:
            code = current + GlyphTableLayout::kColumns;
            break;
        case Qt::Key_Home:
            code = 0;
            break;
        case Qt::Key_End:
            code = kLastCode;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers != Qt::NoModifier) return false;
            Q_EMIT EditRequested(current);
            return true;
        default:
            return false;
    }
    // A step past the first or the last code stays where it is.
    if (code < 0 || code > kLastCode) code = current;
    const GlyphTableLook before = Look();
    // Called even when the code stays, since without Shift it still narrows the choice to the
    // current code.
    selection_.MoveTo(code, modifiers == Qt::ShiftModifier);
    ShowSelectionChange(before);
    if (selection_.Current() != current) Q_EMIT EntryChosen(selection_.Current());
    return true;
}

}  // namespace orvex
