/*
 * Builds the import dialog by hand and handles its input, while drawing and capturing glyphs
 * happens in DrawCode and cmdImport_Click. The constructor creates the controls, connects them,
 * then sets the starting state in Form_Load, and the order matters because each step relies on the
 * one before. FontScript and the preview surface's font are the shared state: the script list sets
 * the first, the Change button the second, and an import reads both when it starts. Key presses in
 * the number boxes and the script list's text field pass through eventFilter before the controls
 * see them.
 */
#include "ui/import/frmImport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "charset/Scripts.h"
#include "render/ImportRun.h"
#include "render/ScriptFont.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"

namespace orvex {

namespace {

// The layout keeps an 8-pixel margin: the preview ends at 298 + 169 = 467 and the frames at 8 +
// 459 = 467, which is 475 - 8.
constexpr QSize kClientSize(475, 317);
constexpr int kSampleCode = 'A';
constexpr int kDesignFontPoints = 8;

// The parent given to the constructor owns the widget, so no code here deletes one. The geometry
// is relative to that parent, which for controls in a frame is the group box and not the dialog.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QLabel(caption, parent), name, geometry);
}

QLineEdit* Box(QWidget* parent, const char* name, QRect geometry) {
    return Placed(new QLineEdit(parent), name, geometry);
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QRadioButton(caption, parent), name, geometry);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

// The number boxes take digits and control keys (Backspace, Enter, the clipboard shortcuts).
void FilterNumberKey(int& keyAscii) {
    // The test works on character codes: '7' (55) passes, 'a' (97) becomes 0, and Ctrl+V, which
    // arrives as 22, lies below the space (32) and is left alone.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii >= ' ') keyAscii = 0;
}

}  // namespace

// FontScript starts at the first script and never becomes null, so drawing and importing work
// before anything is chosen in the list.
frmImport::frmImport(GlyphTable& table, Platform& platform, QWidget* parent)
    : QDialog(parent),
      FontScript(&Scripts().front()),
      CommonDialog(platform.files, platform.fonts),
      table_(table),
      messages_(platform.messages) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(tr("Import from font..."));
    setWindowFlags(kFixedDialogFrame);
    setFixedSize(kClientSize);
    // The dialog's captions are long for its size, so it uses the small size of the font.
    QFont dialogFont = font();
    dialogFont.setPointSize(kDesignFontPoints);
    setFont(dialogFont);
    CreateControls();
    ConnectEvents();
    // Form_Load needs the controls to exist, and since the signals are already connected it has to
    // silence the list while filling it.
    Form_Load();
}

frmImport::~frmImport() = default;

void frmImport::CreateControls() {
    Label1 = Label(this, "Label1", tr("Font:"), QRect(8, 12, 45, 17));
    cmdChange = Button(this, "cmdChange", tr("Change..."), QRect(56, 8, 97, 25));
    // A push button in a QDialog is auto-default and would take over Enter while it has the focus;
    // turning that off leaves Enter to the Import button.
    cmdChange->setAutoDefault(false);
    Label4 = Label(this, "Label4", tr("Script:"), QRect(8, 44, 45, 17));
    Combo1 = Named(new QComboBox(this), "Combo1");
    Combo1->setGeometry(56, 40, 177, 25);
    // The list has a text field the user may type into; only choosing from the list applies a
    // script. Typed text is neither added to the list nor completed or matched to an item.
    Combo1->setEditable(true);
    // These calls and the event filter act on the list's line edit, which exists only once
    // setEditable(true) has run.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->installEventFilter(this);
    Label4->setBuddy(Combo1);

    picFontPreview = Named(new DrawingSurface(this), "picFontPreview");
    picFontPreview->SetBackColor(Qt::white);
    picFontPreview->SetTextSmoothing(false);
    // This font is not just for show: cmdImport_Click takes the surface's font, so it is the one
    // imported if the user never presses Change.
    QFont designFont = QApplication::font();
    designFont.setPointSize(kDesignFontPoints);
    picFontPreview->SetSurfaceFont(CaptureFont(designFont));
    picFontPreview->Place(298, 8, 169, 81);

    Frame1 = Named(new QGroupBox(tr("Import..."), this), "Frame1");
    Frame1->setGeometry(8, 96, 459, 105);
    // Radio buttons exclude one another within the same parent, so the three options in Frame1 and
    // the two in Frame2 form independent choices.
    opImportEverything =
        Option(Frame1, "opImportEverything", tr("Everything"), QRect(8, 22, 200, 21));
    opImportOnlySelected = Option(Frame1, "opImportOnlySelected", tr("Only the following symbols:"),
                                  QRect(8, 48, 186, 21));
    txtSymb = Box(Frame1, "txtSymb", QRect(196, 47, 77, 23));
    Label5 = Label(Frame1, "Label5", tr(", to codes, starting from"), QRect(278, 50, 140, 17));
    Text4 = Box(Frame1, "Text4", QRect(418, 47, 33, 23));
    Option1 = Option(Frame1, "Option1", tr("Only symbols from"), QRect(8, 74, 132, 21));
    Text1 = Box(Frame1, "Text1", QRect(142, 73, 41, 23));
    Label2 = Label(Frame1, "Label2", tr("to"), QRect(188, 76, 17, 17));
    Text2 = Box(Frame1, "Text2", QRect(208, 73, 41, 23));
    Label3 = Label(Frame1, "Label3", tr(", to codes, starting from"), QRect(254, 76, 160, 17));
    Text3 = Box(Frame1, "Text3", QRect(418, 73, 33, 23));
    // Checked before ConnectEvents runs, so no click handler follows; Form_Load disables the boxes
    // to match this choice.
    opImportEverything->setChecked(true);

    // Pasted or dropped text is held to whole numbers as typed keys are.
    auto* digitsOnly =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The validator covers text that arrives without key presses, and the event filter covers
    // typing. The pattern also accepts an empty box and sets no upper limit, so the numbers' range
    // is not checked here.
    for (QLineEdit* box : {Text1, Text2, Text3}) {
        box->setValidator(digitsOnly);
        box->installEventFilter(this);
    }

    Frame2 = Named(new QGroupBox(tr("ScreenX, Screen Y..."), this), "Frame2");
    Frame2->setGeometry(8, 208, 459, 65);
    optImpStd =
        Option(Frame2, "optImpStd", tr("Import assuming ScreenY = always 0 (standard import)"),
               QRect(8, 20, 443, 21));
    optImpPro = Option(Frame2, "optImpPro",
                       tr("Import using a different ScreenY for each character (professional "
                          "import)"),
                       QRect(8, 40, 443, 21));
    optImpStd->setChecked(true);

    cmdImport = Button(this, "cmdImport", tr("&Import"), QRect(8, 282, 97, 27));
    cmdImport->setDefault(true);
    lblStatus = Label(this, "lblStatus", tr("Ready"), QRect(113, 285, 249, 21));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    lblStatus->setAutoFillBackground(true);
    QPalette statusPalette = lblStatus->palette();
    statusPalette.setColor(QPalette::Window, Qt::white);
    lblStatus->setPalette(statusPalette);
    cmdCancel = Button(this, "cmdCancel", tr("&Cancel"), QRect(370, 282, 97, 27));
    cmdCancel->setAutoDefault(false);
}

