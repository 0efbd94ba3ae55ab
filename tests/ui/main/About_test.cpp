/*
 * Checks the About dialog: its texts and size, its separator line, the keys that close it, the
 * System Info button and the reading of settings through GetKeyValue(). Each test builds a
 * FakePlatform, takes a Platform from it and hands that to the dialog, so settings, installed
 * programs, started programs and messages stay inside the fake. A test prepares the fake, acts on
 * the dialog and then reads from the fake what was started or said. The fake has to outlive the
 * dialog, which the order of the local variables ensures, as they are destroyed in reverse.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/main/frmAbout.h"

using namespace orvex;

namespace {

// The value PATH under this key names the program itself. The value MSINFO under the next key
// names only a folder, in which MSINFO32.EXE is looked for.
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheProgramsIdentity();
    void drawsAnEtchedSeparator();
    void okKeysCloseIt_data();
    void okKeysCloseIt();
    void systemInfoStartsWhatIsThere_data();
    void systemInfoStartsWhatIsThere();
    void getKeyValueReadsTheSettings_data();
    void getKeyValueReadsTheSettings();
};

void AboutTest::showsTheProgramsIdentity() {
    testing::FakePlatform desktop;
    Platform platform = desktop.platform();
    frmAbout about(platform, nullptr);

    QCOMPARE(about.windowTitle(), QStringLiteral("About OrvexFont"));
    QCOMPARE(about.size(), QSize(382, 237));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("OrvexFont"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 2.7.5"));
    const QStringList lines = about.lblDescription->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("OrvexFont"));
    QCOMPARE(lines[1], QStringLiteral("A program to edit Orvex 1 and 2 font files."));
    // The text was split at "\r\n", so a "\n" left inside a line would be a break without its
    // "\r". No line may be empty either, which rules out a break at the end.
    for (const QString& line : lines) QVERIFY(!line.isEmpty() && !line.contains('\n'));
    QVERIFY(!about.lblDisclaimer->text().isEmpty());
    QVERIFY(!about.picIcon->pixmap().isNull());
    QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(about.cmdOK->isDefault());
    QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
}

void AboutTest::drawsAnEtchedSeparator() {
    testing::FakePlatform desktop;
    Platform platform = desktop.platform();
    frmAbout about(platform, nullptr);
    // grab() renders the dialog into a pixmap without showing it, so no wait for a window is
    // needed.
    const QImage shown = about.grab().toImage();
    // Samples near the left edge, in the middle and near the right edge of the 382-pixel width, so
    // a line that stops short fails. One grey row above two white ones gives the etched look.
    for (int x : {7, 190, 377}) {
        QCOMPARE(shown.pixel(x, 163) & 0xFFFFFFu, 0x808080u);
        QCOMPARE(shown.pixel(x, 164) & 0xFFFFFFu, 0xFFFFFFu);
        QCOMPARE(shown.pixel(x, 165) & 0xFFFFFFu, 0xFFFFFFu);
    }
}

void AboutTest::okKeysCloseIt_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // The keypad's Enter has its own key code in Qt, so handling Key_Return alone would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void AboutTest::okKeysCloseIt() {
    QFETCH(int, key);
    testing::FakePlatform desktop;
    Platform platform = desktop.platform();
    frmAbout about(platform, nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // OK has the focus from the start, so the key is sent where a user's key press would go.
    QCOMPARE(about.focusWidget(), about.cmdOK);
    QTest::keyClick(about.focusWidget(), Qt::Key(key));
    QVERIFY(!about.isVisible());
    // Holds for Esc as well. A plain QDialog rejects on Esc, so this shows that the key acts as
    // the OK button.
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(desktop.startedPrograms.empty());
}

void AboutTest::systemInfoStartsWhatIsThere_data() {
    QTest::addColumn<QString>("settingsPath");    // Shared Tools\MSINFO: PATH
    QTest::addColumn<QString>("settingsFolder");  // Shared Tools Location: MSINFO
    QTest::addColumn<bool>("folderHasProgram");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("startSucceeds");
    // Empty means that no program is started and the user gets a message instead.
    QTest::addColumn<QString>("started");  // "<folder>" stands for the settings folder

    const QStringList none;
    QTest::newRow("nothing anywhere") << ""
                                      << "" << false << none << true << "";
    // Only a name is given as installed, but the program is started by its full path.
    QTest::newRow("a desktop program on the path")
        << ""
        << "" << false << QStringList{"hardinfo"} << true << "/usr/bin/hardinfo";
    // The order of preference is the dialog's own: kinfocenter wins although hardinfo is listed
    // before it.
    QTest::newRow("the first usual program wins")
        << ""
        << "" << false << QStringList{"hardinfo", "kinfocenter"} << true << "/usr/bin/kinfocenter";
    // The program is found but starting it fails, which must lead to the same message as finding
    // none.
    QTest::newRow("a program that will not start")
        << ""
        << "" << false << QStringList{"hardinfo"} << false << "";
    QTest::newRow("the settings' program comes first")
        << "/opt/tools/msinfo"
        << "" << false << QStringList{"hardinfo"} << true << "/opt/tools/msinfo";
    // Only a full path from the settings is started. With nothing else installed, "msinfo" ends in
    // the message.
    QTest::newRow("a relative settings path is not started") << "msinfo"
                                                             << "" << false << none << true << "";
    QTest::newRow("the settings' folder with the program")
        << ""
        << "<folder>" << true << none << true << "<folder>/MSINFO32.EXE";
    // The folder exists, but MSINFO32.EXE is not in it, so the folder setting alone is not enough.
    QTest::newRow("the settings' folder without it") << ""
                                                     << "<folder>" << false << none << true << "";
}

void AboutTest::systemInfoStartsWhatIsThere() {
    QFETCH(QString, settingsPath);
    QFETCH(QString, settingsFolder);
    QFETCH(bool, folderHasProgram);
    QFETCH(QStringList, installed);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, started);

    QTemporaryDir folder(testing::TestTempRoot());
    QVERIFY(folder.isValid());
    if (folderHasProgram) {
        // An empty file will do, since the program only has to exist; the fake records the start.
        QFile program(QDir(folder.path()).filePath(QStringLiteral("MSINFO32.EXE")));
        QVERIFY(program.open(QIODevice::WriteOnly));
    }
    // The temporary folder's path is known only at run time, so the rows carry a placeholder for
    // it.
    settingsFolder.replace(QStringLiteral("<folder>"), folder.path());
    started.replace(QStringLiteral("<folder>"), folder.path());

    testing::FakePlatform desktop;
    desktop.installedPrograms = installed;
    desktop.startSucceeds = startSucceeds;
    Platform platform = desktop.platform();
    frmAbout about(platform, nullptr);
    // Set after the dialog is built, so the dialog must not read the settings in its constructor.
    // An empty column leaves the value absent, not stored as an empty string.
    if (!settingsPath.isEmpty())
        desktop.keys.SetString(KeyStore::kLocalMachine, kSysInfoKey, "PATH", settingsPath);
    if (!settingsFolder.isEmpty())
        desktop.keys.SetString(KeyStore::kLocalMachine, kLocationKey, "MSINFO", settingsFolder);
    about.show();

    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);

    // The dialog stays open whether or not a program was started.
    QVERIFY(about.isVisible());
    const bool startedOne = !started.isEmpty();
    if (startedOne) {
        QVERIFY(!desktop.startedPrograms.empty());
        QCOMPARE(desktop.startedPrograms.back(), started);
    }
    // Exactly one of the two happens: a program starts silently, or a single message appears.
    QCOMPARE(desktop.messages.size(), startedOne ? 0u : 1u);
    if (!startedOne) {
        const MessageRequest& message = desktop.messages.front();
        QCOMPARE(message.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(message.title, QStringLiteral("OrvexFont"));
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void AboutTest::getKeyValueReadsTheSettings_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::newRow("a string") << kSysInfoKey << "PATH" << true << "C:\\Tools\\msinfo32.exe";
    // Key and value names are matched without regard to case, as in the Windows registry.
    QTest::newRow("names in other case")
        << kSysInfoKey.toLower() << "path" << true << "C:\\Tools\\msinfo32.exe";
    QTest::newRow("closing zero dropped") << kSysInfoKey << "Zeroed" << true << "abc";
    QTest::newRow("a number as decimal") << kSysInfoKey << "Count" << true << "258";
    // The number is unsigned: read as a signed 32-bit value, 0xFFFFFFFF would come out as -1.
    QTest::newRow("the largest number") << kSysInfoKey << "Max" << true << "4294967295";
    // 1023 characters and a closing zero make 1024, which still fits. The next row has one
    // character more and is reported as not found, not cut short.
    QTest::newRow("longest that fits") << kSysInfoKey << "Fits" << true << QString(1023, 'x');
    QTest::newRow("too long for the buffer") << kSysInfoKey << "TooLong" << false << "";
    QTest::newRow("no such value") << kSysInfoKey << "Missing" << false << "";
    // This test stores nothing under the second key, so the key itself is missing, not just a
    // value in it.
    QTest::newRow("no such key") << kLocationKey << "MSINFO" << false << "";
}

void AboutTest::getKeyValueReadsTheSettings() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, value);

    testing::FakePlatform desktop;
    Platform platform = desktop.platform();
    frmAbout about(platform, nullptr);
    const auto root = KeyStore::kLocalMachine;
    desktop.keys.SetString(root, kSysInfoKey, "PATH", "C:\\Tools\\msinfo32.exe");
    // Stored with a zero character at its end, which the returned text must not contain.
    desktop.keys.SetString(root, kSysInfoKey, "Zeroed", QStringLiteral("abc") + QChar(0));
    desktop.keys.SetNumber(root, kSysInfoKey, "Count", 258);
    desktop.keys.SetNumber(root, kSysInfoKey, "Max", 0xFFFFFFFFu);
    desktop.keys.SetString(root, kSysInfoKey, "Fits", QString(1023, 'x'));
    desktop.keys.SetString(root, kSysInfoKey, "TooLong", QString(1024, 'x'));

    // Starts with some text, so that the rows with nothing found also show that a failed read
    // empties it.
    QString keyVal = QStringLiteral("left over");
    QCOMPARE(about.GetKeyValue(root, key, name, keyVal), found);
    QCOMPARE(keyVal, value);
}

QTEST_MAIN(AboutTest)
#include "About_test.moc"
