// The import dialog's controls: initial state, script and font choice, boxes and closing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "charset/Scripts.h"
#include "font/GlyphTable.h"
#include "render/ImportRun.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/import/frmImport.h"

using orvex::frmImport;
using orvex::GlyphTable;

namespace {
// Scans the interior row by row and stops at the first pixel that is not plain white. Ink of any
// other colour therefore counts, and a surface without rows or columns has none.
bool HasInk(const orvex::DrawingSurface& surface) {
    for (int y = 0; y < surface.InnerHeight(); ++y)
        for (int x = 0; x < surface.InnerWidth(); ++x)
            if (surface.PixelAt(x, y) != 0xFFFFFFu) return true;
    return false;
}
}  // namespace

// Qt Test calls init() before and cleanup() after each test function, and around each row of a
// data-driven one. A test may therefore leave its dialog closed or its table changed without
// touching the next test.
class ImportDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensInItsDesignState();
    void numberBoxesTakeOnlyDigits_data();
    void numberBoxesTakeOnlyDigits();
    void otherBoxesTakeAnyKey();
    void pastedTextMustBeAWholeNumber();
    void modeEnablesItsBoxes();
    void scriptSetsTheCharacterSetOnly();
    void typingIntoTheScriptListChangesNothing();
    void changeDrawsTheSampleInTheChosenFont();
    void theChosenFaceIsKeptWhole_data();
    void theChosenFaceIsKeptWhole();
    void cancelledFontChoiceChangesNothing();
    void escapeClosesWithoutChangingTheTable();

private:
    GlyphTable table_;
    orvex::testing::FakePlatform fake_;
    // Built from fake_, so it has to stay declared after it: members are initialised in the order
    // of their declaration. init() resets fake_ but does not build this again.
    orvex::Platform platform_ = fake_.platform();
    frmImport* dialog_ = nullptr;
};

void ImportDialogTest::init() {
    table_ = GlyphTable();
    // Drops the font replies and request counts of the previous test.
    // cancelledFontChoiceChangesNothing() depends on it, since it needs an empty queue and a count
    // that starts at zero.
    fake_ = orvex::testing::FakePlatform();
    dialog_ = new frmImport(table_, platform_);
    dialog_->show();
    // Waits until the window is really on screen before keys are sent to it. If this fails, Qt
    // Test skips the test function that would follow.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_));
}

void ImportDialogTest::cleanup() {
    delete dialog_;
    dialog_ = nullptr;
}