// The radio buttons use toggled, which fires for the button switched off as well as the one
// switched on. Each lambda acts only on the latter, so a change of choice runs one handler.
void frmImport::ConnectEvents() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmImport::Combo1_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmImport::cmdChange_Click);
    connect(opImportEverything, &QRadioButton::toggled, this, [this](bool on) {
        if (on) opImportEverything_Click();
    });
    connect(opImportOnlySelected, &QRadioButton::toggled, this, [this](bool on) {
        if (on) opImportOnlySelected_Click();
    });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
}

void frmImport::Form_Load() {
    for (QLineEdit* box : {Text1, Text2, Text3, txtSymb, Text4}) box->setEnabled(false);
    // Adding the first item to an empty combo box selects it and would call Combo1_Click. With
    // signals blocked, the list ends with nothing selected while FontScript keeps its first
    // script.
    const QSignalBlocker quiet(Combo1);
    for (const Script& script : Scripts()) Combo1->addItem(tr(script.caption.c_str()));
    Combo1->setCurrentIndex(-1);
}

void frmImport::Combo1_Click() {
    const int index = Combo1->currentIndex();
    // Index -1 means no item is selected, and the script in force then stays. The index can be
    // used directly on Scripts() because Form_Load added the captions in that order.
    if (index < 0 || index >= kScriptCount) return;
    FontScript = &Scripts()[std::size_t(index)];
}

void frmImport::cmdChange_Click() {
    if (!CommonDialog.ShowFont(this)) return;
    // The chosen face is taken whole (ExtraLight, Condensed and the like included); the
    // script stays the one chosen in the list.
    const QFont& font = CommonDialog.Font;
    // The font must be on the surface before DrawCode, which reads it back from there to draw the
    // sample.
    picFontPreview->SetSurfaceFont(CaptureFont(font));
    DrawCode(kSampleCode);
}

// Sets all five boxes at once, so a handler need not know which option was chosen before: `range`
// governs the code range and its start, `symbols` the symbol text and its start.
void frmImport::EnableBoxes(bool range, bool symbols) {
    Text1->setEnabled(range);
    Text2->setEnabled(range);
    Text3->setEnabled(range);
    txtSymb->setEnabled(symbols);
    Text4->setEnabled(symbols);
}

void frmImport::opImportEverything_Click() {
    EnableBoxes(false, false);
}

void frmImport::opImportOnlySelected_Click() {
    EnableBoxes(false, true);
}

void frmImport::Option1_Click() {
    EnableBoxes(true, false);
}

void frmImport::Text1_KeyPress(int& keyAscii) {
    FilterNumberKey(keyAscii);
}

void frmImport::Text2_KeyPress(int& keyAscii) {
    FilterNumberKey(keyAscii);
}

void frmImport::Text3_KeyPress(int& keyAscii) {
    FilterNumberKey(keyAscii);
}

// Returning true swallows the key, and returning false lets the watched control handle it as
// usual.
bool frmImport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the script list's text field would choose the item whose caption was typed;
    // it goes to the dialog instead, which presses the default button as from any box.
    if (watched == Combo1->lineEdit()) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        keyPressEvent(key);
        return true;
    }
    const QString text = key->text();
    // Keys that type nothing (arrows, Home, Delete) are no characters and pass.
    if (text.isEmpty()) return false;
    // Only the first UTF-16 unit is looked at. The handlers may change this copy but not the event
    // itself, so a 0 here can only mean that the key is dropped.
    int keyAscii = text.front().unicode();
    if (watched == Text1)
        Text1_KeyPress(keyAscii);
    else if (watched == Text2)
        Text2_KeyPress(keyAscii);
    else if (watched == Text3)
        Text3_KeyPress(keyAscii);
    return keyAscii == 0;
}

void frmImport::cmdCancel_Click() {
    // QDialog::reject calls the virtual done, whose override here also asks a running import to
    // stop.
    reject();
}

}  // namespace orvex
