// Previous and Next inside the glyph editor, opened from the main window.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/FakePlatform.h"
#include "support/ModalDialog.h"
#include "ui/editor/frmEdit.h"
#include "ui/main/frmMain.h"

using orvex::frmEdit;
using orvex::frmMain;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;

class frmMainEditNavigationTest : public QObject {
    Q_OBJECT

    orvex::testing::FakePlatform fake_;

private Q_SLOTS:
    void theWindowShowsTheGlyphTheEditorEndedOn_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void theWindowShowsTheGlyphTheEditorEndedOn() {
        QFETCH(bool, confirm);
        GlyphTable table;
        for (int code : {70, 71}) {
            table[code].Width = table[code].Height = 2;
            table[code].Pixels = PixelGrid(2, 2);
        }
        frmMain window(table, fake_.platform());
        window.CurrentEntry = 70;

        orvex::testing::OnNextModal<frmEdit>([confirm](frmEdit* editor) {
            if (!editor) QFAIL("no editor opened");
            editor->picEdit_MouseDown(Qt::LeftButton, QPointF(1, 1));  // cell (0, 0) of 70
            editor->cmdNext->click();
            editor->picEdit_MouseDown(Qt::LeftButton, QPointF(9, 9));  // cell (1, 1) of 71
            (confirm ? editor->cmdOK : editor->cmdCancel)->click();
        });
        window.cmdEdit_Click();

        QCOMPARE(window.CurrentEntry, 71);
        QVERIFY(table[70].Pixels.IsInk(0, 0));  // stored by Next, whatever came after
        QCOMPARE(table[71].Pixels.IsInk(1, 1), confirm);
    }
};

QTEST_MAIN(frmMainEditNavigationTest)
#include "frmMainEditNavigation_test.moc"