void ImportDialogTest::opensInItsDesignState() {
    frmImport& d = *dialog_;
    QCOMPARE(d.windowTitle(), QStringLiteral("Import from font..."));
    QVERIFY(d.opImportEverything->isChecked());
    QVERIFY(d.optImpStd->isChecked());
    // The starting mode, importing everything, needs no codes or symbols, so the five boxes of the
    // other two modes begin disabled and empty.
    for (QLineEdit* box : {d.Text1, d.Text2, d.Text3, d.txtSymb, d.Text4}) {
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY(box->text().isEmpty());
    }
    const QStringList scripts = {"Western", "Symbol",   "Mac",    "Japanese (SHIFT-JIS)",
                                 "Greek",   "Turkish",  "Hebrew", "Arabic",
                                 "Baltic",  "Cyrillic", "Thai",   "Central European",
                                 "OEM/DOS"};
    QCOMPARE(d.Combo1->count(), scripts.size());
    for (int i = 0; i < scripts.size(); ++i) QCOMPARE(d.Combo1->itemText(i), scripts[i]);
    // No script is selected at first, yet the character set checked next is already Western. An
    // empty list therefore does not mean that no set is in force.
    QCOMPARE(d.Combo1->currentIndex(), -1);
    QCOMPARE(d.FontScript->charSet, orvex::kWesternCharSet);
    QCOMPARE(d.lblStatus->text(), QStringLiteral("Ready"));
    QCOMPARE(d.cmdChange->text(), QStringLiteral("Change..."));
    QCOMPARE(d.cmdImport->text(), QStringLiteral("&Import"));
    QVERIFY(d.cmdImport->isDefault());
    QCOMPARE(d.cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(d.Frame1->title(), QStringLiteral("Import..."));
    QCOMPARE(d.Frame2->title(), QStringLiteral("ScreenX, Screen Y..."));
    QCOMPARE(d.picFontPreview->size(), QSize(169, 81));
    // The import draws on a canvas of the preview's interior, so both capture alike.
    QCOMPARE(QSize(d.picFontPreview->InnerWidth(), d.picFontPreview->InnerHeight()),
             orvex::kImportCanvasSize);
    QVERIFY(!HasInk(*d.picFontPreview));
    QCOMPARE(d.initChar, 0);
}

void ImportDialogTest::numberBoxesTakeOnlyDigits_data() {
    QTest::addColumn<QString>("box");
    // The row's name and its value are the same object name, by which the test then finds the box.
    for (const char* box : {"Text1", "Text2", "Text3"}) QTest::newRow(box) << QString(box);
}

void ImportDialogTest::numberBoxesTakeOnlyDigits() {
    QFETCH(QString, box);
    // The three boxes are enabled only in this mode, and a disabled widget would not react to the
    // keys.
    dialog_->Option1->click();
    auto* edit = dialog_->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setFocus();
    // Eight keys are sent, and only 1, 2 and 3 may reach the box.
    QTest::keyClicks(edit, QStringLiteral("1a 2-3.x"));
    QCOMPARE(edit->text(), QStringLiteral("123"));
    // A filter that let nothing but digits through would swallow Backspace too, and the number
    // could not be corrected.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void ImportDialogTest::otherBoxesTakeAnyKey() {
    dialog_->opImportOnlySelected->click();
    // Text4 takes a start code, yet any key may be typed there. Whether its text is a valid code
    // is decided only when Import is pressed.
    QTest::keyClicks(dialog_->txtSymb, QStringLiteral("a -."));
    QTest::keyClicks(dialog_->Text4, QStringLiteral("x 1"));
    QCOMPARE(dialog_->txtSymb->text(), QStringLiteral("a -."));
    QCOMPARE(dialog_->Text4->text(), QStringLiteral("x 1"));
}

void ImportDialogTest::pastedTextMustBeAWholeNumber() {
    dialog_->Option1->click();
    QLineEdit* box = dialog_->Text1;
    // A paste is taken whole or not at all. The same three characters typed one by one would leave
    // "65", but pasted they leave the box empty.
    QApplication::clipboard()->setText(QStringLiteral("6a5"));
    box->paste();
    QCOMPARE(box->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("65"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("65"));
}

void ImportDialogTest::modeEnablesItsBoxes() {
    frmImport& d = *dialog_;
    // Gives the states in a fixed order: the three boxes of the range first, then the two of the
    // symbols.
    const auto enabled = [&d] {
        QList<bool> states;
        for (QLineEdit* box : {d.Text1, d.Text2, d.Text3, d.txtSymb, d.Text4})
            states << box->isEnabled();
        return states;
    };
    d.Option1->click();
    QCOMPARE(enabled(), (QList<bool>{true, true, true, false, false}));
    // Typed here and compared after two changes of mode, to show that disabling a box keeps its
    // text.
    QTest::keyClicks(d.Text1, QStringLiteral("65"));
    d.opImportOnlySelected->click();
    QCOMPARE(enabled(), (QList<bool>{false, false, false, true, true}));
    d.opImportEverything->click();
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false, false}));
    QCOMPARE(d.Text1->text(), QStringLiteral("65"));
}

void ImportDialogTest::scriptSetsTheCharacterSetOnly() {
    fake_.fontReplies.push_back(QFont(QStringLiteral("DejaVu Sans"), 12));
    dialog_->cmdChange->click();
    // Kept for comparison after the script changes: choosing a script must not redraw the sample.
    const QImage sample = dialog_->picFontPreview->Canvas().copy();
    dialog_->Combo1->setCurrentIndex(dialog_->Combo1->findText(QStringLiteral("Greek")));
    QCOMPARE(dialog_->FontScript->charSet, 161);
    QCOMPARE(dialog_->picFontPreview->Canvas(), sample);
    // Clearing the selection names no script, so the set chosen last, 161, has to stay in force.
    dialog_->Combo1->setCurrentIndex(-1);
    QCOMPARE(dialog_->FontScript->charSet, 161);
}

void ImportDialogTest::typingIntoTheScriptListChangesNothing() {
    QComboBox& list = *dialog_->Combo1;
    QVERIFY(list.isEditable());
    // Typed before any choice, and over a chosen script: a caption, a part of one, anything.
    QTest::keyClicks(list.lineEdit(), QStringLiteral("Gre"));
    // "Gre" is the start of "Greek". Had the list completed it and taken that as a choice, the set
    // would now be 161.
    QCOMPARE(dialog_->FontScript->charSet, orvex::kWesternCharSet);
    list.setCurrentIndex(list.findText(QStringLiteral("Greek")));
    QCOMPARE(dialog_->FontScript->charSet, 161);
    // The first text passes through the caption "Thai" on its way, and the second ends as an exact
    // caption. Neither may replace 161, because only picking an item counts as a choice.
    for (const QString& typed : {QStringLiteral("Thai script"), QStringLiteral("Cyrillic")}) {
        list.lineEdit()->selectAll();
        QTest::keyClicks(list.lineEdit(), typed);
        QCOMPARE(list.lineEdit()->text(), typed);
        QCOMPARE(dialog_->FontScript->charSet, 161);
    }
    // Enter presses Import, as from any box of the dialog, and chooses no item.
    QTest::keyClick(list.lineEdit(), Qt::Key_Return);
    QCOMPARE(dialog_->FontScript->charSet, 161);
    // An editable combo box by default adds the typed text as a new item on Enter, so the count
    // must be unchanged.
    QCOMPARE(list.count(), orvex::kScriptCount);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
}

