// The glyph editor's view of its glyph: the side panel, the zoom, the guides, the live view
// and the reference glyph.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "formats/ScriptGlyphs.h"
#include "ops/InkRows.h"
#include "ui/common/CodeText.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FitText.h"
#include "ui/common/Platform.h"
#include "ui/editor/EditGrid.h"
#include "ui/editor/EditGuides.h"
#include "ui/editor/GlyphScales.h"
#include "ui/editor/ReferenceGlyph.h"
#include "ui/editor/frmEdit.h"

namespace orvex {

namespace {

// The panel stands right of the grid, from the grid's top down to the row of the boxes.
constexpr int kPanelLeft = 352;
constexpr int kPanelWidth = 166;
constexpr int kPanelGap = 8;  // between the grid's scroll area and the panel
constexpr int kRowHeight = 22;

// A wheel's notch turns by this many eighths of a degree; finer wheels send parts of it.
constexpr int kWheelNotch = 120;

}  // namespace

// Only the address is kept, so the service must outlive its use by this form. Call this after
// CreateSidePanel, which makes the font button and leaves it disabled.
void frmEdit::SetFontDialog(FontDialogService& fonts) {
    fonts_ = &fonts;
    cmdReferenceFont->setEnabled(true);
}

// The script is kept by address and must stay alive while the form uses it. A new script can
// change what a typed character or the current code stands for, so the reference is found again
// before the grid is painted over it.
void frmEdit::SetSampleScript(const Script& script) {
    script_ = &script;
    RefreshReference();
    picEdit_Paint();
}

// Only makes and places the controls; ConnectSidePanel joins them to their handlers. When that
// runs afterwards, the starting values set here set off no handler. picEditArea must exist
// already, as its size is cut down first.
void frmEdit::CreateSidePanel() {
    // The grid gives up the width of the panel; it still scrolls to every cell.
    picEditArea->resize(kPanelLeft - kPanelGap - picEditArea->x(), picEditArea->height());

    CreateSelectionTools();

    lblZoom =
        Placed(new QLabel(tr("&Zoom"), this), "lblZoom", QRect(kPanelLeft, 46, 40, kRowHeight));
    spnZoom = Placed(new QSpinBox(this), "spnZoom", QRect(kPanelLeft + 42, 46, 60, kRowHeight));
    // The range comes before the value, because a spin box forces a value into the range it has at
    // that moment.
    spnZoom->setRange(kMinEditZoom, kMaxEditZoom);
    spnZoom->setValue(kDefaultEditZoom);
    spnZoom->setToolTip(tr("Pixels a cell (Ctrl+wheel, Ctrl++, Ctrl+-, Ctrl+0)"));
    lblZoom->setBuddy(spnZoom);
    FitCaption(*lblZoom);
    ToolAction(tr("Zoom In"),
               {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))},
               &frmEdit::ZoomIn_Click);
    ToolAction(tr("Zoom Out"), {QKeySequence(QStringLiteral("Ctrl+-"))}, &frmEdit::ZoomOut_Click);
    ToolAction(tr("Actual Zoom"), {QKeySequence(QStringLiteral("Ctrl+0"))},
               &frmEdit::ZoomReset_Click);

    chkGuides = Placed(new QCheckBox(tr("&Guides"), this), "chkGuides",
                       QRect(kPanelLeft + 106, 46, kPanelWidth - 106, kRowHeight));
    chkGuides->setToolTip(tr("The line's top and bottom in green, the font's baseline in red"));

    picLive =
        Placed(new DrawingSurface(this, 1), "picLive", QRect(kPanelLeft, 74, kPanelWidth, 84));
    picLive->SetBackColor(palette().color(QPalette::Base));
    picLive->SetOuterSize(kPanelWidth, 84);
    picLive->setToolTip(tr("The glyph at 1:1 and 2:1"));

    lblReference = Placed(new QLabel(tr("&Reference"), this), "lblReference",
                          QRect(kPanelLeft, 166, 64, kRowHeight));
    cboReference = Placed(new QComboBox(this), "cboReference",
                          QRect(kPanelLeft + 66, 166, kPanelWidth - 66, kRowHeight));
    // The order matters: cboReference_Change passes the index on as the reference source, so the
    // entries must stand in the order of the values ReferenceCode and ReferenceFont.
    cboReference->addItems({tr("None"), tr("This font"), tr("Installed font")});
    lblReference->setBuddy(cboReference);
    FitCaption(*lblReference);
    txtReference =
        Placed(new QLineEdit(this), "txtReference", QRect(kPanelLeft, 192, 60, kRowHeight));
    txtReference->setToolTip(tr("The code of this font to show: 65, 0x41 or A"));
    txtReference->setEnabled(false);
    cmdReferenceFont = Placed(new QPushButton(tr("Fo&nt..."), this), "cmdReferenceFont",
                              QRect(kPanelLeft + 66, 192, kPanelWidth - 66, kRowHeight));
    cmdReferenceFont->setToolTip(tr("An installed font whose letter for this code is shown"));
    cmdReferenceFont->setEnabled(false);  // until there is a font dialog to ask
    chkReferenceUnder = Placed(new QCheckBox(tr("&Faint under the grid"), this),
                               "chkReferenceUnder", QRect(kPanelLeft, 218, kPanelWidth, 20));
    chkReferenceUnder->setChecked(true);
    picReference = Placed(new DrawingSurface(this, 1), "picReference",
                          QRect(kPanelLeft, 242, kPanelWidth, 102));
    picReference->SetBackColor(palette().color(QPalette::Base));
    picReference->SetOuterSize(kPanelWidth, 102);
    picReference->setToolTip(tr("The reference glyph at 1:1 and 2:1"));
    // The note lies over the reference picture, 6 pixels in from each side, and is created after
    // it so that it stands on top.
    lblReferenceNote = Placed(new QLabel(this), "lblReferenceNote",
                              picReference->geometry().adjusted(6, 6, -6, -6));
    lblReferenceNote->setWordWrap(true);
    lblReferenceNote->setAlignment(Qt::AlignCenter);
    // The mouse passes through the note to the picture beneath, whose tool tip would otherwise not
    // appear where the note covers it.
    lblReferenceNote->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void frmEdit::ConnectSidePanel() {
    // Events of the viewport now pass through the form's eventFilter before the viewport gets
    // them.
    picEditArea->viewport()->installEventFilter(this);
    connect(spnZoom, &QSpinBox::valueChanged, this, &frmEdit::spnZoom_Change);
    connect(chkGuides, &QCheckBox::clicked, this, &frmEdit::chkGuides_Click);
    connect(picLive, &DrawingSurface::Paint, this, &frmEdit::picLive_Paint);
    connect(cboReference, &QComboBox::currentIndexChanged, this, &frmEdit::cboReference_Change);
    // textEdited comes only from the user's typing. RefreshReference also writes into this box,
    // and with textChanged it would call itself again through the handler.
    connect(txtReference, &QLineEdit::textEdited, this, &frmEdit::txtReference_Change);
    connect(cmdReferenceFont, &QPushButton::clicked, this, &frmEdit::cmdReferenceFont_Click);
    connect(chkReferenceUnder, &QCheckBox::clicked, this, &frmEdit::chkReferenceUnder_Click);
    connect(picReference, &DrawingSurface::Paint, this, &frmEdit::picReference_Paint);
}

