// New, Open, Save and Exit through the file dialog and the message box, answered by the test.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;
using orvex::testing::ReadAll;
using orvex::testing::WriteAll;

namespace {

// Gives the bytes that a correct save must produce. The table has to be one that can be encoded,
// because the result is taken without a check.
QByteArray FontBytes(const GlyphTable& table) {
    return orvex::testing::QBytes(EncodeFont(table).value());
}

// Two small glyphs among otherwise blank ones. Their sizes, 5 by 3 and 2 by 2, fix the block
// offsets that the damaged files below depend on, so changing a row here means working those out
// again.
GlyphTable SampleFont() {
    GlyphTable table;
    table[65] = GlyphFromRows({".###.", "#...#", "#####"}, 0, 2);
    table[200] = GlyphFromRows({"##", "#."}, 3, 4);
    return table;
}

}  // namespace

// Each test builds its own MainWindowFixture, queues replies for the file dialog and the message
// box, and triggers menu actions. It then checks the font, the recorded requests and messages, and
// the files in a temporary folder that is new for each test and data row. Replies are used up in
// order, and a dialog with no reply left counts as cancelled, so several tests cancel simply by
// queuing nothing.
class FileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Builds a full path inside the test's folder without creating anything, so it also serves for
    // files that are meant to be missing.
    QString Path(const QString& name) const { return folder_->filePath(name); }

