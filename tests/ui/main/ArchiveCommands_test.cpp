// Open From Archive and Save To Archive, end to end through the main window.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "support/ArchiveBuilder.h"
#include "support/FakePlatform.h"
#include "support/Files.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/TestCompressor.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

using testing::Bytes;
using testing::TestEntry;

namespace {

// The game's layout: an entry before the font, zero slots, and entries behind it.
Bytes GameArchive(const Bytes& fontData, std::uint16_t compression) {
    // The entries fill slots 0 to 4 in this order, the font in slot 1, and slot 5 is the end slot
    // that closes the table. The tests that damage a slot rely on these numbers. The same
    // arguments give the same bytes, so a test can build the archive it expects and compare it
    // whole.
    return testing::BuildArchive({TestEntry{testing::SampleBytes(300, 1)},
                                  TestEntry{fontData, compression}, std::nullopt,
                                  TestEntry{testing::SampleBytes(5000, 2), 2, 9000}, std::nullopt});
}

// Each question mark stands for exactly one character, so only names of eight characters before
// ".tmp" count. Other files in the folder do not fail the check in cleanup().
QStringList TempFilesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("????????.tmp")}, QDir::Files);
}

// Matches a three-character part between the archive's name and ".bak". It fits only backups of
// "ress.hqr", so a test with another archive name has to list the folder itself.
QStringList Backups(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("ress.hqr.???.bak")}, QDir::Files);
}

// The glyph view shows glyph code's ink where the font says, from (50, 50).
bool ShowsGlyph(frmMain& window, const GlyphTable& font, int code) {
    // Checks blank pixels as well as ink, so a leftover of a glyph drawn earlier inside the same
    // box is noticed too. Pixels outside the glyph's box are not looked at.
    const Glyph& glyph = font[code];
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) {
            const bool white = window.picPreview->PixelAt(50 + x, 50 + y) == 0xFFFFFF;
            // Ink must not be white and a blank pixel must be, so the two flags have to differ.
            // Equal flags mean a missing ink pixel or a stray one.
            if (white == glyph.Pixels.IsInk(x, y)) return false;
        }
    // A glyph of width 0 passes through the loops without one comparison. Returning false for it
    // keeps an empty glyph from counting as shown.
    return glyph.Width > 0;
}

}  // namespace

// Drives the real window by triggering its menu actions, with the dialogs and message boxes
// answered by a fake platform. A test queues its replies, triggers an action, which returns once
// the command is done, and then reads the recorded requests, the document's font and the files on
// disk. init() builds a new window, document, platform and folder before each test and data row,
// so no state passes from one to the next.
class ArchiveCommandsTest : public QObject {
    Q_OBJECT

private:
    // Holds the queued replies and records what the window asked and said. The window is built on
    // its platform(), so it is declared first and destroyed last.
    testing::FakePlatform fake_;
    // The window keeps working on this document, so the document has to outlive it. That is why
    // cleanup() resets the window first.
    std::unique_ptr<FontDocument> document_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Only the path. No file exists there until a test writes one.
    QString archive_;

    void PlaceArchive(const Bytes& bytes) { testing::WriteFile(FsPath(archive_), bytes); }
    Bytes ArchiveBytes() const { return testing::ReadFile(FsPath(archive_)); }

private Q_SLOTS:
    void init() {
        // A new fake drops the replies left unused and the requests recorded by the test before,
        // so the counts in the next test start at zero.
        fake_ = testing::FakePlatform();
        document_ = std::make_unique<FontDocument>();
        window_ = std::make_unique<frmMain>(*document_, fake_.platform());
        dir_ = std::make_unique<QTemporaryDir>(testing::TestTempRoot());
        QVERIFY(dir_->isValid());
        archive_ = dir_->filePath(QStringLiteral("ress.hqr"));
        // The glyph view draws the current entry, so the ShowsGlyph() checks for 'C' depend on
        // this choice.
        window_->CurrentEntry = 'C';
    }
    void cleanup() {
        // Runs after each test and data row, so the successful, refused and cancelled commands are
        // all held to leaving no working file in either folder.
        QVERIFY2(TempFilesIn(fake_.ProgramFolder()).isEmpty() &&
                     TempFilesIn(fake_.TempFolder()).isEmpty(),
                 "a temporary file was left behind");
        window_.reset();
        document_.reset();
    }
    // Although it stands among the private slots, Qt Test does not run it as a test, because it
    // takes only slots that return void.
    const GlyphTable& Font() const { return document_->Table(); }