// --- The zoom ---

bool frmEdit::ApplySurfaceSize() {
    // askedZoom_ keeps what the user wanted and zoom_ what fits a surface of this many cells.
    // Keeping them apart lets the wanted zoom come back when the surface has fewer cells.
    zoom_ = FittingEditZoom(askedZoom_, surfaceCells_.width(), surfaceCells_.height());
    if (spnZoom->value() != zoom_) {
        // Unblocked, the corrected value would come back through spnZoom_Change and replace
        // askedZoom_ with the fitted zoom.
        const QSignalBlocker quiet(spnZoom);
        spnZoom->setValue(zoom_);
    }
    const QSize size(EditSurfaceExtent(surfaceCells_.width(), zoom_),
                     EditSurfaceExtent(surfaceCells_.height(), zoom_));
    // False tells the caller that nothing was painted, so it must paint the grid itself if
    // something else changed.
    if (size == picEdit->size()) return false;
    picEdit->SetOuterSize(size.width(), size.height());  // paints in full
    return true;
}

// Changes the zoom while holding one point still. canvasPoint is measured on the canvas at the old
// zoom, without the border; viewportPoint is the same spot in the viewport.
void frmEdit::ZoomAbout(int asked, QPointF canvasPoint, QPoint viewportPoint) {
    const int before = zoom_;
    askedZoom_ = std::clamp(asked, kMinEditZoom, kMaxEditZoom);
    if (!ApplySurfaceSize()) picEdit_Paint();
    // The fitted zoom may be unchanged although another was asked for; the view then must not
    // scroll.
    if (zoom_ == before) return;
    // The point under the pointer (or the middle of the view) stays where it was.
    const QPointF scaled = canvasPoint * zoom_ / before;
    // From zoom 10 to 16, a point at 100 moves to 160. With a border of 1 and the pointer 40
    // pixels into the viewport, the bar goes to 160 + 1 - 40 = 121. This has to follow the resize,
    // because a scroll bar limits its value to its current range.
    picEditArea->horizontalScrollBar()->setValue(
        int(std::lround(scaled.x() + picEdit->Border() - viewportPoint.x())));
    picEditArea->verticalScrollBar()->setValue(
        int(std::lround(scaled.y() + picEdit->Border() - viewportPoint.y())));
}

