// Opening the glyph editor from the main window and what the window shows afterwards.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"
#include "ui/main/frmMain.h"

using orvex::FontDocument;
using orvex::frmEdit;
using orvex::frmMain;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::BlankGlyph;

namespace {

// Answers the next editor that opens modally, as a user would, once it is on screen.
void WhenEditorOpens(std::function<void(frmEdit&)> answer) {
    // The handler is registered before the click that opens the editor, because the callers read
    // its results straight after that click.
    orvex::testing::OnNextModal<frmEdit>([answer](frmEdit* editor) {
        // QFAIL records the failure and returns from this lambda only, so the test body carries
        // on; callers need their own evidence that the answer ran.
        if (!editor) QFAIL("no editor opened");
        answer(*editor);
    });
}

}  // namespace

class frmMainEditTest : public QObject {
    Q_OBJECT

    orvex::testing::FakePlatform fake_;

private Q_SLOTS:
    // QtTest pairs this with the slot of the same name minus _data and runs that slot once per
    // row. The rows cross both ways of opening with both ways of closing.
    void opensEditsAndShowsAtOnce_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("confirm");

        QTest::newRow("E&dit..., OK") << false << true;
        QTest::newRow("E&dit..., Cancel") << false << false;
        QTest::newRow("&Edit this item, OK") << true << true;
        QTest::newRow("&Edit this item, Cancel") << true << false;
    }
    void opensEditsAndShowsAtOnce() {
        QFETCH(bool, fromMenu);
        QFETCH(bool, confirm);
        GlyphTable start;
        start[70] = BlankGlyph(3, 3);
        FontDocument document(start);
        // Held by reference and read after the editor closes, so the check in the OK rows relies
        // on it following the document.
        const GlyphTable& table = document.Table();
        frmMain window(document, fake_.platform());
        orvex::testing::ShowEntry(window, 70);
        // QRgb keeps alpha in its top byte; the mask leaves only the colour, to match what PixelAt
        // returns.
        const QRgb ink = window.picPreview->ForeColor().rgb() & 0xFFFFFF;
        // Taken while the glyph is still blank. With the view at (50, 50), cell (1, 1) lands on
        // pixel (51, 51).
        const QRgb paper = window.picPreview->PixelAt(51, 51);
        // If both colours were equal, the final pixel check would pass whether or not the edit was
        // shown.
        QVERIFY(paper != ink);

        bool answered = false;
        Glyph seen;
        WhenEditorOpens([&](frmEdit& editor) {
            answered = true;
            seen = editor.WorkGlyph;
            editor.picEdit_MouseDown(Qt::LeftButton, QPointF(9, 9));  // cell (1, 1)
            fake_.messageReplies.push_back(QMessageBox::Discard);     // Cancel asks first
            (confirm ? editor.cmdOK : editor.cmdCancel)->click();
            QVERIFY(!editor.isVisible());
        });
        if (fromMenu)
            window.mnuEditEditThisItem->trigger();
        else
            window.cmdEdit->click();

        QVERIFY(answered);
        QCOMPARE(seen, BlankGlyph(3, 3));
        // The flag doubles as the expected value: ink after OK, still blank after Cancel.
        QCOMPARE(table[70].Pixels.IsInk(1, 1), confirm);
        // The glyph view at (50, 50) shows the stored glyph without waiting for a paint.
        QCOMPARE(window.picPreview->PixelAt(51, 51), confirm ? ink : paper);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void eachOpeningStartsFresh() {
        GlyphTable start;
        start[70] = BlankGlyph(3, 3);
        start[71] = BlankGlyph(5, 2);
        // Column 4, row 1 is the far corner of a 5 by 2 glyph. Entry 71 thus differs from 70 in
        // size and pixels, so a stale glyph cannot compare equal.
        start[71].Pixels.Set(4, 1, PixelGrid::kInk);
        FontDocument document(start);
        const GlyphTable& table = document.Table();
        frmMain window(document, fake_.platform());
        window.CurrentEntry = 70;

        WhenEditorOpens([this](frmEdit& editor) {
            editor.picEdit_MouseDown(Qt::LeftButton, QPointF(1, 1));
            fake_.messageReplies.push_back(QMessageBox::Discard);
            editor.cmdCancel->click();
        });
        window.cmdEdit->click();

        // Reused by the third opening: if that handler never ran, this would still hold glyph 70
        // and fail against 71.
        Glyph seen;
        WhenEditorOpens([&](frmEdit& editor) {
            seen = editor.WorkGlyph;
            // Nothing was edited in this opening, so no message reply is queued.
            editor.reject();
        });
        window.cmdEdit->click();
        QCOMPARE(seen, table[70]);  // the cancelled edit is gone

        window.cmdNext->click();
        WhenEditorOpens([&](frmEdit& editor) {
            seen = editor.WorkGlyph;
            editor.reject();
        });
        window.cmdEdit->click();
        QCOMPARE(seen, table[71]);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(frmMainEditTest)
#include "frmMainEdit_test.moc"