private Q_SLOTS:
    // Replacing the pointer destroys the former test's folder with its contents, so files with the
    // same name cannot meet across tests.
    void init() { folder_ = std::make_unique<QTemporaryDir>(orvex::testing::TestTempRoot()); }

    void openReadsTheFontAndRepaints() {
        MainWindowFixture f;
        WriteAll(Path("sample.ldc"), FontBytes(SampleFont()));
        // Set before opening to show that the chosen glyph survives the new font and that the
        // label is refreshed for it: glyph 200 is 2 wide.
        f.window->CurrentEntry = 200;
        f.desktop.fileReplies.push_back(Path("sample.ldc"));
        f.window->mnuFileOpen->trigger();
        QCOMPARE(f.table, SampleFont());
        QCOMPARE(f.window->CurrentEntry, 200);
        QVERIFY(f.window->lblInfo->text().contains("Width: 2"));
        QVERIFY(f.desktop.messages.empty());

        const FileRequest& asked = f.desktop.fileRequests.back();
        QCOMPARE(asked.kind, FileRequest::Kind::Open);
        // The pattern names both cases of the extension because file names may be case-sensitive.
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(asked.filters,
                 (QStringList{"Orvex font files(*.ldc) (*.LDC *.ldc)", "All Files(*.*) (*)"}));
    }

    void badFilesLeaveTheFontAndSayWhy_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray truncated = FontBytes(SampleFont());
        // The whole font takes 2071 bytes, with the 4-byte block of glyph 255 at 2067. Without the
        // last three bytes the file ends at 2068, in the middle of that block.
        truncated.chop(3);
        QByteArray longRow = FontBytes(SampleFont());
        // Glyph 65's block starts at 1288 with 4 bytes before its rows; then come the row's run
        // count and its first run. Row 0, ".###.", has runs of 1, 3 and 1. With 4 in place of the
        // first 1 they add up to 8 in a glyph 5 wide.
        longRow[1288 + 4 + 1] = 4;  // the first run of glyph 65 now passes its width
        QTest::newRow("truncated")
            << truncated << "glyph 255: its block at offset 2067 lies past the end";
        QTest::newRow("row too long") << longRow << "glyph 65, row 0: its runs add up";
        // Empty bytes tell the test not to write the file at all, so opening it fails with the
        // system's own reason.
        QTest::newRow("missing") << QByteArray() << "No such file";
    }
    void badFilesLeaveTheFontAndSayWhy() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        MainWindowFixture f;
        // A font with some ink makes the later comparison meaningful: a window that fell back to a
        // blank font after the failure would not match it.
        f.Put(10, GlyphFromRows({"#"}));
        const GlyphTable before = f.table;
        // The row's tag becomes part of the name, as in "bad-truncated.ldc", so the path looked
        // for in the message belongs to this row.
        const QString path = Path(QStringLiteral("bad-%1.ldc").arg(QTest::currentDataTag()));
        if (!bytes.isEmpty()) WriteAll(path, bytes);
        f.desktop.fileReplies.push_back(path);
        f.window->mnuFileOpen->trigger();
        QCOMPARE(f.table, before);
        QCOMPARE(f.desktop.messages.size(), size_t(1));
        const MessageRequest& message = f.desktop.messages.front();
        QCOMPARE(message.title, f.window->windowTitle());
        // The message must name the file and the cause, so a general refusal would not pass even
        // though the font was kept.
        QVERIFY2(message.text.contains(path) && message.text.contains(reason),
                 qPrintable(message.text));
    }

    void cancellingChangesNothingAndSaysNothing() {
        MainWindowFixture f;
        f.Put(1, GlyphFromRows({"#"}));
        const GlyphTable before = f.table;
        // Nothing is queued, so both dialogs return without a name. The empty folder afterwards
        // shows that Save made no file either.
        f.window->mnuFileOpen->trigger();
        f.window->mnuFileSave->trigger();
        QCOMPARE(f.table, before);
        QVERIFY(f.desktop.messages.empty());
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files).size(), 0);
    }

    void saveWritesANewFileWithoutAsking() {
        MainWindowFixture f;
        f.Load(SampleFont());
        // The file must appear under exactly this name; a window that added ".ldc" would leave
        // nothing here to read.
        f.desktop.fileReplies.push_back(Path("plain"));  // no extension is added
        f.window->mnuFileSave->trigger();
        QCOMPARE(ReadAll(Path("plain")), FontBytes(SampleFont()));
        QVERIFY(f.desktop.messages.empty());
        QCOMPARE(f.desktop.fileRequests.back().kind, FileRequest::Kind::Save);
        // The bar has to be back at zero when the command ends, or it would look as if a save were
        // still running.
        QCOMPARE(f.window->ProgressBar1->value(), 0);
    }

    void replacingAsksWithNoAsTheDefault_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        // NoButton means that no reply is queued, so the box is answered by its default button, as
        // pressing Enter would do. The file must then stay.
        QTest::newRow("default (Enter)") << int(QMessageBox::NoButton) << false;
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    }
    void replacingAsksWithNoAsTheDefault() {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        MainWindowFixture f;
        f.Load(SampleFont());
        const QString path = Path(QStringLiteral("existing-%1.ldc").arg(answer));
        // Longer than the 2071 bytes of the new font. If a save wrote over the old file without
        // shortening it, the rest of the x characters would show in the comparison.
        const QByteArray longer(6000, 'x');
        WriteAll(path, longer);
        f.desktop.fileReplies.push_back(path);
        // A reply is queued only for a real button; the default row depends on the queue being
        // empty.
        if (answer != QMessageBox::NoButton)
            f.desktop.messageReplies.push_back(QMessageBox::StandardButton(answer));
        f.window->mnuFileSave->trigger();

        // The question is the only message in all three rows: a refusal needs no further word, and
        // neither does a successful replacement.
        QCOMPARE(f.desktop.messages.size(), size_t(1));
        const MessageRequest& question = f.desktop.messages.front();
        QCOMPARE(question.text, QStringLiteral("File already exists. Replace it?"));
        QCOMPARE(question.title, f.window->windowTitle());
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(ReadAll(path), replaced ? FontBytes(SampleFont()) : longer);
    }

    void aSaveThatCannotBeWrittenKeepsTheOldFile() {
        MainWindowFixture f;
        GlyphTable unfit = SampleFont();
        // 256 is one more than a byte can hold, so the font cannot be encoded, however good the
        // disk and the path are.
        unfit[33].ScreenY = 256;
        f.Load(unfit);
        const QString path = Path("keep.ldc");
        WriteAll(path, "former font");
        f.desktop.fileReplies.push_back(path);
        // The user agrees to the replacement, so only the failed encoding stands between the old
        // file and its loss.
        f.desktop.messageReplies.push_back(QMessageBox::Yes);
        f.window->mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("former font"));
        // The question comes first and the refusal second, which is why the text is taken from
        // back().
        QCOMPARE(f.desktop.messages.size(), size_t(2));
        const QString refusal = f.desktop.messages.back().text;
        QVERIFY2(refusal.contains(path) && refusal.contains("glyph 33: Screen Y is 256"),
                 qPrintable(refusal));
        // The pattern and the Hidden flag would also find a working file or a backup named after
        // this one. The count of 1 is the old file itself.
        QCOMPARE(QDir(folder_->path()).entryList({"*keep*"}, QDir::Files | QDir::Hidden).size(), 1);
    }

    void theDialogOpensWithTheLastNameChosen() {
        MainWindowFixture f;
        // A default table is enough here, since only the chosen name matters, but the file must be
        // a readable font for Open to succeed.
        WriteAll(Path("last.ldc"), FontBytes(GlyphTable()));
        f.desktop.fileReplies.push_back(Path("last.ldc"));
        f.window->mnuFileOpen->trigger();
        // Save starts from the name chosen in Open, so the two commands share it. Cancelling must
        // not clear it, which the next Open shows.
        f.window->mnuFileSave->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("last.ldc"));
        f.window->mnuFileOpen->trigger();
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("last.ldc"));
    }

    void openedFontSavesByteForByte() {
        MainWindowFixture f;
        // A file from elsewhere: its blocks out of order, so the saved copy is the packed form.
        QByteArray packed = FontBytes(SampleFont());
        WriteAll(Path("roundtrip.ldc"), packed);
        // Replies are taken in the order they were queued: the first answers Open and the second
        // Save. Swapping them would open a file that does not exist yet.
        f.desktop.fileReplies.push_back(Path("roundtrip.ldc"));
        f.desktop.fileReplies.push_back(Path("roundtrip-copy.ldc"));
        f.window->mnuFileOpen->trigger();
        f.window->mnuFileSave->trigger();
        QCOMPARE(ReadAll(Path("roundtrip-copy.ldc")), packed);
    }

    // Exit and the close box ask before unsaved changes are lost, and only then.
    void closingAsksOnlyAboutUnsavedChanges_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        // The name chosen in Save's dialog: none cancels it, one in a missing folder fails.
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closes");
        // The six cases run once for each way to leave, twelve rows in all, so Exit and the close
        // box are held to the same behaviour.
        for (const char* how : {"Exit", "close box"}) {
            QTest::addRow("no change, %s", how)
                << false << int(QMessageBox::NoButton) << "" << true;
            QTest::addRow("Discard, %s", how) << true << int(QMessageBox::Discard) << "" << true;
            QTest::addRow("Cancel, %s", how) << true << int(QMessageBox::Cancel) << "" << false;
            QTest::addRow("Save, %s", how) << true << int(QMessageBox::Save) << "saved.ldc" << true;
            QTest::addRow("Save then cancelled, %s", how)
                << true << int(QMessageBox::Save) << "" << false;
            QTest::addRow("Save that fails, %s", how)
                << true << int(QMessageBox::Save) << "missing/saved.ldc" << false;
        }
    }
    void closingAsksOnlyAboutUnsavedChanges() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        // The way to close is read from the end of the row's tag, so the tags must keep "Exit" as
        // their last word.
        const bool byExit = QString(QTest::currentDataTag()).endsWith(QStringLiteral("Exit"));
        MainWindowFixture f;
        // The outcome is read from isVisible(), which would be false from the start for a window
        // that was not shown.
        f.window->show();
        // Opened from a file, the font is saved as it stands.
        WriteAll(Path("opened.ldc"), FontBytes(SampleFont()));
        f.desktop.fileReplies.push_back(Path("opened.ldc"));
        f.window->mnuFileOpen->trigger();
        // New turns the opened font into a blank one, which is a real change. It asks nothing
        // itself, so the first message comes from closing.
        if (changed) f.window->mnuFileNew->trigger();
        if (answer != QMessageBox::NoButton)
            f.desktop.messageReplies.push_back(QMessageBox::StandardButton(answer));
        // Without this reply the dialog opened by Save is cancelled, and then the window has to
        // stay open.
        if (!saveAs.isEmpty()) f.desktop.fileReplies.push_back(Path(saveAs));

        if (byExit)
            f.window->mnuFileExit->trigger();
        else
            f.window->close();

        QCOMPARE(!f.window->isVisible(), closes);
        // Only a save that worked clears the unsaved state. After Discard the window closes, but
        // the document still counts as changed.
        QCOMPARE(f.document.HasUnsavedChanges(), changed && saveAs != QStringLiteral("saved.ldc"));
        if (changed) {
            // Taken from the front because a failed save adds its own message after the question.
            const MessageRequest& question = f.desktop.messages.front();
            // The program's name, which a message box's title shows whole.
            QCOMPARE(question.title, QStringLiteral("OrvexFont"));
            QCOMPARE(question.buttons,
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            QCOMPARE(question.defaultButton, QMessageBox::Save);
            // Each button answers to its own access key.
            using Caption = std::pair<QMessageBox::StandardButton, QString>;
            QCOMPARE(question.captions, (QList<Caption>{{QMessageBox::Save, "&Save"},
                                                        {QMessageBox::Discard, "&Discard"},
                                                        {QMessageBox::Cancel, "&Cancel"}}));
        } else {
            QVERIFY(f.desktop.messages.empty());
        }
        // Save runs File > Save: its dialog, the font written, or the failure said.
        QCOMPARE(f.desktop.fileRequests.size(), std::size_t(answer == QMessageBox::Save ? 2 : 1));
        const bool failed = saveAs.startsWith(QStringLiteral("missing/"));
        // No message without changes, one for the question, and two when the save into the missing
        // folder also reports its failure.
        QCOMPARE(f.desktop.messages.size(), std::size_t(!changed ? 0 : failed ? 2 : 1));
        // The saved file must hold the font that New made, not the sample opened before it.
        GlyphTable blank;
        blank.MakeBlank();
        QCOMPARE(QFileInfo::exists(Path("saved.ldc")), saveAs == QStringLiteral("saved.ldc"));
        if (saveAs == QStringLiteral("saved.ldc"))
            QCOMPARE(ReadAll(Path("saved.ldc")), FontBytes(blank));
    }

    // The history's clean state follows what is stored: set by opening and saving, left by
    // any change, and met again by undoing back to it.
    void theFrameShowsWhetherChangesAreUnsaved() {
        MainWindowFixture f;
        QVERIFY(!f.document.HasUnsavedChanges());
        f.document.StoreGlyph(65, GlyphFromRows({"#"}), QStringLiteral("Paste Glyph"));
        QVERIFY(f.document.HasUnsavedChanges());
        f.window->mnuEditUndo->trigger();
        // Undo returns to the very state that was clean at the start, so nothing is left to save.
        QVERIFY(!f.document.HasUnsavedChanges());
        // Redo makes the font unsaved again, and the save then moves the clean state forward to
        // this step.
        f.window->mnuEditRedo->trigger();
        f.desktop.fileReplies.push_back(Path("first.ldc"));
        f.window->mnuFileSave->trigger();
        QVERIFY(!f.document.HasUnsavedChanges());
        WriteAll(Path("sample.ldc"), FontBytes(SampleFont()));
        f.desktop.fileReplies.push_back(Path("sample.ldc"));
        // Opening takes a step in the history and makes the opened font the clean state. That is
        // why undoing it below counts as a change, and redoing it is clean again.
        f.window->mnuFileOpen->trigger();
        QVERIFY(!f.document.HasUnsavedChanges());
        // Undoing the opening brings back a font that is stored nowhere.
        f.window->mnuEditUndo->trigger();
        QVERIFY(f.document.HasUnsavedChanges());
        // Exit after a save asks nothing.
        f.window->mnuEditRedo->trigger();
        f.window->mnuFileExit->trigger();
        QVERIFY(f.desktop.messages.empty());
    }

    // New on a font that is blank already, at start or after New, changes nothing the user
    // could see or save: it takes no step, and the font stays as saved or unsaved as it was.
    void newOnABlankFontKeepsTheState() {
        MainWindowFixture f;
        GlyphTable blank;
        blank.MakeBlank();
        f.window->mnuFileNew->trigger();
        QVERIFY(!f.document.HasUnsavedChanges());
        // The count shows that no step was taken at all, which the saved state alone could not
        // tell.
        QCOMPARE(f.document.History().count(), 0);
        QVERIFY(f.table == blank);
        // The window object outlives Exit, so the test goes on to open a file with the same one.
        f.window->mnuFileExit->trigger();
        QVERIFY(f.desktop.messages.empty());

        WriteAll(Path("sample.ldc"), FontBytes(SampleFont()));
        f.desktop.fileReplies.push_back(Path("sample.ldc"));
        f.window->mnuFileOpen->trigger();
        f.window->mnuFileNew->trigger();
        QVERIFY(f.document.HasUnsavedChanges());
        const int steps = f.document.History().count();
        // The font is blank now but was not saved so. The second New must neither add a step nor
        // make the font look saved.
        f.window->mnuFileNew->trigger();
        QVERIFY(f.document.HasUnsavedChanges());
        QCOMPARE(f.document.History().count(), steps);
        QVERIFY(f.table == blank);
    }

    // The archive commands set the clean state too: Open From Archive, and a successful Save
    // To Archive.
    void theArchiveCommandsLeaveTheFontSaved() {
        const QString archive = Path("ress.hqr");
        // The font has to be entry 1, where the archive commands look for it, so another entry
        // goes before it.
        QVERIFY(testing::WriteFile(
            archive.toStdString(),
            testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                                   testing::TestEntry{testing::SampleFontBytes(4)}})));
        MainWindowFixture f;
        f.desktop.fileReplies.push_back(archive);
        f.window->mnuFileOpenAr->trigger();
        QVERIFY(testing::SameFont(f.table, testing::SampleFont(4)));
        QVERIFY(!f.document.HasUnsavedChanges());
        // The blank font differs from the archive's, so there is an unsaved change for Save To
        // Archive to clear.
        f.window->mnuFileNew->trigger();
        QVERIFY(f.document.HasUnsavedChanges());
        f.desktop.fileReplies.push_back(archive);
        f.window->mnuFileSaveAr->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(0));
        QVERIFY(!f.document.HasUnsavedChanges());
    }

    // File > Recent Files lists the font files and archives read or saved last, newest first
    // and each once, with its kind, in this run and the next; an item opens its file as Open
    // or Open From Archive would, and one whose file is gone is dropped once tried.
    void recentFilesListTheLastFilesWithTheirKind() {
        const QString archive = Path("ress.hqr");
        QVERIFY(testing::WriteFile(
            archive.toStdString(),
            testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                                   testing::TestEntry{testing::SampleFontBytes(4)}})));
        WriteAll(Path("a&b.ldc"), FontBytes(SampleFont()));
        testing::FakePlatform desktop;  // its settings outlive each window, as runs do
        // Reads only the visible actions, in menu order, since unused places in the list stay
        // hidden.
        const auto shown = [](frmMain& window) {
            QStringList items;
            for (QAction* item : window.mnuFileRecentItems)
                if (item->isVisible()) items << item->text();
            return items;
        };
        {
            // The inner block ends the first run: its window and document are destroyed, and the
            // next window can know the list only from the desktop's settings.
            FontDocument document;
            frmMain window(document, desktop.platform());
            QVERIFY(!window.mnuFileRecent->isEnabled());
            desktop.fileReplies.push_back(Path("a&b.ldc"));
            window.mnuFileOpen->trigger();
            desktop.fileReplies.push_back(archive);
            window.mnuFileOpenAr->trigger();
            desktop.fileReplies.push_back(Path("saved.ldc"));
            window.mnuFileSave->trigger();
            desktop.fileReplies.push_back(Path("a&b.ldc"));
            window.mnuFileOpen->trigger();
            QVERIFY(desktop.messages.empty());
            // The files were used in the order a&b, archive, saved, a&b. The last use moves a&b to
            // the front without listing it twice. In a menu text "&1" makes the digit an access
            // key and "&&" shows one ampersand.
            QCOMPARE(shown(window), (QStringList{"&1 " + Path("a&&b.ldc") + " (font file)",
                                                 "&2 " + Path("saved.ldc") + " (font file)",
                                                 "&3 " + archive + " (archive)"}));
        }
        FontDocument document;
        frmMain window(document, desktop.platform());
        QVERIFY(window.mnuFileRecent->isEnabled());
        // Index 2 is the archive from the list above. That its font arrives shows that the kind
        // was kept with the name, since Open would not read an archive as a font file.
        window.mnuFileRecentItems[2]->trigger();
        QVERIFY(testing::SameFont(document.Table(), testing::SampleFont(4)));
        QCOMPARE(document.Source().kind, FontSource::Kind::ArchiveEntry);
        QCOMPARE(shown(window).front(), "&1 " + archive + " (archive)");

        QVERIFY(QFile::remove(Path("saved.ldc")));
        // Opening the archive moved it to the front, so the order is now archive, a&b, saved, and
        // index 2 is the file just removed. Trying it gives one message and leaves two items and
        // the font as it was.
        window.mnuFileRecentItems[2]->trigger();
        QCOMPARE(desktop.messages.size(), std::size_t(1));
        QCOMPARE(shown(window).size(), 2);
        QVERIFY(testing::SameFont(document.Table(), testing::SampleFont(4)));

        // The newest eight stay.
        for (int i = 0; i < 10; ++i) {
            const QString name = Path(QStringLiteral("f%1.ldc").arg(i));
            WriteAll(name, FontBytes(SampleFont()));
            desktop.fileReplies.push_back(name);
            window.mnuFileOpen->trigger();
        }
        // Ten new files push out the archive, a&b, f0 and f1, which leaves f9 down to f2.
        QCOMPARE(shown(window).size(), 8);
        QCOMPARE(shown(window).front(), "&1 " + Path("f9.ldc") + " (font file)");
        QCOMPARE(shown(window).back(), "&8 " + Path("f2.ldc") + " (font file)");

        // A name with a line break is shown escaped, as messages show it, on one line.
        WriteAll(Path("two\nlines.ldc"), FontBytes(SampleFont()));
        desktop.fileReplies.push_back(Path("two\nlines.ldc"));
        window.mnuFileOpen->trigger();
        // The text must hold a backslash and the letter n in place of the real line break.
        QVERIFY(!shown(window).front().contains(u'\n'));
        QVERIFY(shown(window).front().contains(QStringLiteral("two\\nlines.ldc")));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommands_test.moc"
