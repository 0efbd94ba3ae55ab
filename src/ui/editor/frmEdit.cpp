#include "ui/editor/frmEdit.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUndoStack>
#include <QWheelEvent>

#include "charset/Scripts.h"
#include "font/FontFile.h"
#include "ops/InkRows.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FitText.h"
#include "ui/common/Platform.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/EditGuides.h"
#include "ui/editor/LenientNumber.h"

namespace orvex {

namespace {

QLineEdit* MetricBox(QWidget* parent, const char* name, int left) {
    return Placed(new QLineEdit(QStringLiteral("0"), parent), name, QRect(left, 376, 41, 19));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

// Takes a box's text as the new value of field; a number that does not fit 16 bits leaves
// the field as it was.
void TakeMetric(const QLineEdit& box, std::int16_t& field) {
    if (auto value = RoundToInt16(ReadLenientNumber(box.text().toStdString()))) field = *value;
}

// The edge length of a surface that has no grid yet: the grid lines of zero cells.
constexpr int kEmptySurfaceExtent = 3;

constexpr int kUndoLimit = 500;

}  // namespace

frmEdit::frmEdit(GlyphTable& table, int currentEntry, MessageService& messages, QWidget* parent)
    : QDialog(parent),
      table_(table),
      currentEntry_(currentEntry),
      messages_(messages),
      // The table cannot change while the dialog is open, and the glyphs of one session do
      // not move the rows most capitals stand on.
      baseline_(InkBaseline(table)),
      script_(&ScriptWithCharSet(kWesternCharSet)) {
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(tr("Orvex Font Editor"));
    // A fixed dialog frame with a close box and neither minimise nor maximise button.
    setWindowFlags(kFixedDialogFrame);
    setFixedSize(522, 409);
    undoStack = new QUndoStack(this);
    // Each step keeps the glyph before and after it; a glyph of the font file's largest
    // size takes 8 KB, so the oldest steps go once there are many.
    undoStack->setUndoLimit(kUndoLimit);
    CreateControls();
    CreateTools();
    CreateSidePanel();
    ConnectEvents();
    ConnectSidePanel();
    Form_Load();
}

frmEdit::~frmEdit() {
    // The history is deleted with the dialog's children, after the dialog is gone; its
    // clearing must not call back into it.
    disconnect(undoStack, nullptr, this, nullptr);
}

void frmEdit::CreateControls() {
    // The surface stands at (32, 16); a glyph too large for the space above the controls
    // scrolls within it, so every cell stays reachable.
    picEditArea = Named(new QScrollArea(this), "picEditArea");
    picEditArea->setGeometry(32, 16, 522 - 32 - 16, 352 - 16 - 8);
    picEditArea->setFrameShape(QFrame::NoFrame);
    picEditArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picEditArea->setWidgetResizable(false);
    picEditArea->setBackgroundRole(QPalette::Window);

    picEdit = Named(new DrawingSurface(nullptr, 1), "picEdit");
    picEdit->SetBackColor(palette().color(QPalette::Base));
    picEdit->SetOuterSize(kEmptySurfaceExtent, kEmptySurfaceExtent);
    picEdit->setCursor(Qt::CrossCursor);
    // Moves without a button feed the readout of the cell under the pointer.
    picEdit->setMouseTracking(true);
    // Drawing takes the keyboard from the boxes, so that Ctrl+Z then undoes the stroke
    // rather than the typing.
    picEdit->setFocusPolicy(Qt::ClickFocus);
    picEdit->installEventFilter(this);
    picEditArea->setWidget(picEdit);

    Label1 = Named(new QLabel(tr(" Height         Width             X                Y"), this),
                   "Label1");
    Label1->setGeometry(232, 352, 209, 17);
    FitCaption(*Label1);

    txtHeight = MetricBox(this, "txtHeight", 232);
    txtWidth = MetricBox(this, "txtWidth", 288);
    txtX = MetricBox(this, "txtX", 344);
    txtY = MetricBox(this, "txtY", 400);

    cmdUpdate = Button(this, "cmdUpdate", tr("&Update"), QRect(456, 376, 49, 17));
    cmdOK = Button(this, "cmdOK", tr("&OK"), QRect(24, 360, 81, 33));
    cmdOK->setDefault(true);
    cmdCancel = Button(this, "cmdCancel", tr("&Cancel"), QRect(128, 360, 81, 33));
}

void frmEdit::ConnectEvents() {
    connect(undoStack, &QUndoStack::indexChanged, this, &frmEdit::WorkChanged);
    connect(picEdit, &DrawingSurface::Paint, this, &frmEdit::picEdit_Paint);
    connect(picEdit, &DrawingSurface::MouseDown, this, &frmEdit::picEdit_MouseDown);
    connect(picEdit, &DrawingSurface::MouseMove, this, &frmEdit::picEdit_MouseMove);
    connect(picEdit, &DrawingSurface::MouseUp, this, &frmEdit::picEdit_MouseUp);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEdit::cmdUpdate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEdit::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEdit::cmdCancel_Click);
}

void frmEdit::Form_Load() {
    LoadGlyph();
}

void frmEdit::LoadGlyph() {
    WorkGlyph = table_[currentEntry_];
    selection_ = {};
    SizeSurfaceToGlyph();
    ShowMetrics();
    ShowNavigation();
    RefreshReference();
    picEdit_Paint();
}

void frmEdit::KeepWorkGlyph() {
    visited_.insert_or_assign(currentEntry_, State());
}

void frmEdit::SizeSurfaceToGlyph() {
    surfaceCells_ = SurfaceCellsFor(WorkGlyph);
    ApplySurfaceSize();
}

QSize frmEdit::SurfaceCellsFor(const Glyph& glyph) const {
    QSize cells = surfaceCells_;
    if (EditSurfaceExtent(glyph.Height)) cells.setHeight(glyph.Height);
    if (EditSurfaceExtent(glyph.Width)) cells.setWidth(glyph.Width);
    return cells;
}

void frmEdit::ShowMetrics() {
    txtHeight->setText(QString::number(WorkGlyph.Height));
    txtWidth->setText(QString::number(WorkGlyph.Width));
    txtX->setText(QString::number(WorkGlyph.ScreenX));
    txtY->setText(QString::number(WorkGlyph.ScreenY));
}

void frmEdit::picEdit_Paint() {
    PaintEditGrid(picEdit->Canvas(), WorkGlyph, Look());
    picEdit->update();
    picLive_Paint();
}

void frmEdit::picEdit_MouseDown(Qt::MouseButtons buttons, QPointF position) {
    EndStroke();
    ShowPointer(position);
    if (Selecting())
        SelectionPress(buttons, position);
    else
        StrokeTo(buttons, position);
}

void frmEdit::picEdit_MouseMove(Qt::MouseButtons buttons, QPointF position) {
    ShowPointer(position);
    if (buttons != Qt::NoButton) FollowPointer(position);
    if (Selecting())
        SelectionDrag(buttons, position);
    else
        StrokeTo(buttons, position);
}

void frmEdit::picEdit_MouseUp(Qt::MouseButtons, QPointF) {
    EndStroke();
    EndSelectionDrag();
}

void frmEdit::StrokeTo(Qt::MouseButtons buttons, QPointF position) {
    std::int16_t value;
    if (buttons == Qt::LeftButton)
        value = PixelGrid::kInk;
    else if (buttons == Qt::RightButton)
        value = PixelGrid::kTransparent;
    else
        return;
    const QPoint cell = CellAt(position);
    if (!strokeBefore_) strokeBefore_ = State();
    // Mouse moves arrive far apart when the pointer is quick: join them, so the stroke is
    // whole whatever its speed. The first position of a stroke is a single cell.
    if (strokeLastCell_ && strokeButtons_ == buttons)
        ForEachCellOnLine(strokeLastCell_->x(), strokeLastCell_->y(), cell.x(), cell.y(),
                          WorkGlyph.Pixels.Columns(), WorkGlyph.Pixels.Rows(),
                          [&](int x, int y) { PaintCell(x, y, value); });
    else
        PaintCell(cell.x(), cell.y(), value);
    strokeLastCell_ = cell;
    strokeButtons_ = buttons;
}

void frmEdit::PaintCell(int x, int y, std::int16_t value) {
    const std::int16_t before = WorkGlyph.Pixels.Cell(x, y);
    if (!WorkGlyph.Pixels.Set(x, y, value)) return;
    // Dragging over cells that already hold the value costs nothing.
    if (WorkGlyph.Pixels.Cell(x, y) == before) return;
    RedrawCell(x, y);
    Q_EMIT WorkChanged();
}

void frmEdit::EndStroke() {
    if (strokeBefore_) PushStep(tr("Stroke"), *strokeBefore_, State());
    strokeBefore_.reset();
    strokeLastCell_.reset();
}

void frmEdit::FollowPointer(QPointF position) {
    if (!std::isfinite(position.x()) || !std::isfinite(position.y())) return;
    // A drag past the visible part scrolls the grid after the pointer, so that no cell
    // changes out of sight. Positions far outside only need to reach the surface's edge.
    const QPoint onSurface =
        QPoint(int(std::clamp(position.x(), -1.0, double(picEdit->width()))),
               int(std::clamp(position.y(), -1.0, double(picEdit->height())))) +
        QPoint(picEdit->Border(), picEdit->Border());
    picEditArea->ensureVisible(onSurface.x(), onSurface.y(), zoom_, zoom_);
}

void frmEdit::ShowPointer(QPointF position) {
    const QPoint cell = CellAt(position);
    const bool onGrid = position.x() >= 0 && position.y() >= 0 && cell.x() < WorkGlyph.Width &&
                        cell.y() < WorkGlyph.Height;
    if (!onGrid)
        lblPointer->clear();
    else if (chkGuides->isChecked())
        lblPointer->setText(tr("x %1, y %2, line row %3")
                                .arg(cell.x())
                                .arg(cell.y())
                                .arg(LineRowOf(WorkGlyph, cell.y())));
    else
        lblPointer->setText(tr("x %1, y %2").arg(cell.x()).arg(cell.y()));
}

bool frmEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picEdit && event->type() == QEvent::Leave) lblPointer->clear();
    const bool onGrid = watched == picEdit || watched == picEditArea->viewport();
    if (onGrid && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            picEdit_Wheel(wheel);
            return true;
        }
    }
    // With a selection, the arrows move it; without one they scroll the grid.
    if (watched == picEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && SelectionKey(key->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEdit::cmdUpdate_Click() {
    EndStroke();
    DropSelection();
    const EditState before = State();
    TakeMetric(*txtHeight, WorkGlyph.Height);
    TakeMetric(*txtWidth, WorkGlyph.Width);
    TakeMetric(*txtX, WorkGlyph.ScreenX);
    TakeMetric(*txtY, WorkGlyph.ScreenY);
    SizeSurfaceToGlyph();
    ShowMetrics();
    // Without a column or a row no grid can be made: the old one stays, under the new size.
    if (WorkGlyph.Width >= 1 && WorkGlyph.Height >= 1)
        WorkGlyph.Pixels = ResizedGrid(WorkGlyph.Pixels, WorkGlyph.Width, WorkGlyph.Height);
    RedrawSince(before.glyph, before.selection.cells);
    PushStep(tr("Update"), before, State());
    // The keys go back to the grid, where Ctrl+Z undoes this Update rather than the typing.
    picEdit->setFocus(Qt::OtherFocusReason);
    WarnIfUnsaveable();
}

void frmEdit::WarnIfUnsaveable() {
    const Status fits = CheckGlyphFits(WorkGlyph, currentEntry_);
    if (fits) return;
    // The values stay taken, as the boxes may hold them on the way to others; the message
    // says what Save and Export will refuse.
    QString text = QString::fromStdString(fits.error());
    text[0] = text[0].toUpper();
    messages_.Show(this, MessageRequest{windowTitle(),
                                        tr("%1.\n\nSave and Export refuse the font until the "
                                           "glyph fits.")
                                            .arg(text),
                                        QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
}

void frmEdit::cmdOK_Click() {
    EndStroke();
    StoreSession();
    accept();
}

std::map<int, Glyph> frmEdit::ChangedGlyphs() const {
    std::map<int, Glyph> changed;
    for (const auto& [code, state] : visited_)
        if (code != currentEntry_ && !(state.glyph == table_[code]))
            changed.emplace(code, state.glyph);
    if (!(WorkGlyph == table_[currentEntry_])) changed.emplace(currentEntry_, WorkGlyph);
    return changed;
}

void frmEdit::StoreSession() {
    KeepWorkGlyph();
    const std::map<int, Glyph> changed = ChangedGlyphs();
    if (changed.empty()) return;
    if (store_) {
        store_(changed);
        return;
    }
    for (const auto& [code, glyph] : changed) table_[code] = glyph;
}

void frmEdit::cmdCancel_Click() {
    reject();
}

void frmEdit::reject() {
    EndStroke();
    if (MayDiscardSession()) QDialog::reject();
}

bool frmEdit::MayDiscardSession() {
    const std::size_t changed = ChangedGlyphs().size();
    if (changed == 0) return true;
    // One opening may span many glyphs, and nothing brings its work back once dropped.
    const QString text = changed == 1 ? tr("Discard the changes to 1 glyph?")
                                      : tr("Discard the changes to %1 glyphs?").arg(changed);
    const auto answer =
        messages_.Show(this, MessageRequest{windowTitle(),
                                            text,
                                            QMessageBox::Warning,
                                            QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Cancel,
                                            {{QMessageBox::Discard, tr("&Discard")},
                                             {QMessageBox::Cancel, tr("&Keep Editing")}}});
    return answer == QMessageBox::Discard;
}

}  // namespace orvex