// Takes the middle of the viewport as the fixed point, for zoom changes that have no pointer
// position. The border is subtracted because ZoomAbout expects canvas coordinates.
void frmEdit::ZoomAboutCentre(int asked) {
    const QPoint centre = picEditArea->viewport()->rect().center();
    const QPointF onCanvas = QPointF(picEdit->mapFrom(picEditArea->viewport(), centre)) -
                             QPointF(picEdit->Border(), picEdit->Border());
    ZoomAbout(asked, onCanvas, centre);
}

void frmEdit::spnZoom_Change(int zoom) {
    ZoomAboutCentre(zoom);
}

void frmEdit::ZoomIn_Click() {
    ZoomAboutCentre(NextEditZoom(zoom_, 1));
}

void frmEdit::ZoomOut_Click() {
    ZoomAboutCentre(NextEditZoom(zoom_, -1));
}

void frmEdit::ZoomReset_Click() {
    ZoomAboutCentre(kDefaultEditZoom);
}

void frmEdit::picEdit_Wheel(QWheelEvent* event) {
    // Turns add up across events until they make a whole notch. Three events of 50 give 150, which
    // is one step, and the 30 left over counts towards the next.
    wheelTurn_ += event->angleDelta().y();
    const QPoint inViewport =
        picEditArea->viewport()->mapFromGlobal(event->globalPosition().toPoint());
    const QPointF onCanvas = QPointF(picEdit->mapFrom(picEditArea->viewport(), inViewport)) -
                             QPointF(picEdit->Border(), picEdit->Border());
    // Steps start from the asked zoom, not the fitted one, and only a changed request calls
    // ZoomAbout.
    int zoom = askedZoom_;
    for (; wheelTurn_ >= kWheelNotch; wheelTurn_ -= kWheelNotch) zoom = NextEditZoom(zoom, 1);
    for (; wheelTurn_ <= -kWheelNotch; wheelTurn_ += kWheelNotch) zoom = NextEditZoom(zoom, -1);
    if (zoom != askedZoom_) ZoomAbout(zoom, onCanvas, inViewport);
    // Accepted even when no step was made; otherwise the event would go on to the parent and could
    // scroll the grid during a zoom.
    event->accept();
}

QPoint frmEdit::CellAt(QPointF position) const {
    return QPoint(EditCellAt(position.x(), zoom_), EditCellAt(position.y(), zoom_));
}

EditGridLook frmEdit::Look() const {
    EditGridLook look;
    look.zoom = zoom_;
    look.canvasOrigin = picEdit->CanvasOrigin();
    look.background = picEdit->BackColor().rgb();
    if (chkGuides->isChecked()) look.guides = LineGuides(WorkGlyph, baseline_);
    if (reference_ && chkReferenceUnder->isChecked()) {
        // Points into reference_ itself, so the look must be used before RefreshReference next
        // resets it.
        look.reference = &*reference_;
        look.referenceOffset = ReferenceOffset(*reference_, WorkGlyph);
    }
    look.selection = selection_.cells;
    return look;
}

// --- The guides and the live view ---

void frmEdit::chkGuides_Click() {
    picEdit_Paint();
}

void frmEdit::picLive_Paint() {
    PaintGlyphScales(picLive->Canvas(), WorkGlyph, picLive->BackColor().rgb(), kEditInkColor);
    picLive->update();
}

// --- The reference glyph ---

void frmEdit::cboReference_Change(int index) {
    // An installed font needs a font first; without one the choice goes back.
    if (index == ReferenceFont && !referenceFont_ && !ChooseReferenceFont()) {
        // referenceSource_ still holds the earlier choice, since only ShowReferenceSource changes
        // it here. The blocker keeps putting the index back from running this handler again.
        const QSignalBlocker quiet(cboReference);
        cboReference->setCurrentIndex(referenceSource_);
        return;
    }
    ShowReferenceSource(index);
}

