// Unsaved changes outlive the window that held them: kept at each step and, for an open
// editor session, within a second; offered back at the next start once that window no longer
// runs, after it was killed or told to end; gone with a clean exit, a save or Discard.
#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <csignal>

#include "base/RecoveryFile.h"
#include "font/FontFile.h"
#include "font/RecoveryRecord.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/FsPath.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/editor/frmEdit.h"

using namespace orvex;
using orvex::testing::MainWindowFixture;
using Caption = std::pair<QMessageBox::StandardButton, QString>;

namespace {

constexpr char kChildFlag[] = "--hold-document";
const Glyph kChanged = testing::GlyphFromRows({"##.", ".##"}, 1, 2);

// The font file the windows open: glyph 65 blank, of the changed glyph's size.
GlyphTable StartFont() {
    GlyphTable font = testing::SampleFont(4);
    font[65] = testing::GlyphFromRows({"...", "..."}, 1, 2);
    return font;
}

std::filesystem::path RecoveryFolderIn(const QString& state) {
    return FsPath(state) / "recovery";
}

// The recovery files in the state folder, as the records they hold.
std::vector<RecoveryRecord> Kept(const QString& state) {
    std::vector<RecoveryRecord> records;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(RecoveryFolderIn(state), error))
        if (item.path().extension() == ".recovery")
            if (Result<RecoveryRecord> record = DecodeRecovery(testing::ReadFile(item.path())))
                records.push_back(std::move(record).value());
    return records;
}

// The child: a window on a font file, changed by a step or by an editor session left open,
// that says "ready" once the change is in its recovery file and then waits to be ended.
int HoldDocument(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString state = QString::fromLocal8Bit(argv[2]);
    const QString font = QString::fromLocal8Bit(argv[3]);
    const bool inEditor = QByteArray(argv[4]) == "editor";
    testing::FakePlatform desktop;
    desktop.programFolder = desktop.tempFolder = desktop.stateFolder = state;
    FontDocument document;
    frmMain window(document, desktop.platform());
    window.show();
    desktop.fileReplies.push_back(font);
    window.mnuFileOpen->trigger();
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        for (const RecoveryRecord& record : Kept(state))
            if (record.font[65] == kChanged) {
                std::printf("ready\n");
                std::fflush(stdout);
                ready.stop();
            }
    });
    ready.start(20);
    if (!inEditor) {
        document.StoreGlyph(65, kChanged, "Edit Glyph");
        return app.exec();
    }
    window.CurrentEntry = 65;
    // The editor opens as the user opens it, from the running program.
    QTimer::singleShot(0, [&window] {
        QTimer::singleShot(0, [] {
            auto* editor = qobject_cast<frmEdit*>(QApplication::activeModalWidget());
            if (!editor) std::exit(3);
            // A stroke over the blank glyph, still held: cells (0, 0), (1, 0), (1, 1), (2, 1).
            editor->picEdit_MouseDown(Qt::LeftButton, QPointF(1, 1));
            for (QPointF cell : {QPointF(9, 1), QPointF(9, 9), QPointF(17, 9)})
                editor->picEdit_MouseMove(Qt::LeftButton, cell);
        });
        window.cmdEdit->click();
    });
    return app.exec();
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString state_;
    QString Path(const QString& name) const { return dir_->filePath(name); }

    // A child holding a document with unsaved changes, once they are kept.
    std::unique_ptr<QProcess> StartChild(const QString& how) {
        auto child = std::make_unique<QProcess>();
        child->start(QCoreApplication::applicationFilePath(),
                     {kChildFlag, state_, Path("font.ldc"), how});
        if (!child->waitForStarted(10000)) return nullptr;
        while (!child->canReadLine() && child->waitForReadyRead(20000)) {
        }
        if (child->readLine() != "ready\n") return nullptr;
        return child;
    }
    // A window started on the state folder, as main() starts it.
    void Start(MainWindowFixture& f) {
        f.desktop.stateFolder = state_;
        f.window = std::make_unique<frmMain>(f.document, f.desktop.platform());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->StartWhenShown();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>(testing::TestTempRoot());
        state_ = dir_->filePath(QStringLiteral("state"));
        QVERIFY(QDir().mkpath(state_));
        QVERIFY(testing::WriteFile(FsPath(Path("font.ldc")), EncodeFont(StartFont()).value()));
    }

    // Killed (a crash, kill -9, a power cut) or told to end (a logout), the window leaves
    // its changes, the next start offers them back with Recover as the default, and Recover
    // brings back the font, where it came from and its unsaved state.
    void aWindowThatEndedLeavesItsChanges_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::newRow("a step, killed") << "step" << SIGKILL;
        QTest::newRow("an editor session, killed") << "editor" << SIGKILL;
        QTest::newRow("a step, SIGTERM") << "step" << SIGTERM;
        QTest::newRow("an editor session, SIGHUP") << "editor" << SIGHUP;
    }
    void aWindowThatEndedLeavesItsChanges() {
        QFETCH(QString, how);
        QFETCH(int, signal);
        std::unique_ptr<QProcess> child = StartChild(how);
        QVERIFY(child);
        ::kill(pid_t(child->processId()), signal);
        QVERIFY(child->waitForFinished(20000));
        // Told to end, it ends by itself once the changes are kept.
        if (signal != SIGKILL) {
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
        }

        MainWindowFixture f;
        Start(f);
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        const MessageRequest& offer = f.desktop.messages.front();
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Orvex Font closed without saving the changes "
                                    "to font\\.ldc \\(\\d\\d:\\d\\d\\)\\. Recover them\\?$"))
                     .match(offer.text)
                     .hasMatch(),
                 qPrintable(offer.text));
        QCOMPARE(offer.buttons, QMessageBox::Yes | QMessageBox::Discard);
        QCOMPARE(offer.defaultButton, QMessageBox::Yes);
        QCOMPARE(offer.captions, (QList<Caption>{{QMessageBox::Yes, "&Recover"},
                                                 {QMessageBox::Discard, "&Discard"}}));
        QCOMPARE(f.table[65], kChanged);
        QCOMPARE(f.table[66], StartFont()[66]);
        QVERIFY(f.document.HasUnsavedChanges());
        QCOMPARE(f.window->windowHandle()->title(), "*" + f.window->windowTitle());
        QCOMPARE(f.document.Source().kind, FontSource::Kind::FontFile);
        QCOMPARE(f.document.Source().path, FsPath(Path("font.ldc")));
        // The changes are this window's now: kept once, in its own file.
        QCOMPARE(Kept(state_).size(), std::size_t(1));
        QVERIFY(RecoveryFile::FindLeftOver(RecoveryFolderIn(state_)).empty());

        // Saved, nothing is left to recover.
        f.desktop.fileReplies.push_back(Path("font.ldc"));
        f.desktop.messageReplies.push_back(QMessageBox::Yes);
        f.window->mnuFileSave->trigger();
        QVERIFY(!f.document.HasUnsavedChanges());
        QTRY_VERIFY(Kept(state_).empty());
    }

    // Discard drops the changes for good; a start after it asks nothing.
    void discardDropsTheChanges() {
        std::unique_ptr<QProcess> child = StartChild(QStringLiteral("step"));
        QVERIFY(child);
        child->kill();
        QVERIFY(child->waitForFinished(20000));
        MainWindowFixture discarding;
        discarding.desktop.messageReplies.push_back(QMessageBox::Discard);
        Start(discarding);
        QCOMPARE(discarding.desktop.messages.size(), std::size_t(1));
        QVERIFY(!discarding.document.HasUnsavedChanges());
        QVERIFY(discarding.table == GlyphTable());
        QVERIFY(Kept(state_).empty());
        MainWindowFixture next;
        Start(next);
        QVERIFY(next.desktop.messages.empty());
    }

    // Each window keeps its own file under its own lock: a window still running is never
    // offered, and a clean exit, after Discard at its question, removes its file.
    void windowsKeepTheirOwnFiles() {
        MainWindowFixture a, b;
        for (MainWindowFixture* f : {&a, &b}) {
            Start(*f);
            f->document.StoreGlyph(65, kChanged, "Edit Glyph");
        }
        QTRY_COMPARE(Kept(state_).size(), std::size_t(2));
        MainWindowFixture c;
        Start(c);
        QVERIFY(c.desktop.messages.empty());

        a.desktop.messageReplies.push_back(QMessageBox::Discard);
        QVERIFY(a.window->close());
        QCOMPARE(Kept(state_).size(), std::size_t(1));
        // Undoing back to what is stored leaves nothing to recover either.
        b.window->mnuEditUndo->trigger();
        QTRY_VERIFY(Kept(state_).empty());
        // With the windows, their locks go; nothing is left behind.
        for (MainWindowFixture* f : {&a, &b, &c}) f->window.reset();
        QVERIFY(testing::FileNames(RecoveryFolderIn(state_)).empty());
    }

    // A file that cannot be read is no font to recover, and stays unless the user deletes it.
    void aDamagedFileIsNeitherRecoveredNorLost() {
        std::filesystem::create_directories(RecoveryFolderIn(state_));
        const std::filesystem::path damaged = RecoveryFolderIn(state_) / "abcdefgh.recovery";
        QVERIFY(
            testing::WriteFile(damaged, testing::BytesOf("Orvex Font recovery 1\nkept-at x\n")));
        MainWindowFixture f;
        Start(f);
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QVERIFY2(f.desktop.messages.front().text.contains("cannot be read"),
                 qPrintable(f.desktop.messages.front().text));
        QCOMPARE(f.desktop.messages.front().defaultButton, QMessageBox::No);
        QVERIFY(std::filesystem::exists(damaged));
        QVERIFY(f.table == GlyphTable());
    }

    // The file given at start opens unless changes were recovered, which it would replace.
    void recoveredChangesComeBeforeTheFileGivenAtStart() {
        std::unique_ptr<QProcess> child = StartChild(QStringLiteral("step"));
        QVERIFY(child);
        child->kill();
        QVERIFY(child->waitForFinished(20000));
        testing::WriteFile(FsPath(Path("other.ldc")), testing::SampleFontBytes(7));
        MainWindowFixture f;
        f.desktop.stateFolder = state_;
        f.window = std::make_unique<frmMain>(f.document, f.desktop.platform());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->StartWhenShown(Path("other.ldc"));
        QCoreApplication::processEvents();
        QCOMPARE(f.table[65], kChanged);
        QCOMPARE(f.document.Source().path, FsPath(Path("font.ldc")));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 5 && std::string_view(argv[1]) == kChildFlag) return HoldDocument(argc, argv);
    QApplication app(argc, argv);
    RecoveryTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "Recovery_test.moc"