    void opensTheFontEntry_data() {
        QTest::addColumn<int>("compression");
        QTest::newRow("stored") << 0;
        QTest::newRow("scheme 1") << 1;
        QTest::newRow("scheme 2") << 2;
    }
    // The same font goes in stored or compressed by either scheme, and the outcome must be the
    // same for all three rows.
    void opensTheFontEntry() {
        QFETCH(int, compression);
        const Bytes font = testing::SampleFontBytes(4);
        // The entry's data and its compression number have to agree: for 0 the font's bytes go in
        // as they are, otherwise they are compressed with the scheme that the entry names.
        PlaceArchive(GameArchive(compression ? testing::Compress(font, compression) : font,
                                 std::uint16_t(compression)));
        // A name left by an earlier choice. The request must carry it to the dialog, and the
        // archive chosen there must replace it afterwards.
        window_->CommonDialog.FileName = QStringLiteral("/earlier/choice.ldc");
        fake_.fileReplies.push_back(archive_);

        window_->mnuFileOpenAr->trigger();

        QCOMPARE(fake_.fileRequests.size(), size_t(1));
        const FileRequest& request = fake_.fileRequests.front();
        QCOMPARE(request.kind, FileRequest::Kind::Open);
        QCOMPARE(request.fileName, QStringLiteral("/earlier/choice.ldc"));
        QCOMPARE(request.filters, CommonDialogControl::NameFilters(frmMain::kArchiveFilter));
        QVERIFY(fake_.messages.empty());
        // Compares with a font built separately from the archive, so a wrong entry or a damaged
        // decompression shows here, before the drawing is checked.
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(4)));
        QVERIFY(ShowsGlyph(*window_, Font(), 'C'));
        QVERIFY(
            window_->lblInfo->text().contains(QStringLiteral("Width: %1").arg(Font()['C'].Width)));
        QCOMPARE(window_->CommonDialog.FileName, archive_);
        // The file commands are off while an entry is read, so this shows that they came back on.
        QVERIFY(window_->mnuFileOpen->isEnabled());
    }

    // File names are bytes: valid UTF-8 reads as its text, and any name at all goes from the
    // platform to the window and back unchanged.
    void carriesEveryFileNameUnchanged() {
        const auto Utf16 = [](std::u16string_view units) {
            return QString::fromUtf16(units.data(), qsizetype(units.size()));
        };
        // A byte that is not part of valid UTF-8 becomes the lone surrogate 0xDC00 plus the byte:
        // E9 gives U+DCE9. Valid text cannot contain a lone surrogate, so the way back is
        // unambiguous. A genuine U+FFFD, as in the third name, stays itself and is not taken for a
        // failed conversion. The overlong C0 AF is kept as two escaped bytes and so does not turn
        // into a slash.
        const std::pair<std::string, QString> names[] = {
            {"ress.hqr", QStringLiteral("ress.hqr")},
            {"caf\xC3\xA9.hqr", QStringLiteral("caf\u00E9.hqr")},
            {"\xE2\x82\xAC\xEF\xBF\xBD", QStringLiteral("\u20AC\uFFFD")},  // three bytes each
            {"\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
            {"r\xE9ss.hqr", Utf16(u"r\xDCE9ss.hqr")},        // Latin-1, not UTF-8
            {"\xC3", Utf16(u"\xDCC3")},                      // cut off
            {"\xC0\xAF", Utf16(u"\xDCC0\xDCAF")},            // overlong
            {"\xED\xA0\x80", Utf16(u"\xDCED\xDCA0\xDC80")},  // a surrogate
            {"\xFF\xFE/x", Utf16(u"\xDCFF\xDCFE/x")},
        };
        // Both directions are checked, since a conversion that loses a byte could still show a
        // plausible name but would then reach a different file.
        for (const auto& [bytes, shown] : names) {
            QCOMPARE(FsName(std::string_view(bytes)), shown);
            QCOMPARE(FsPath(shown).native(), bytes);
        }
        // A dropped file's address carries the bytes as escapes.
        QCOMPARE(FsPath(FsNameOfUrl(QUrl(QStringLiteral("file:///tmp/r%E9ss%20x.hqr")))).native(),
                 std::string("/tmp/r\xE9ss x.hqr"));
        // Here the address holds the two UTF-8 bytes of one letter, which must come back as that
        // letter and not as two escaped bytes.
        QCOMPARE(FsNameOfUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/caf\u00E9.hqr"))),
                 QStringLiteral("/tmp/caf\u00E9.hqr"));
    }

    // An archive whose name is not valid UTF-8 opens, and saves with its backup beside it.
    void opensAndSavesAnArchiveWhoseNameIsNotUtf8() {
        // The path is put together from raw bytes, without passing the odd name through a QString,
        // so the file on disk really has the byte E9 in its name.
        const std::filesystem::path path = FsPath(dir_->path()) / "r\xE9ss.hqr";
        const Bytes former = GameArchive(testing::SampleFontBytes(4), 0);
        QVERIFY(testing::WriteFile(path, former));
        // The dialog's reply is the name in its escaped text form, which the window must turn back
        // into the same bytes to find the file.
        fake_.fileReplies.push_back(FsName(path));
        window_->mnuFileOpenAr->trigger();
        QVERIFY(fake_.messages.empty());
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(4)));
        // Makes the font differ from the archive's, so the save has something to change and the
        // backup can be told from the new archive.
        document_->ReplaceFont(testing::SampleFont(5), QStringLiteral("Edit"));
        fake_.fileReplies.push_back(FsName(path));
        window_->mnuFileSaveAr->trigger();
        // The description checks for an empty list itself, because QVERIFY2 can evaluate it even
        // when the condition holds, and front() needs at least one message.
        QVERIFY2(fake_.messages.empty(),
                 qPrintable(fake_.messages.empty() ? QString() : fake_.messages.front().text));
        // Collects whatever else lies in the folder, whatever its name, so a forgotten working
        // file would raise the count above the one backup expected.
        std::vector<std::string> backups;
        for (const auto& item : std::filesystem::directory_iterator(path.parent_path()))
            if (item.path() != path) backups.push_back(item.path().filename().native());
        QCOMPARE(backups.size(), size_t(1));
        QVERIFY(backups.front().starts_with("r\xE9ss.hqr."));
        QVERIFY(testing::ReadFile(path.parent_path() / backups.front()) == former);
    }

    // Each row breaks a different stage: finding the entry, reading the archive's table,
    // decompressing, and decoding the font. The reason column is a part of the message that tells
    // these stages apart.
    void refusesABadArchiveAndKeepsTheFont_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("reason");
        Bytes noEntry = GameArchive(testing::SampleFontBytes(4), 0);
        // A slot of 0 marks an entry as absent, so the font is missing although its bytes are
        // still in the file.
        testing::PutSlot(noEntry, 1, 0);
        QTest::newRow("slot 1 holds 0") << testing::QBytes(noEntry) << QStringLiteral("no entry 1");
        QTest::newRow("too short") << testing::QBytes({1, 2, 3}) << QStringLiteral("too short");
        QTest::newRow("malformed data")
            << testing::QBytes(GameArchive({0x00, 0xF0, 0xFF}, 1)) << QStringLiteral("compressed");
        // The entry is stored and well formed, so reading the archive succeeds and the refusal has
        // to come from decoding the font.
        QTest::newRow("not a font") << testing::QBytes(GameArchive(testing::SampleBytes(900, 3), 0))
                                    << QStringLiteral("not a font");
    }
    void refusesABadArchiveAndKeepsTheFont() {
        QFETCH(QByteArray, archive);
        QFETCH(QString, reason);
        testing::WriteAll(archive_, archive);
        // Font 9 differs from font 4 in the archives, so a font replaced too early cannot pass for
        // the one that was kept.
        document_->Load(testing::SampleFont(9));
        fake_.fileReplies.push_back(archive_);

        window_->mnuFileOpenAr->trigger();

        QVERIFY(testing::SameFont(Font(), testing::SampleFont(9)));
        QVERIFY(ShowsGlyph(*window_, Font(), 'C'));
        QCOMPARE(fake_.messages.size(), size_t(1));
        const MessageRequest& message = fake_.messages.front();
        QCOMPARE(message.icon, QMessageBox::Warning);
        QCOMPARE(message.title, window_->windowTitle());
        // The fixed opening names the command and the full path; the reason that varies by row is
        // looked for separately, so its wording may grow around the expected part.
        QVERIFY2(
            message.text.startsWith(
                QStringLiteral("Cannot open the font from the archive \"%1\": ").arg(archive_)),
            qPrintable(message.text));
        QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    }

    // The working file of Open From Archive goes to the platform's folders: the program's
    // folder, else the temporary folder; with neither usable the font stays as it was.
    void workingFileGoesToThePlatformsFolders_data() {
        // Four rows cover both flags. The last expects no folder at all, and with it one message
        // and the old font.
        QTest::addColumn<bool>("programFolderUsable");
        QTest::addColumn<bool>("tempFolderUsable");
        QTest::addColumn<QString>("used");  // the folder that holds the file while it is read
        QTest::newRow("both: the program folder first") << true << true << "program";
        QTest::newRow("program folder") << true << false << "program";
        QTest::newRow("temporary folder") << false << true << "temp";
        QTest::newRow("neither") << false << false << "";
    }
    void workingFileGoesToThePlatformsFolders() {
        QFETCH(bool, programFolderUsable);
        QFETCH(bool, tempFolderUsable);
        QFETCH(QString, used);
        // A plain file stands where a folder should be: nothing can be made in it.
        const QString notAFolder = dir_->filePath(QStringLiteral("not-a-folder"));
        testing::WriteAll(notAFolder, "x");
        // The platform's folders are switched before the command runs. Each flag affects only its
        // own folder, so a row can take away one and leave the other working.
        if (!programFolderUsable) fake_.programFolder = notAFolder;
        if (!tempFolderUsable) fake_.tempFolder = notAFolder;
        document_->Load(testing::SampleFont(9));
        PlaceArchive(GameArchive(testing::SampleFontBytes(4), 0));
        fake_.fileReplies.push_back(archive_);
        // The read lets window events run while the working file is being filled.
        QStringList seen;
        // The working file is gone by the time trigger() returns, so it can only be seen from
        // inside the command. A timer of interval 0 fires whenever the command lets events run.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            // Notes each folder once, on the first sight of something in it. A plain file in place
            // of a folder lists no entries and so counts as empty.
            for (const auto& [name, folder] :
                 {std::pair{QStringLiteral("program"), fake_.ProgramFolder()},
                  std::pair{QStringLiteral("temp"), fake_.TempFolder()}})
                if (!QDir(folder).isEmpty() && !seen.contains(name)) seen << name;
        });
        watcher.start(0);

        window_->mnuFileOpenAr->trigger();

        // The whole list is compared, so using the right folder is not enough: a file that also
        // appeared in the other folder would fail the row.
        QCOMPARE(seen, used.isEmpty() ? QStringList() : QStringList{used});
        const bool opened = programFolderUsable || tempFolderUsable;
        QCOMPARE(fake_.messages.size(), opened ? size_t(0) : size_t(1));
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(opened ? 4 : 9)));
    }

    void cancellingChangesNothing() {
        document_->Load(testing::SampleFont(9));
        PlaceArchive(GameArchive(testing::SampleFontBytes(4), 0));
        const Bytes before = ArchiveBytes();
        // An empty reply stands for a cancelled dialog. Each of the two commands takes one, which
        // the count of two requests confirms.
        fake_.fileReplies.push_back(std::nullopt);
        window_->mnuFileOpenAr->trigger();
        fake_.fileReplies.push_back(std::nullopt);
        window_->mnuFileSaveAr->trigger();
        QCOMPARE(fake_.fileRequests.size(), size_t(2));
        QVERIFY(fake_.messages.empty());
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(9)));
        QVERIFY(ArchiveBytes() == before);
        QVERIFY(Backups(dir_->path()).isEmpty());
    }

    void savesTheFontAndOpensItAgain() {
        // Font 4 goes in compressed and font 5 comes out stored, so the result shows both a new
        // font and a new compression number in slot 1.
        const Bytes original = GameArchive(testing::Compress(testing::SampleFontBytes(4), 2), 2);
        PlaceArchive(original);
        document_->Load(testing::SampleFont(5));
        window_->CommonDialog.FileName = archive_;
        fake_.fileReplies.push_back(archive_);

        window_->mnuFileSaveAr->trigger();

        QVERIFY(fake_.messages.empty());
        // Save To Archive asks for an existing file to put the font into, so it uses the Open kind
        // of dialog.
        QCOMPARE(fake_.fileRequests.back().kind, FileRequest::Kind::Open);
        QCOMPARE(fake_.fileRequests.back().fileName, archive_);
        QCOMPARE(fake_.fileRequests.back().filters,
                 CommonDialogControl::NameFilters(frmMain::kArchiveFilter));
        // Equality over the whole file shows that the other entries and the empty slots were
        // carried over unchanged and that the table fits the font's new length.
        QVERIFY(ArchiveBytes() == GameArchive(testing::SampleFontBytes(5), 0));
        const QStringList backups = Backups(dir_->path());
        QCOMPARE(backups.size(), 1);
        QVERIFY(testing::ReadFile(FsPath(dir_->filePath(backups.front()))) == original);
        QCOMPARE(window_->ProgressBar1->value(), 0);

        // Clears the font first, so that font 5 can only come back from the archive and not from
        // what was still in the document.
        window_->mnuFileNew->trigger();
        fake_.fileReplies.push_back(archive_);
        window_->mnuFileOpenAr->trigger();
        QVERIFY(fake_.messages.empty());
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(5)));
        QVERIFY(ShowsGlyph(*window_, Font(), 'C'));
    }

    void refusesAFontThatDoesNotFit() {
        PlaceArchive(GameArchive(testing::SampleFontBytes(4), 0));
        const Bytes before = ArchiveBytes();
        GlyphTable unfit = testing::SampleFont(5);
        // One more than a byte can hold, so encoding the font fails before there is anything to
        // put into the archive.
        unfit['Z'].ScreenY = 256;
        document_->Load(unfit);
        fake_.fileReplies.push_back(archive_);

        window_->mnuFileSaveAr->trigger();

        QCOMPARE(fake_.messages.size(), size_t(1));
        const QString text = fake_.messages.front().text;
        QVERIFY2(text.startsWith(
                     QStringLiteral("Cannot save the font to the archive \"%1\": ").arg(archive_)),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("90")), qPrintable(text));  // glyph 'Z'
        QVERIFY(ArchiveBytes() == before);
        // Hidden files are listed too, so neither a backup nor a working file with a leading dot
        // can stay behind unnoticed.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ress.hqr")});
    }

    void refusesAnArchiveItCannotRebuild() {
        Bytes archive = GameArchive(testing::SampleFontBytes(4), 0);
        // The last slot should give the archive's length. Three past it makes the table disagree
        // with the file, and the archive must be refused before it is touched.
        testing::PutSlot(archive, 5, std::int32_t(archive.size()) + 3);  // no end slot
        PlaceArchive(archive);
        fake_.fileReplies.push_back(archive_);

        window_->mnuFileSaveAr->trigger();

        QCOMPARE(fake_.messages.size(), size_t(1));
        QVERIFY2(fake_.messages.front().text.contains(QStringLiteral("file's length")),
                 qPrintable(fake_.messages.front().text));
        QVERIFY(ArchiveBytes() == archive);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ress.hqr")});
    }

    // A large stored entry lets window events run between blocks; meanwhile the file
    // commands are off and a click on one of them does nothing.
    void fileCommandsWaitWhileAnEntryIsRead() {
        // 200,000 more bytes in a stored entry make the read take several blocks, and so give
        // window events a chance to run. The font still decodes as font 4.
        Bytes padded = testing::SampleFontBytes(4);
        padded.resize(padded.size() + 200'000, 0x5A);  // the reader ignores what follows
        PlaceArchive(GameArchive(padded, 0));
        fake_.fileReplies.push_back(archive_);
        // Each flag starts at the value that fails its check, so a timer that does not fire during
        // the command cannot pass the test.
        bool ran = false, enabled = true;
        QTimer::singleShot(0, window_.get(), [&] {
            ran = true;
            enabled = window_->mnuFileSaveAr->isEnabled() || window_->mnuFileOpen->isEnabled();
            window_->mnuFileOpenAr->trigger();  // must not start a second command
        });

        window_->mnuFileOpenAr->trigger();

        QVERIFY(ran);
        QVERIFY(!enabled);
        // Starting a second command would have asked for another file, so one request proves that
        // the inner trigger did nothing.
        QCOMPARE(fake_.fileRequests.size(), size_t(1));
        QVERIFY(testing::SameFont(Font(), testing::SampleFont(4)));
        QVERIFY(window_->mnuFileSaveAr->isEnabled());
    }
};

}  // namespace orvex

// The class is declared in a .cpp file, so its Q_OBJECT code has to be included from the .moc file
// below; without that the test does not link.
QTEST_MAIN(orvex::ArchiveCommandsTest)
#include "ArchiveCommands_test.moc"
