#include "ui/main/frmPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/main/DrawGlyph.h"

namespace orvex {

namespace {

constexpr int kCodesPerRow = 3;
// Up to 31 codes are drawn from the first one of the row on; the ones below the surface's
// bottom edge are cut off.
constexpr int kCodesPerPicture = 31;
constexpr int kRowHeight = 50;
constexpr int kFirstLabelX = 30;
constexpr int kFirstTop = 50;
constexpr int kLabelToGlyph = 30;
constexpr int kGlyphToNextLabel = 50;
constexpr int kLastGlyphX = 220;

}  // namespace

frmPreview::frmPreview(const GlyphTable& table, QWidget* parent) : QDialog(parent), table_(table) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowFlags(kFixedDialogFrame);
    setFixedSize(361, 481);
    CreateControls();
    ConnectEvents();
    Form_Load();
}

void frmPreview::CreateControls() {
    picPreview = new DrawingSurface(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->SetBackColor(palette().color(QPalette::Base));
    picPreview->Place(16, 24, 305, 393);
    picPreview->installEventFilter(this);

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setGeometry(336, 24, 17, 393);
    VScroll->setRange(0, kLastRow);
    VScroll->setSingleStep(1);
    VScroll->setPageStep(3);
    VScroll->setFocusPolicy(Qt::StrongFocus);

    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(128, 440, 81, 33);
    // Only Esc, Close and the close box end the preview: a dialog would make its only button
    // the default one and let Enter press it.
    cmdClose->setAutoDefault(false);
    cmdClose->setDefault(false);
}

void frmPreview::ConnectEvents() {
    connect(picPreview, &DrawingSurface::Paint, this, &frmPreview::picPreview_Paint);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmPreview::VScroll_Change);
    connect(VScroll, &QScrollBar::sliderMoved, this, &frmPreview::VScroll_Scroll);
    connect(cmdClose, &QPushButton::clicked, this, &frmPreview::cmdClose_Click);
}

void frmPreview::Form_Load() {
    setWindowTitle(tr("Font Preview"));
    VScroll->setValue(0);
    VScroll->setFocus();
    RepaintPreview(VScroll->sliderPosition());
}

void frmPreview::RepaintPreview(int row) {
    paintedRow_ = row;
    picPreview->Clear();
    const int first = kCodesPerRow * row;
    const int last = std::min(first + kCodesPerPicture - 1, GlyphTable::kGlyphCount - 1);
    int x = kFirstLabelX;
    int y = kFirstTop;
    for (int code = first; code <= last; ++code) {
        picPreview->SetForeColor(Qt::red);
        picPreview->SetTextPosition(QPointF(x, y));
        picPreview->PrintNumber(code);
        x += kLabelToGlyph;
        picPreview->SetForeColor(Qt::black);
        DrawGlyph(*picPreview, x, y, table_[code]);
        if (x == kLastGlyphX) {
            x = kFirstLabelX;
            y += kRowHeight;
        } else {
            x += kGlyphToNextLabel;
        }
    }
}

void frmPreview::RepaintIfMoved(int row) {
    if (row != paintedRow_) RepaintPreview(row);
}

void frmPreview::picPreview_Paint() {
    RepaintPreview(VScroll->sliderPosition());
}

void frmPreview::VScroll_Change(int value) {
    RepaintIfMoved(value);
}

void frmPreview::VScroll_Scroll(int position) {
    RepaintIfMoved(position);
}

void frmPreview::cmdClose_Click() {
    reject();
}

void frmPreview::keyPressEvent(QKeyEvent* event) {
    // Esc presses the Close button, as a dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmPreview::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the picture scrolls it, as it would over the scroll bar.
    if (watched == picPreview && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(VScroll, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvex
