// What the user sees when File > Save or File > Save To Archive meets a failing disk: one
// warning that names the file and the system's reason, and on disk the former font file or
// archive byte for byte, a backup only when it is complete, and no temporary file. And what
// the user is told when a save succeeds but cannot keep the former file's owner.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArchiveBuilder.h"
#include "support/FaultInjection.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/main/frmMain.h"

namespace orvex {

using testing::Bytes;
using testing::TestEntry;

namespace {

enum class Fault {
    SaveIntoAFile,
    SaveIntoAFolderThatCannotBeWritten,
    SaveOnAFullDisk,
    SaveToAReadOnlyArchive,
    SaveToArchiveOnAFullDisk,
    SaveToAnArchiveThatVanishes,
    SaveToAnArchiveAnotherProgramSavesInto,
};

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// Temporary files that the commands may make: in the program's folder, or in the user's
// temporary folder when the program's folder cannot be written.
QStringList TemporaryFiles(testing::FakePlatform& desktop) {
    QStringList found;
    for (const QString& folder : {desktop.ProgramFolder(), desktop.TempFolder()})
        for (const QString& name :
             QDir(folder).entryList({QStringLiteral("????????.tmp")}, QDir::Files))
            found << QDir(folder).filePath(name);
    return found;
}

}  // namespace

class FaultCasesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::MainWindowFixture> f_;
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init() {
        f_ = std::make_unique<testing::MainWindowFixture>();
        f_->Load(testing::SampleFont(5));
        dir_ = std::make_unique<QTemporaryDir>(testing::TestTempRoot());
        QVERIFY(dir_->isValid());
        chmod(QFile::encodeName(dir_->path()).constData(), 0777);
    }
    void cleanup() {
        chmod(QFile::encodeName(dir_->path()).constData(), 0777);
        f_.reset();
        dir_.reset();
    }

    // A user who may write another user's file saves it as their own and is told so, once
    // the save is done, by Save, Export and Save To Archive alike.
    void saveSaysWhatItCouldNotKeep_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Save") << QStringLiteral("font.ldc");
        QTest::newRow("Export") << QStringLiteral("font.bdf");
        QTest::newRow("Save To Archive") << QStringLiteral("ress.hqr");
    }
    void saveSaysWhatItCouldNotKeep() {
        QFETCH(QString, name);
        if (geteuid() != 0) QSKIP("the former file must belong to another user");
        const QString file = dir_->filePath(name);
        const bool toArchive = name.endsWith(QStringLiteral(".hqr"));
        testing::WriteFile(FsPath(file), toArchive ? testing::BuildArchive(
                                                         {TestEntry{testing::SampleBytes(30, 1)},
                                                          TestEntry{testing::SampleBytes(10, 2)}})
                                                   : testing::SampleFontBytes(2));
        chmod(QFile::encodeName(file).constData(), 0666);
        f_->desktop.fileReplies.push_back(file);
        if (!toArchive) f_->desktop.messageReplies.push_back(QMessageBox::Yes);  // replace it
        f_->desktop.TempFolder();  // made while the test is still root
        {
            testing::Unprivileged user(FsPath(dir_->path()));
            if (!user.active()) QSKIP("no unprivileged user can reach the test's folder");
            (toArchive               ? f_->window->mnuFileSaveAr
             : name.endsWith(".ldc") ? f_->window->mnuFileSave
                                     : f_->window->mnuFileExport)
                ->trigger();
        }
        QVERIFY(!f_->desktop.messages.empty());
        const MessageRequest& message = f_->desktop.messages.back();
        qInfo("the user is told: %s", qPrintable(message.text));
        QCOMPARE(message.icon, QMessageBox::Information);
        QCOMPARE(message.title, f_->window->windowTitle());
        QVERIFY2(
            message.text.startsWith(
                file + QStringLiteral(" is now owned by you: its owner root could not be kept.")),
            qPrintable(message.text));
        struct stat now {};
        QVERIFY(stat(QFile::encodeName(file).constData(), &now) == 0);
        QCOMPARE(now.st_uid, uid_t(65534));
    }

    void failingSaveKeepsWhatWasOnDisk_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Save into a path whose folder is a file")
            << int(Fault::SaveIntoAFile) << QStringLiteral("Not a directory");
        QTest::newRow("Save into a folder that cannot be written")
            << int(Fault::SaveIntoAFolderThatCannotBeWritten)
            << QStringLiteral("Permission denied");
        QTest::newRow("Save on a disk that fills up")
            << int(Fault::SaveOnAFullDisk) << QStringLiteral("File too large");
        QTest::newRow("Save To Archive, read-only archive")
            << int(Fault::SaveToAReadOnlyArchive) << QStringLiteral("Permission denied");
        QTest::newRow("Save To Archive on a disk that fills up")
            << int(Fault::SaveToArchiveOnAFullDisk) << QStringLiteral("File too large");
        QTest::newRow("Save To Archive, archive gone after the dialog")
            << int(Fault::SaveToAnArchiveThatVanishes)
            << QStringLiteral("No such file or directory");
        QTest::newRow("Save To Archive while another program saves into it")
            << int(Fault::SaveToAnArchiveAnotherProgramSavesInto)
            << QStringLiteral("another program is saving into");
    }
    void failingSaveKeepsWhatWasOnDisk() {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        const Fault kind = Fault(fault);
        const bool toArchive = kind >= Fault::SaveToAReadOnlyArchive;
        const QStringList temporaryBefore = TemporaryFiles(f_->desktop);

        // The former file: a font file, or a game archive whose font entry is shorter than
        // the font about to be saved.
        QString file =
            dir_->filePath(toArchive ? QStringLiteral("ress.hqr") : QStringLiteral("font.ldc"));
        const Bytes former =
            toArchive ? testing::BuildArchive({TestEntry{testing::SampleBytes(300, 1)},
                                               TestEntry{testing::SampleBytes(10, 2)},
                                               TestEntry{testing::SampleBytes(9000, 3), 2}})
                      : testing::SampleFontBytes(2);
        testing::WriteFile(FsPath(file), former);
        const std::size_t fontLength = EncodeFont(f_->table).value().size();
        f_->desktop.messageReplies.push_back(
            QMessageBox::Yes);  // "File already exists. Replace it?"

        std::optional<testing::FileSizeLimit> limit;
        std::optional<testing::Unprivileged> user;
        int otherSave = -1;
        const QByteArray folder = QFile::encodeName(dir_->path());
        switch (kind) {
            case Fault::SaveIntoAFile:
                file += QStringLiteral("/font.ldc");
                break;
            case Fault::SaveIntoAFolderThatCannotBeWritten:
                chmod(folder.constData(), 0555);
                user.emplace(FsPath(dir_->path()));
                break;
            case Fault::SaveToAReadOnlyArchive:
                chmod(QFile::encodeName(file).constData(), 0444);
                user.emplace(FsPath(dir_->path()));
                break;
            case Fault::SaveOnAFullDisk:
                limit.emplace(fontLength / 2);
                break;
            case Fault::SaveToArchiveOnAFullDisk:
                // Room for the font, not for the longer rebuilt archive.
                limit.emplace(former.size() + (fontLength - 10) / 2);
                break;
            case Fault::SaveToAnArchiveThatVanishes:
                // The font is written between the dialog and the rebuild; it drives the bar.
                connect(f_->window->ProgressBar1, &QProgressBar::valueChanged, this,
                        [file] { QFile::remove(file); });
                break;
            case Fault::SaveToAnArchiveAnotherProgramSavesInto:
                // The other program holds the lock that every save into the archive takes.
                otherSave = open(QFile::encodeName(file).constData(), O_RDONLY);
                QVERIFY(otherSave >= 0 && flock(otherSave, LOCK_EX) == 0);
                break;
        }
        if (user && !user->active()) QSKIP("no unprivileged user can reach the test's folder");
        f_->desktop.fileReplies.push_back(file);
        (toArchive ? f_->window->mnuFileSaveAr : f_->window->mnuFileSave)->trigger();
        limit.reset();
        user.reset();
        if (otherSave >= 0) close(otherSave);

        // Saving over an existing font file asks first; the user said Yes.
        const bool replacing = !toArchive && kind != Fault::SaveIntoAFile;
        QCOMPARE(f_->desktop.messages.size(), replacing ? size_t(2) : size_t(1));
        if (replacing)
            QCOMPARE(f_->desktop.messages.front().text,
                     QStringLiteral("File already exists. Replace it?"));
        const MessageRequest& message = f_->desktop.messages.back();
        qInfo("the user is told: %s", qPrintable(message.text));
        QCOMPARE(message.icon, QMessageBox::Warning);
        QCOMPARE(message.title, f_->window->windowTitle());
        const QString start = toArchive ? QStringLiteral("Cannot save the font to the archive")
                                        : QStringLiteral("Cannot save the font file");
        QVERIFY2(message.text.startsWith(QStringLiteral("%1 \"%2\": ").arg(start, file)),
                 qPrintable(message.text));
        QVERIFY2(message.text.contains(reason), qPrintable(message.text));
        // An archive that is gone is not said to be unchanged.
        if (toArchive)
            QCOMPARE(message.text.endsWith(QStringLiteral("The archive is unchanged.")),
                     kind != Fault::SaveToAnArchiveThatVanishes);

        QCOMPARE(TemporaryFiles(f_->desktop), temporaryBefore);
        QDir folderNow(dir_->path());
        QStringList names = folderNow.entryList(QDir::Files | QDir::System | QDir::Hidden);
        if (kind == Fault::SaveToAnArchiveThatVanishes) {
            QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
            return;
        }
        const QString formerName =
            toArchive ? QStringLiteral("ress.hqr") : QStringLiteral("font.ldc");
        QVERIFY(testing::ReadFile(FsPath(dir_->filePath(formerName))) == former);
        // A save that did not happen leaves no backup either.
        QVERIFY(names.removeOne(formerName));
        QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
    }
};

}  // namespace orvex

QTEST_MAIN(orvex::FaultCasesTest)
#include "FaultCases_test.moc"
