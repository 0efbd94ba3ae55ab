// Previous and Next inside the glyph editor, opened from the main window.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "ui/editor/frmEdit.h"
#include "ui/main/frmMain.h"

using orvex::FontDocument;
using orvex::frmEdit;
using orvex::frmMain;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;

class frmMainEditNavigationTest : public QObject {
    Q_OBJECT

    orvex::testing::FakePlatform fake_;

private Q_SLOTS:
    // OK keeps the work of the whole session as one step and shows the glyph the editor
    // ended on; Cancel keeps none of it and stays on the glyph the editor was opened on.
    void aSessionIsOneStep_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void aSessionIsOneStep() {
        QFETCH(bool, confirm);
        GlyphTable opened;
        for (int code : {70, 71}) {
            opened[code].Width = opened[code].Height = 2;
            opened[code].Pixels = PixelGrid(2, 2);
        }
        FontDocument document(opened);
        const GlyphTable& table = document.Table();
        frmMain window(document, fake_.platform());
        orvex::testing::ShowEntry(window, 70);
        const QString shownBefore = window.lblInfo->text();

        orvex::testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
            if (!editor) QFAIL("no editor opened");
            editor->picEdit_MouseDown(Qt::LeftButton, QPointF(1, 1));  // cell (0, 0) of 70
            editor->cmdNext->click();
            QVERIFY(table == opened);                                  // Next stores nothing
            editor->picEdit_MouseDown(Qt::LeftButton, QPointF(9, 9));  // cell (1, 1) of 71
            QCOMPARE(window.CurrentEntry, 70);
            fake_.messageReplies.push_back(QMessageBox::Discard);  // Cancel asks first
            (confirm ? editor->cmdOK : editor->cmdCancel)->click();
            QVERIFY(!editor->isVisible());
        });
        window.cmdEdit->click();

        QCOMPARE(window.CurrentEntry, confirm ? 71 : 70);
        QCOMPARE(table[70].Pixels.IsInk(0, 0), confirm);
        QCOMPARE(table[71].Pixels.IsInk(1, 1), confirm);
        if (!confirm) {
            QVERIFY(table == opened);
            QCOMPARE(document.History().count(), 0);
            QCOMPARE(window.lblInfo->text(), shownBefore);
            return;
        }
        QCOMPARE(document.History().count(), 1);
        QCOMPARE(window.mnuEditUndo->text(), QStringLiteral("&Undo Edit Glyphs"));
        window.mnuEditUndo->trigger();
        QVERIFY(table == opened);
        window.mnuEditRedo->trigger();
        QVERIFY(table[70].Pixels.IsInk(0, 0) && table[71].Pixels.IsInk(1, 1));
    }
};

QTEST_MAIN(frmMainEditNavigationTest)
#include "frmMainEditNavigation_test.moc"
