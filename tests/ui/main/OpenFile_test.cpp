// A file given at start or dropped on the main window: a font file opens as Open would, an
// archive as Open From Archive would, a font of another tool's format as Import From File
// would; a file that cannot be opened gives that command's message and leaves the table as it
// was.
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include "formats/FontFormats.h"
#include "support/ArchiveBuilder.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"

using namespace orvex;
using orvex::testing::MainWindowFixture;

namespace {

enum class Content { FontFile, Bdf, Archive, Junk, Nothing };

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// Puts a file holding sample font 4 in the given form at `path`.
void Place(const QString& path, Content content) {
    switch (content) {
        case Content::FontFile:
            testing::WriteFile(FsPath(path), testing::SampleFontBytes(4));
            break;
        case Content::Bdf:
            QVERIFY(WriteFontFileAs(FontFormat::Bdf, FsPath(path), testing::SampleFont(4)));
            break;
        case Content::Archive:
            testing::WriteFile(
                FsPath(path),
                testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                                       testing::TestEntry{testing::SampleFontBytes(4)}}));
            break;
        case Content::Junk:
            testing::WriteFile(FsPath(path), testing::SampleBytes(900, 3));
            break;
        case Content::Nothing:
            break;
    }
}

// A drag of the given files onto the window, delivered as the desktop delivers it: an enter
// and, when the window accepts it, the drop. True when the window took the drop.
// A file given on the command line: the window opens it once it is on screen.
void GiveAtStart(frmMain& window, const QString& path) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.StartWhenShown(path);
    QCoreApplication::processEvents();
}

bool DropOn(frmMain& window, const QList<QUrl>& urls) {
    if (!window.acceptDrops()) return false;
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

}  // namespace

class OpenFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_{testing::TestTempRoot()};

    // Puts the file in the test's folder and gives it to the window, dropped on it or as
    // given at start; its path, or nothing when the window refused the drop.
    QString GiveFile(frmMain& window, const QString& name, Content content, bool dropped) {
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        Place(path, content);
        if (!dropped)
            GiveAtStart(window, path);
        else if (!DropOn(window, {QUrl::fromLocalFile(path)}))
            return {};
        return path;
    }

