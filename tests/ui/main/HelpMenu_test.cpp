/*
 * Triggers Help menu actions on a main window built over a fake platform, then checks which
 * addresses were handed to that platform and what the About box shows. The window is never shown,
 * and each test run builds its own document, platform and window.
 */
#include <QAction>
#include <QLabel>
#include <QTest>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "support/ModalDialog.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMain.h"

using namespace orvex;

class HelpMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linksOpenTheSite_data();
    void linksOpenTheSite();
    void aboutOpensAFreshBoxEachTime();
};

void HelpMenuTest::linksOpenTheSite_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");

    QTest::newRow("home page") << "mnuHelpVisitHomePage"
                               << "https://orvexfont.example.org";
    // 275 has the digits of the version 2.7.5 expected in the About box, without the dots.
    QTest::newRow("update check")
        << "mnuHelpCheckForUpdates"
        << "https://orvexfont.example.org/index.php?orvex_id=version&projectname=OrvexFont"
           "&projectversion=275";
}

void HelpMenuTest::linksOpenTheSite() {
    QFETCH(QString, item);
    QFETCH(QString, address);
    FontDocument document;
    testing::FakePlatform desktop;
    frmMain window(document, desktop.platform());

    // The lookup goes by object name, so renaming an action breaks its data row here, not the
    // build.
    auto* action = window.findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();

    // A failed comparison leaves the test, so front() is never called on an empty list.
    QCOMPARE(desktop.openedUrls.size(), 1u);
    const QUrl& opened = desktop.openedUrls.front();
    QCOMPARE(opened.toString(), address);
    // The encoded form is compared too, since toString() can show some escaped characters decoded.
    QCOMPARE(opened.toEncoded(), address.toLatin1());
    QVERIFY(desktop.messages.empty());
}

void HelpMenuTest::aboutOpensAFreshBoxEachTime() {
    FontDocument document;
    testing::FakePlatform desktop;
    frmMain window(document, desktop.platform());

    for (int opening = 0; opening < 2; ++opening) {
        QString caption;
        QString version;
        // Set before the trigger, so that it is in place when the box opens. With no box, the
        // caption stays empty and the comparison fails.
        testing::OnNextModal<frmAbout>([&](frmAbout* about) {
            if (!about) return;
            caption = about->windowTitle();
            version = about->lblVersion->text();
            // Blanks the label, so a box kept and shown again unchanged would fail the second
            // round.
            about->lblVersion->clear();
            QTest::keyClick(about, Qt::Key_Escape);
        });
        window.mnuHelpAbout->trigger();
        QCOMPARE(caption, QStringLiteral("About OrvexFont"));
        QCOMPARE(version, QStringLiteral("Version 2.7.5"));
    }
}

QTEST_MAIN(HelpMenuTest)
#include "HelpMenu_test.moc"