void ImportDialogTest::changeDrawsTheSampleInTheChosenFont() {
    QFont chosen(QStringLiteral("DejaVu Sans"), 20);
    chosen.setBold(true);
    chosen.setUnderline(true);
    fake_.fontReplies.push_back(chosen);
    // A black mark far from the corner where the sample goes. It can turn white only if the whole
    // surface is cleared before drawing.
    dialog_->picFontPreview->Canvas().setPixel(100, 70, 0xFF000000u);
    dialog_->cmdChange->click();

    const QFont& font = dialog_->picFontPreview->SurfaceFont();
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pointSizeF(), 20.0);
    QVERIFY(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
    // Without smoothing each pixel is fully ink or fully background. Without merging, a character
    // missing from the chosen font is not borrowed from another one.
    QVERIFY(font.styleStrategy() & QFont::NoAntialias);
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
    // The surface was cleared and shows a one-bit "A" at its top-left corner.
    const orvex::DrawingSurface& surface = *dialog_->picFontPreview;
    QCOMPARE(surface.PixelAt(100, 70), 0xFFFFFFu);
    bool topLeftInk = false;
    for (int y = 0; y < surface.InnerHeight(); ++y)
        for (int x = 0; x < surface.InnerWidth(); ++x) {
            const QRgb pixel = surface.PixelAt(x, y);
            // Only two colours may occur, so a single grey pixel from smoothing fails here. The
            // mask removes the alpha byte, which PixelAt() does not return.
            QVERIFY(pixel == 0xFFFFFFu || pixel == (surface.ForeColor().rgb() & 0xFFFFFFu));
            // Ties the sample to the corner: ink must show within the first 30 columns and 40
            // rows, not just somewhere.
            if (pixel != 0xFFFFFFu && x < 30 && y < 40) topLeftInk = true;
        }
    QVERIFY(topLeftInk);
}

void ImportDialogTest::theChosenFaceIsKeptWhole_data() {
    QTest::addColumn<QString>("style");
    // ExtraLight and Condensed cannot be told by family, size and the bold and italic flags, so
    // copying only those would lose them.
    QTest::newRow("ExtraLight") << "ExtraLight";
    QTest::newRow("Condensed") << "Condensed";
    QTest::newRow("Bold") << "Bold";
}

void ImportDialogTest::theChosenFaceIsKeptWhole() {
    QFETCH(QString, style);
    const QFont chosen = QFontDatabase::font(QStringLiteral("DejaVu Sans"), style, 12);
    // Checks that the machine really has this face. Qt replaces a missing one silently, and the
    // last comparison would then prove nothing.
    QCOMPARE(QFontInfo(chosen).styleName(), style);
    fake_.fontReplies.push_back(chosen);
    dialog_->cmdChange->click();
    QCOMPARE(QFontInfo(dialog_->picFontPreview->SurfaceFont()).styleName(), style);
}

void ImportDialogTest::cancelledFontChoiceChangesNothing() {
    dialog_->picFontPreview->Canvas().setPixel(100, 70, 0xFF000000u);
    const QFont before = dialog_->picFontPreview->SurfaceFont();
    // No reply is queued, which the fake treats as the user cancelling the font choice.
    dialog_->cmdChange->click();
    QCOMPARE(fake_.fontRequests, 1);
    QCOMPARE(dialog_->picFontPreview->SurfaceFont(), before);
    // The mark is still black, so the surface was neither cleared nor redrawn.
    QCOMPARE(dialog_->picFontPreview->PixelAt(100, 70), 0u);
}

void ImportDialogTest::escapeClosesWithoutChangingTheTable() {
    const GlyphTable before = table_;
    QTest::keyClick(dialog_, Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(table_ == before);

    // Esc only hid the dialog, so the same one can be shown again to try the Cancel button.
    dialog_->show();
    dialog_->cmdCancel->click();
    QVERIFY(!dialog_->isVisible());
}

QTEST_MAIN(ImportDialogTest)
#include "ImportDialog_test.moc"