private Q_SLOTS:
    void opensWhatTheFileHolds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("dropped");
        // The start of the message when it cannot be opened; empty when it opens.
        QTest::addColumn<QString>("message");
        const QString fontFailure = QStringLiteral("Cannot open the font file");
        const QString archiveFailure = QStringLiteral("Cannot open the font from the archive");
        const QString importFailure = QStringLiteral("Cannot import the font file");
        for (bool dropped : {false, true}) {
            const char* how = dropped ? "dropped" : "at start";
            QTest::addRow("font file, %s", how)
                << "font.ldc" << int(Content::FontFile) << dropped << "";
            QTest::addRow("BDF font, %s", how) << "font.bdf" << int(Content::Bdf) << dropped << "";
            QTest::addRow("archive, %s", how)
                << "RESS.HQR" << int(Content::Archive) << dropped << "";
            QTest::addRow("archive backup, %s", how)
                << "ress.hqr.abc.bak" << int(Content::Archive) << dropped << "";
            QTest::addRow("junk, %s", how)
                << "junk.ldc" << int(Content::Junk) << dropped << fontFailure;
            QTest::addRow("missing file, %s", how)
                << "missing.ldc" << int(Content::Nothing) << dropped << fontFailure;
            QTest::addRow("junk archive, %s", how)
                << "junk.hqr" << int(Content::Junk) << dropped << archiveFailure;
            QTest::addRow("font file named as BDF, %s", how)
                << "wrong.bdf" << int(Content::FontFile) << dropped << importFailure;
        }
    }
    void opensWhatTheFileHolds() {
        QFETCH(QString, name);
        QFETCH(int, content);
        QFETCH(bool, dropped);
        QFETCH(QString, message);
        MainWindowFixture f;
        const QString path = GiveFile(*f.window, name, Content(content), dropped);
        QVERIFY(!path.isEmpty());

        if (message.isEmpty()) {
            QVERIFY(f.desktop.messages.empty());
            QVERIFY(testing::SameFont(f.table, testing::SampleFont(4)));
            QVERIFY(f.window->lblInfo->text().contains(
                QStringLiteral("Width: %1").arg(f.table[0].Width)));
        } else {
            QCOMPARE(f.desktop.messages.size(), size_t(1));
            const MessageRequest& shown = f.desktop.messages.front();
            QCOMPARE(shown.title, f.window->windowTitle());
            QCOMPARE(shown.icon, QMessageBox::Warning);
            QVERIFY2(shown.text.startsWith(QStringLiteral("%1 \"%2\": ").arg(message, path)),
                     qPrintable(shown.text));
            QVERIFY(testing::SameFont(f.table, GlyphTable()));
        }
        QVERIFY(f.window->mnuFileOpen->isEnabled());
    }

    // A bad file opened at start gives exactly the message File > Open gives for it.
    void startGivesOpensMessage() {
        const QString path = dir_.filePath(QStringLiteral("bad.ldc"));
        Place(path, Content::Junk);
        MainWindowFixture atStart;
        GiveAtStart(*atStart.window, path);
        MainWindowFixture byOpen;
        byOpen.desktop.fileReplies.push_back(path);
        byOpen.window->mnuFileOpen->trigger();
        QCOMPARE(atStart.desktop.messages.size(), size_t(1));
        QCOMPARE(byOpen.desktop.messages.size(), size_t(1));
        QCOMPARE(atStart.desktop.messages.front().text, byOpen.desktop.messages.front().text);
    }

    // A BDF file dropped does what Import From File does with it: the same notes about what
    // the reading changed, the same step, and Export and Import then open with its name.
    void aDroppedForeignFontIsImported() {
        const QString path = dir_.filePath(QStringLiteral("wide.bdf"));
        GlyphTable font;
        font[66] = testing::GlyphFromRows({"##"});
        QVERIFY(WriteFontFileAs(FontFormat::Bdf, FsPath(path), font));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bdf = file.readAll();
        file.close();
        bdf.replace("ENCODING 65\n", "ENCODING 300\n");
        testing::WriteFile(FsPath(path), std::vector<std::uint8_t>(bdf.begin(), bdf.end()));

        MainWindowFixture dropped;
        QVERIFY(DropOn(*dropped.window, {QUrl::fromLocalFile(path)}));
        MainWindowFixture imported;
        imported.desktop.fileReplies.push_back(path);
        imported.window->mnuFileImportFromFile->trigger();

        for (MainWindowFixture* f : {&dropped, &imported}) {
            QCOMPARE(f->desktop.messages.size(), size_t(1));
            QCOMPARE(f->window->mnuEditUndo->text(), QStringLiteral("&Undo Import From File"));
            QVERIFY(testing::SameFont(f->table, imported.table));
            f->window->mnuFileExport->trigger();  // cancelled
            QCOMPARE(f->desktop.fileRequests.back().fileName, path);
        }
        QCOMPARE(dropped.desktop.messages.front().text, imported.desktop.messages.front().text);
        QCOMPARE(dropped.desktop.messages.front().icon, QMessageBox::Information);
    }

    // The name of a font file given at start or dropped is what the next file dialog of
    // the font file commands opens with, and the font counts as saved. For the font of an
    // archive, Save offers a font file beside the archive, never the archive itself.
    void theFileTheFontCameFromNamesTheNextDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("offered");
        QTest::newRow("font file at start")
            << "font.ldc" << int(Content::FontFile) << false << "font.ldc";
        QTest::newRow("archive at start")
            << "ress.hqr" << int(Content::Archive) << false << "ress.ldc";
        QTest::newRow("archive dropped")
            << "RESS.HQR" << int(Content::Archive) << true << "RESS.ldc";
        QTest::newRow("backup dropped")
            << "ress.hqr.abc.bak" << int(Content::Archive) << true << "ress.hqr.abc.ldc";
    }
    void theFileTheFontCameFromNamesTheNextDialog() {
        QFETCH(QString, name);
        QFETCH(int, content);
        QFETCH(bool, dropped);
        QFETCH(QString, offered);
        MainWindowFixture f;
        const QString path = GiveFile(*f.window, name, Content(content), dropped);
        QVERIFY(!path.isEmpty());
        QVERIFY(!f.document.HasUnsavedChanges());
        f.window->mnuFileSave->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().fileName, dir_.filePath(offered));
    }

    // A file given by a relative name opens from the folder the program started in; Save
    // then offers its folder, not wherever the dialog would start.
    void aRelativeNameAtStartIsMadeWhole() {
        Place(dir_.filePath(QStringLiteral("ress.hqr")), Content::Archive);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        MainWindowFixture f;
        GiveAtStart(*f.window, QStringLiteral("ress.hqr"));
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(f.desktop.messages.empty());
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(4)));
        QCOMPARE(f.document.Source().path, FsPath(dir_.filePath(QStringLiteral("ress.hqr"))));
        f.window->mnuFileSave->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().fileName, dir_.filePath(QStringLiteral("ress.ldc")));
    }

    // A file given at start opens once the window is on screen, so its message stands over it.
    void aMessageAboutAFileAtStartStandsOverTheWindow() {
        const QString path = dir_.filePath(QStringLiteral("bad.ldc"));
        Place(path, Content::Junk);
        MainWindowFixture f;
        f.window->StartWhenShown(path);
        QCoreApplication::processEvents();
        QVERIFY(f.desktop.messages.empty());
        f.window->show();
        QTRY_COMPARE(f.desktop.messages.size(), size_t(1));
        QVERIFY(f.desktop.messageParentsShown.front());
    }

    void refusesDragsOfOtherThings() {
        const QString path = dir_.filePath(QStringLiteral("two.ldc"));
        Place(path, Content::FontFile);
        MainWindowFixture f;
        QVERIFY(!DropOn(*f.window, {}));
        QVERIFY(!DropOn(*f.window, {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
        QVERIFY(!DropOn(*f.window, {QUrl(QStringLiteral("https://example.org/font.ldc"))}));
        QVERIFY(f.desktop.messages.empty());
        QVERIFY(testing::SameFont(f.table, GlyphTable()));

        // While a file command runs (an archive read that lets events run), nothing else
        // opens: not a drop, not the file given at start.
        testing::Bytes padded = testing::SampleFontBytes(5);
        padded.resize(padded.size() + 200'000, 0x5A);
        const QString archive = dir_.filePath(QStringLiteral("large.hqr"));
        testing::WriteFile(FsPath(archive),
                           testing::BuildArchive({testing::TestEntry{testing::SampleBytes(9, 1)},
                                                  testing::TestEntry{padded}}));
        bool tried = false, droppedMeanwhile = true;
        QTimer::singleShot(0, f.window.get(), [&] {
            tried = true;
            droppedMeanwhile = DropOn(*f.window, {QUrl::fromLocalFile(path)});
        });
        f.desktop.fileReplies.push_back(archive);
        f.window->mnuFileOpenAr->trigger();
        QVERIFY(tried);
        QVERIFY(!droppedMeanwhile);
        QVERIFY(f.desktop.messages.empty());
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(5)));
    }
};

QTEST_MAIN(OpenFileTest)
#include "OpenFile_test.moc"