void frmEdit::txtReference_Change() {
    RefreshReference();
    picEdit_Paint();
}

void frmEdit::cmdReferenceFont_Click() {
    if (!ChooseReferenceFont()) return;
    {
        // The source is shown by the direct call below instead of by the signal. With "Installed
        // font" already chosen the index would not change, no signal would come, and the new font
        // would not be shown.
        const QSignalBlocker quiet(cboReference);
        cboReference->setCurrentIndex(ReferenceFont);
    }
    ShowReferenceSource(ReferenceFont);
}

// Returns false without a font service or when the dialog gives no font; an earlier referenceFont_
// then stays as it was.
bool frmEdit::ChooseReferenceFont() {
    if (!fonts_) return false;
    const std::optional<QFont> font = fonts_->ChooseFont(this);
    if (!font) return false;
    referenceFont_ = *font;
    cmdReferenceFont->setToolTip(tr("%1, %2 points").arg(font->family()).arg(font->pointSizeF()));
    return true;
}

void frmEdit::ShowReferenceSource(int source) {
    referenceSource_ = source;
    // The box takes a code for this font, and shows the letter an installed font draws.
    txtReference->setEnabled(source == ReferenceCode);
    // A read-only box holds a letter written by RefreshReference, not the user's text. It is
    // cleared before the refresh, or that letter would be read as a typed code.
    if (source != ReferenceFont && txtReference->isReadOnly()) {
        txtReference->setReadOnly(false);
        txtReference->clear();
    }
    RefreshReference();
    picEdit_Paint();
}

void frmEdit::chkReferenceUnder_Click() {
    picEdit_Paint();
}

// Finds the reference glyph anew from the chosen source and shows it in the side panel. It does
// not paint the grid, so callers follow it with picEdit_Paint when the faint copy may have
// changed. script_ must be set even with no source chosen, because ReferenceNote reads its
// caption.
void frmEdit::RefreshReference() {
    // Emptied first, so a code that cannot be read or a missing font leaves no earlier glyph on
    // show.
    reference_.reset();
    if (referenceSource_ == ReferenceCode) {
        if (const std::optional<int> code = ReadCodeText(txtReference->text(), *script_))
            reference_ = SessionGlyph(*code);
    } else if (referenceSource_ == ReferenceFont && referenceFont_) {
        reference_ = InstalledFontGlyph(*referenceFont_, *script_, currentEntry_, baseline_);
        // The box shows which letter the font draws for the code.
        const std::optional<char32_t> character = CharacterInScript(*script_, currentEntry_);
        txtReference->setReadOnly(true);
        txtReference->setText(character ? QString::fromUcs4(&*character, 1) : QString());
    }
    // The note is worked out last, because it depends on both reference_ and the text just put in
    // the box.
    lblReferenceNote->setText(ReferenceNote());
    picReference_Paint();
}

// Says why there is no reference to see, and is empty when there is one or nothing has been asked
// for. An empty code box counts as not asked.
QString frmEdit::ReferenceNote() const {
    const QString script = QString::fromLatin1(script_->caption);
    if (referenceSource_ == ReferenceCode) {
        const QString typed = txtReference->text().trimmed();
        if (reference_ || typed.isEmpty()) return {};
        return tr("\"%1\" names no code: type 65, 0x41 or a character of the %2 script")
            .arg(typed, script);
    }
    if (referenceSource_ != ReferenceFont || !referenceFont_) return {};
    if (!CharacterInScript(*script_, currentEntry_))
        return tr("Code %1 stands for no character in the %2 script")
            .arg(CodeName(currentEntry_), script);
    // A reference without a single row of ink is taken to mean that the font lacks the letter.
    if (reference_ && !LastInkRow(*reference_))
        return tr("%1 has no letter for %2").arg(referenceFont_->family(), txtReference->text());
    return {};
}

// The result refers into visited_ or table_ and is good only as long as that entry is. code must
// be an entry of table_.
const Glyph& frmEdit::SessionGlyph(int code) const {
    // The glyph on show is compared with itself as it was opened; another glyph of the
    // session as it was left.
    if (code != currentEntry_)
        if (const auto kept = visited_.find(code); kept != visited_.end())
            return kept->second.glyph;
    return table_[code];
}

void frmEdit::picReference_Paint() {
    const Glyph none;
    // Without a reference an empty glyph is painted, so the surface is still drawn anew.
    PaintGlyphScales(picReference->Canvas(), reference_ ? *reference_ : none,
                     picReference->BackColor().rgb(), kEditInkColor);
    picReference->update();
}

}  // namespace orvex
