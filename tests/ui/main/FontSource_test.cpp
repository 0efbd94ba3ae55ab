// The font knows where it came from: a save never puts a font file in place of the game's
// archive or of a file of another kind unasked, and never replaces silently what another
// program changed in the font's own file since it was read.
#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "support/ArchiveBuilder.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/FsPath.h"

using namespace orvex;
using orvex::testing::Bytes;
using orvex::testing::MainWindowFixture;
using orvex::testing::TestEntry;
using Caption = std::pair<QMessageBox::StandardButton, QString>;

namespace {

Bytes Archive(const Bytes& font, const Bytes& first = testing::SampleBytes(300, 1)) {
    return testing::BuildArchive(
        {TestEntry{first}, TestEntry{font}, TestEntry{testing::SampleBytes(500, 2)}});
}

// The font of an archive's entry 1 (stored).
GlyphTable FontIn(const Bytes& archive) {
    const std::int32_t entry = testing::SlotOf(archive, 1);
    const std::int32_t size = testing::SlotOf(archive, 2) - entry - 10;
    return DecodeFont(std::span(archive).subspan(std::size_t(entry) + 10, std::size_t(size)))
        .value();
}

Glyph Mark(int seed) {
    return testing::GlyphFromRows({"#.#", seed % 2 ? ".#." : "###"}, seed % 3, seed % 5);
}

}  // namespace

class FontSourceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString Path(const QString& name) const { return dir_->filePath(name); }
    void Place(const QString& name, const Bytes& bytes) {
        QVERIFY(testing::WriteFile(FsPath(Path(name)), bytes));
    }
    Bytes Read(const QString& name) const { return testing::ReadFile(FsPath(Path(name))); }
    // Opens the archive in the window as Open From Archive does.
    void OpenArchive(MainWindowFixture& f, const QString& name) {
        f.desktop.fileReplies.push_back(Path(name));
        f.window->mnuFileOpenAr->trigger();
        QVERIFY(f.desktop.messages.empty());
    }
    QString LastMessage(const MainWindowFixture& f) const {
        return f.desktop.messages.empty() ? QString() : f.desktop.messages.back().text;
    }

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>(testing::TestTempRoot());
        QVERIFY(dir_->isValid());
    }

    // Open the archive, change a glyph, and take every default: Ctrl+S and Return in its
    // dialog, then again at Exit's question. The archive stays as it was; the font goes to a
    // font file beside it, which the second save asks before it replaces.
    void everyDefaultKeepsTheArchive() {
        const Bytes archive = Archive(testing::SampleFontBytes(4));
        Place("ress.hqr", archive);
        MainWindowFixture f;
        f.desktop.acceptOfferedNames = true;
        OpenArchive(f, "ress.hqr");
        f.document.StoreGlyph(65, Mark(1), "Edit Glyph");

        f.window->mnuFileSave->trigger();
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("ress.ldc"));
        QVERIFY2(f.desktop.messages.empty(), qPrintable(LastMessage(f)));
        QVERIFY(Read("ress.hqr") == archive);
        QVERIFY(DecodeFont(Read("ress.ldc")).value() == f.table);
        QVERIFY(!f.document.HasUnsavedChanges());

        f.document.StoreGlyph(66, Mark(2), "Edit Glyph");
        f.window->show();
        f.window->mnuFileExit->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(2));  // Save them? Replace it?
        QCOMPARE(LastMessage(f), QStringLiteral("File already exists. Replace it?"));
        QVERIFY(f.window->isVisible());
        QVERIFY(Read("ress.hqr") == archive);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"ress.hqr", "ress.ldc"}));
    }

    // The font file beside the archive is Save's offer alone: cancelled, the archive's name
    // is still the one the archive commands open with.
    void aCancelledSaveKeepsTheArchivesName() {
        Place("ress.hqr", Archive(testing::SampleFontBytes(4)));
        MainWindowFixture f;
        OpenArchive(f, "ress.hqr");
        f.window->mnuFileSave->trigger();
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("ress.ldc"));
        f.window->mnuFileSaveAr->trigger();
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("ress.hqr"));
    }

    // Chosen on purpose, the archive is still no place for a font file, in Save and Export.
    void theArchiveIsNeverReplacedByAFontFile_data() {
        QTest::addColumn<bool>("byExport");
        QTest::newRow("Save") << false;
        QTest::newRow("Export") << true;
    }
    void theArchiveIsNeverReplacedByAFontFile() {
        QFETCH(bool, byExport);
        const Bytes archive = Archive(testing::SampleFontBytes(4));
        Place("ress.bdf", archive);  // named as a BDF font for Export, which goes by the name
        Place("ress.hqr", archive);
        MainWindowFixture f;
        f.Load(testing::SampleFont(5));
        const QString target = Path(byExport ? "ress.bdf" : "ress.hqr");
        f.desktop.fileReplies.push_back(target);
        f.desktop.messageReplies.push_back(QMessageBox::Yes);  // to any question
        (byExport ? f.window->mnuFileExport : f.window->mnuFileSave)->trigger();

        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        const MessageRequest& refusal = f.desktop.messages.front();
        QCOMPARE(refusal.icon, QMessageBox::Warning);
        QCOMPARE(refusal.text, QStringLiteral("%1 is the game's archive, not a font file; Save To "
                                              "Archive puts the font into it.")
                                   .arg(QFileInfo(target).fileName()));
        QVERIFY(testing::ReadFile(FsPath(target)) == archive);
    }

    // Over a file of another kind, the usual question says what the file is.
    void theReplaceQuestionSaysWhatTheFileIs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const Bytes png = EncodeFontAs(FontFormat::PngSheet, testing::SampleFont(2)).value();
        const Bytes yaff = EncodeFontAs(FontFormat::Yaff, testing::SampleFont(2)).value();
        QTest::newRow("image as a font file") << "picture.ldc" << testing::QBytes(png)
                                              << "picture.ldc is a PNG image, not a font file.";
        QTest::newRow("text as a font file")
            << "notes.ldc" << QByteArray("Dear diary,\n")
            << "notes.ldc is a file of another kind, not a font file.";
        QTest::newRow("yaff as a font file")
            << "font.ldc" << testing::QBytes(yaff) << "font.ldc is a yaff font, not a font file.";
        QTest::newRow("font file")
            << "old.ldc" << testing::QBytes(testing::SampleFontBytes(3)) << "";
    }
    void theReplaceQuestionSaysWhatTheFileIs() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        testing::WriteAll(Path(name), bytes);
        MainWindowFixture f;
        f.Load(testing::SampleFont(5));
        f.desktop.fileReplies.push_back(Path(name));
        f.window->mnuFileSave->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        const MessageRequest& question = f.desktop.messages.front();
        QCOMPARE(question.text, QStringLiteral("File already exists. Replace it?"));
        QCOMPARE(question.detail, detail);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(testing::ReadAll(Path(name)), bytes);
    }

    void openingAnArchiveAsAFontFileNamesOpenFromArchive() {
        Place("ress.hqr", Archive(testing::SampleFontBytes(4)));
        MainWindowFixture f;
        f.desktop.fileReplies.push_back(Path("ress.hqr"));
        f.window->mnuFileOpen->trigger();
        QCOMPARE(LastMessage(f), QStringLiteral("Cannot open the font file \"%1\": it is the "
                                                "game's archive; Open From Archive opens the font "
                                                "in it.")
                                     .arg(Path("ress.hqr")));
        QVERIFY(f.table == GlyphTable());
    }

    // Two windows on one archive: the second save asks before it replaces the first one's
    // font, Cancel by default; a change to another entry of the archive asks nothing.
    void twoDocumentsShareOneArchive() {
        Place("ress.hqr", Archive(testing::SampleFontBytes(4)));
        MainWindowFixture a, b;
        OpenArchive(a, "ress.hqr");
        OpenArchive(b, "ress.hqr");
        a.document.StoreGlyph(65, Mark(1), "Edit Glyph");
        a.desktop.fileReplies.push_back(Path("ress.hqr"));
        a.window->mnuFileSaveAr->trigger();
        QVERIFY(a.desktop.messages.empty());
        QVERIFY(!a.document.HasUnsavedChanges());

        b.document.StoreGlyph(66, Mark(2), "Edit Glyph");
        b.desktop.fileReplies.push_back(Path("ress.hqr"));
        b.window->mnuFileSaveAr->trigger();
        QCOMPARE(b.desktop.messages.size(), std::size_t(1));
        const MessageRequest& question = b.desktop.messages.front();
        QCOMPARE(question.text, QStringLiteral("ress.hqr was changed by another program since you "
                                               "opened it. Replace its font with yours?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        QCOMPARE(question.captions, (QList<Caption>{{QMessageBox::Yes, "&Replace"}}));
        QVERIFY(FontIn(Read("ress.hqr")) == a.table);  // A's glyph stays
        QVERIFY(b.document.HasUnsavedChanges());

        // Another program changes the entry before the font: the font's bytes are the same.
        const Bytes aSaved = Read("ress.hqr");
        Bytes other = aSaved;
        other[40] ^= 0xFF;  // a byte of entry 0's data
        Place("ress.hqr", other);
        a.document.StoreGlyph(67, Mark(3), "Edit Glyph");
        a.desktop.fileReplies.push_back(Path("ress.hqr"));
        a.window->mnuFileSaveAr->trigger();
        QVERIFY2(a.desktop.messages.empty(), qPrintable(LastMessage(a)));
        QVERIFY(FontIn(Read("ress.hqr")) == a.table);
        QCOMPARE(Read("ress.hqr")[40], other[40]);

        // Replace puts B's font in.
        b.desktop.fileReplies.push_back(Path("ress.hqr"));
        b.desktop.messageReplies.push_back(QMessageBox::Yes);
        b.window->mnuFileSaveAr->trigger();
        QCOMPARE(b.desktop.messages.size(), std::size_t(2));
        QVERIFY(FontIn(Read("ress.hqr")) == b.table);
        QVERIFY(!b.document.HasUnsavedChanges());
    }

    // The same for a font file: after "File already exists", the change is asked about.
    void twoDocumentsShareOneFontFile() {
        Place("font.ldc", testing::SampleFontBytes(4));
        MainWindowFixture a, b;
        for (MainWindowFixture* f : {&a, &b}) {
            f->desktop.fileReplies.push_back(Path("font.ldc"));
            f->window->mnuFileOpen->trigger();
        }
        a.document.StoreGlyph(65, Mark(1), "Edit Glyph");
        a.desktop.fileReplies.push_back(Path("font.ldc"));
        a.desktop.messageReplies.push_back(QMessageBox::Yes);
        a.window->mnuFileSave->trigger();
        QCOMPARE(a.desktop.messages.size(), std::size_t(1));  // its own file: no other question

        b.document.StoreGlyph(66, Mark(2), "Edit Glyph");
        b.desktop.fileReplies.push_back(Path("font.ldc"));
        b.desktop.messageReplies.push_back(QMessageBox::Yes);
        b.window->mnuFileSave->trigger();
        QCOMPARE(b.desktop.messages.size(), std::size_t(2));
        QCOMPARE(LastMessage(b), QStringLiteral("font.ldc was changed by another program since you "
                                                "opened it. Replace its font with yours?"));
        QVERIFY(DecodeFont(Read("font.ldc")).value() == a.table);
    }

    // A change another program makes to the font's file is told once per state of the file:
    // Keep Mine leaves the font on show and marks it unsaved, Reload reads the file again.
    void aChangeOnDiskIsToldWithReloadAndKeepMine() {
        Place("font.ldc", testing::SampleFontBytes(4));
        MainWindowFixture f;
        f.desktop.fileReplies.push_back(Path("font.ldc"));
        f.window->mnuFileOpen->trigger();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

        Place("font.ldc", testing::SampleFontBytes(5));
        QTRY_COMPARE(f.desktop.messages.size(), std::size_t(1));
        const MessageRequest& notice = f.desktop.messages.front();
        QCOMPARE(notice.text, QStringLiteral("font.ldc was changed by another program since you "
                                             "opened it. Reload it?"));
        QCOMPARE(notice.captions,
                 (QList<Caption>{{QMessageBox::Yes, "&Reload"}, {QMessageBox::No, "&Keep Mine"}}));
        QCOMPARE(notice.defaultButton, QMessageBox::No);
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(4)));
        QVERIFY(f.document.HasUnsavedChanges());
        // Coming back to the window asks nothing more about the same file.
        QEvent activation(QEvent::ActivationChange);
        QCoreApplication::sendEvent(f.window.get(), &activation);
        QTest::qWait(400);
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));

        f.desktop.messageReplies.push_back(QMessageBox::Yes);
        Place("font.ldc", testing::SampleFontBytes(6));
        QTRY_COMPARE(f.desktop.messages.size(), std::size_t(2));
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(6)));
        QVERIFY(!f.document.HasUnsavedChanges());
        // The reload is a step like any other.
        f.window->mnuEditUndo->trigger();
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(4)));
    }

    // A change to another entry of the archive is no change of the font.
    void anotherEntryChangedTellsNothing() {
        const Bytes archive = Archive(testing::SampleFontBytes(4));
        Place("ress.hqr", archive);
        MainWindowFixture f;
        OpenArchive(f, "ress.hqr");
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        Place("ress.hqr", Archive(testing::SampleFontBytes(4), testing::SampleBytes(280, 7)));
        QTest::qWait(600);
        QVERIFY(f.desktop.messages.empty());
        QVERIFY(!f.document.HasUnsavedChanges());
    }
};

QTEST_MAIN(FontSourceTest)
#include "FontSource_test.moc"
