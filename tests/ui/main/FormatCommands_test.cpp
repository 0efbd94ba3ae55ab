// File > Export... and File > Import From File...: the font as BDF, YAFF and PNG sheets.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/CommonDialog.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmGrid.h"
#include "ui/main/frmMerge.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;
using orvex::testing::ReadAll;
using orvex::testing::WriteAll;

namespace {

// A font as the font file gives it, which every format carries unchanged.
GlyphTable SampleFont() {
    // Encoding and decoding once first brings the edge-case font into the form a font file gives
    // back. Without this, a detail that the font file itself does not keep would show up as a
    // difference in the comparisons below and be blamed on the format under test.
    return DecodeFont(EncodeFont(testing::EdgeCaseFont()).value()).value();
}

// Joins the texts of the messages the window has shown so far, one to a line, so that a check can
// search them all at once and a failing check can print them. The result is empty when nothing was
// shown.
QString Messages(const MainWindowFixture& f) {
    QStringList texts;
    for (const MessageRequest& message : f.desktop.messages) texts << message.text;
    return texts.join(u'\n');
}

// Acts on the next dialog of that class once it is shown, however many dialogs come first.
template <class Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
    // Has to be called before the command that opens the dialog: a modal dialog holds up trigger()
    // until it closes, so code after the trigger comes too late. The timer keeps firing inside the
    // dialog's own event loop and finds it there.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null both when no modal dialog is up and when the one on top is of
        // another class, so the timer just tries again 5 ms later. That is how a frmMerge in front
        // of a frmGrid is passed over.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, since act may let events through and a second tick would
            // act on the same dialog twice. The timer is in the middle of its own signal here,
            // hence deleteLater and not delete.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// The font an import starts from: one small glyph at code 65 and the rest as a new table has them.
// It differs from SampleFont(), so a test can tell a font that was replaced from one left alone.
GlyphTable StartFont() {
    GlyphTable table;
    table[65] = GlyphFromRows({"#.", ".#"}, 1, 1);
    return table;
}

}  // namespace

// The tests drive the real menu commands. Replies for the file dialog, its file type and the
// message boxes are queued in the fixture's desktop before trigger(), and the requests and
// messages recorded there are checked after it. A file dialog that finds no reply queued counts as
// cancelled, which some tests use on purpose to look at the name or file type it opened with.
class FormatCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Valid only after init(), which creates the folder.
    QString Path(const QString& name) const { return folder_->filePath(name); }

private Q_SLOTS:
    // Qt Test calls init() before each test function and again for each data row. Replacing the
    // pointer deletes the previous folder with its files, so a font.bdf left by one row cannot
    // bring up the replace question in the next.
    void init() { folder_ = std::make_unique<QTemporaryDir>(orvex::testing::TestTempRoot()); }

    void exportsAndImportsEveryFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("BDF") << "font.bdf";
        QTest::newRow("YAFF") << "font.yaff";
        QTest::newRow("PNG sheet") << "font.png";
        QTest::newRow("BMFont") << "font.fnt";
        // The format is found from the extension whatever its case: FONT.BDF has to be written and
        // read back as BDF.
        QTest::newRow("upper-case extension") << "FONT.BDF";
    }
    // One window exports and a second one, holding another font, imports. The font in the second
    // window can therefore have come only through the file.
    void exportsAndImportsEveryFormat() {
        QFETCH(QString, name);
        MainWindowFixture f;
        f.Load(SampleFont());
        f.desktop.fileReplies.push_back(Path(name));
        f.window->mnuFileExport->trigger();
        QVERIFY2(f.desktop.messages.empty(), qPrintable(Messages(f)));
        QVERIFY(QFileInfo::exists(Path(name)));
        QCOMPARE(f.desktop.fileRequests.back().kind, FileRequest::Kind::Save);
        QCOMPARE(f.desktop.fileRequests.back().filters,
                 CommonDialogControl::NameFilters(frmMain::kExportFilter));
        QCOMPARE(f.desktop.fileRequests.back().title, QString("Export Font"));
        // Exporting is no edit: neither Load nor the export may leave a step in the undo history.
        QCOMPARE(f.document.History().count(), 0);

        MainWindowFixture other;
        other.Load(StartFont());
        other.desktop.fileReplies.push_back(Path(name));
        other.window->mnuFileImportFromFile->trigger();
        QVERIFY2(other.desktop.messages.empty(), qPrintable(Messages(other)));
        QVERIFY(other.table == SampleFont());
        QCOMPARE(other.desktop.fileRequests.back().kind, FileRequest::Kind::Open);
        QCOMPARE(other.desktop.fileRequests.back().filters,
                 CommonDialogControl::NameFilters(frmMain::kImportFilter));
        QCOMPARE(other.desktop.fileRequests.back().title, QString("Import Font From File"));

        // The whole import is one undo step named after the command, so a single Undo has to bring
        // back the font from before it, every glyph included.
        QCOMPARE(other.window->mnuEditUndo->text(), QString("&Undo Import From File"));
        other.window->mnuEditUndo->trigger();
        QVERIFY(other.table == StartFont());
    }

    // What a reader had to leave out is said once the font is in.
    void whatWasLeftOutIsSaid() {
        GlyphTable font;
        font[65] = GlyphFromRows({"#"});
        font[66] = GlyphFromRows({"##"});
        QVERIFY(WriteFontFileAs(FontFormat::Bdf, FsPath(Path("font.bdf")), font));
        QByteArray bdf = ReadAll(Path("font.bdf"));
        // Moves the first glyph from code 65 to 300, beyond the last code of 255, while the file
        // stays a well-formed BDF. The reader then has one glyph to leave out and one, code 66, to
        // keep.
        bdf.replace("ENCODING 65\n", "ENCODING 300\n");
        WriteAll(Path("font.bdf"), bdf);

        MainWindowFixture f;
        f.desktop.fileReplies.push_back(Path("font.bdf"));
        f.window->mnuFileImportFromFile->trigger();
        QVERIFY(f.table[66] == font[66]);
        QVERIFY(f.table[65].IsEmpty());
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        // Information and not Warning, because the import did take place; a file that is refused
        // gets a Warning, as aBadFileIsRefusedWhole checks.
        QCOMPARE(f.desktop.messages[0].icon, QMessageBox::Information);
        QVERIFY2(Messages(f).contains("1 character outside the codes 0 to 255 was left out"),
                 qPrintable(Messages(f)));
    }

    // Export and Import keep their own file name: Save still offers the font file's.
    void theFontFileCommandsKeepTheirName() {
        // The export to a.bdf comes between two saves. If the commands shared one remembered name,
        // the second Save would open with a.bdf; the dialog's request shows the name even though
        // the dialog is cancelled.
        MainWindowFixture f;
        f.desktop.fileReplies.push_back(Path("a.ldc"));
        f.window->mnuFileSave->trigger();
        f.desktop.fileReplies.push_back(Path("a.bdf"));
        f.window->mnuFileExport->trigger();
        f.window->mnuFileSave->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path("a.ldc"));
    }

    void aBadFileIsRefusedWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Takes the expected reason from the decoder itself, so these rows check that the window
        // passes the reason on and do not fix its wording. It works only for bytes the decoder
        // refuses, since it reads error() without looking for a value.
        const auto reasonFor = [](FontFormat format, const QByteArray& bytes) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
            return QString::fromStdString(
                DecodeFontAs(format, {data, std::size_t(bytes.size())}).error());
        };
        const QByteArray notBdf("STARTFONT 2.1\nFONT broken\nCHARS 1\nSTARTCHAR A\n");
        // The 8 bytes of the PNG signature and the 5 of "-cut-" make the 13 given as the length.
        // The file starts as a PNG does, but no image follows.
        const QByteArray notPng("\x89PNG\r\n\x1a\n-cut-", 13);
        const QByteArray notYaff("this: is\n  not: [a font\n");
        QTest::newRow("cut BDF") << "cut.bdf" << notBdf << reasonFor(FontFormat::Bdf, notBdf);
        QTest::newRow("cut PNG") << "cut.png" << notPng << reasonFor(FontFormat::PngSheet, notPng);
        QTest::newRow("bad YAFF") << "bad.yaff" << notYaff << reasonFor(FontFormat::Yaff, notYaff);
        // Read as a font, it would blank every glyph of the one it replaces.
        QTest::newRow("YAFF without glyphs")
            << "notes.yaff" << QByteArray("# only a comment\nname: x\n") << "no glyph found";
        QTest::newRow("unknown kind") << "font.txt" << QByteArray("x") << "format is unknown";
        QTest::newRow("missing") << "missing.bdf" << QByteArray() << "";
    }
    void aBadFileIsRefusedWhole() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The "missing" row has no bytes and so writes no file: the import is given a path that
        // does not exist.
        if (!bytes.isEmpty()) WriteAll(Path(name), bytes);
        MainWindowFixture f;
        f.Load(StartFont());
        f.desktop.fileReplies.push_back(Path(name));
        f.window->mnuFileImportFromFile->trigger();
        // Refused whole means that no glyph read before the error may reach the font, and that no
        // empty step is left for Undo.
        QVERIFY(f.table == StartFont());
        QCOMPARE(f.document.History().count(), 0);
        const QString message = Messages(f);
        QVERIFY2(f.desktop.messages.size() == 1 && message.contains(Path(name)) &&
                     message.contains(reason),
                 qPrintable(message));
        QCOMPARE(f.desktop.messages[0].icon, QMessageBox::Warning);
    }

    // A font the formats cannot hold, or a name with an extension of no format, writes
    // nothing; an existing file is replaced only after Yes.
    void anExportThatCannotBeDoneWritesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too wide") << "wide.bdf" << 300 << "Width is 300";
    }
    void anExportThatCannotBeDoneWritesNothing() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(QString, reason);
        MainWindowFixture f;
        // Starts from the glyph already at code 9 and changes its width alone. A width of 300 fits
        // std::int16_t, so the glyph can be in the font, and it is the export that has to refuse
        // it.
        Glyph wide = f.table[9];
        wide.Width = std::int16_t(width);
        f.Put(9, wide);
        f.desktop.fileReplies.push_back(Path(name));
        f.window->mnuFileExport->trigger();
        QVERIFY(!QFileInfo::exists(Path(name)));
        QVERIFY2(f.desktop.messages.size() == 1 && Messages(f).contains(reason),
                 qPrintable(Messages(f)));
    }

    // A name typed without an extension takes that of the file type chosen in the dialog.
    void aNameWithoutExtensionTakesTheChosenTypes_data() {
        // The filter column is the index of the file type in the Export dialog's list: 0 for BDF,
        // 1 for yaff, 2 for the PNG sheet. The format travels as an int, which Qt Test columns
        // take as it is, and is cast back to FontFormat where the file is read.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("format");
        QTest::newRow("BDF") << 0 << "font.bdf" << int(FontFormat::Bdf);
        QTest::newRow("yaff") << 1 << "font.yaff" << int(FontFormat::Yaff);
        QTest::newRow("PNG sheet") << 2 << "font.png" << int(FontFormat::PngSheet);
    }
    void aNameWithoutExtensionTakesTheChosenTypes() {
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(int, format);
        MainWindowFixture f;
        f.Load(SampleFont());
        f.desktop.fileReplies.push_back(Path("font"));
        f.desktop.filterReplies.push_back(filter);
        f.window->mnuFileExport->trigger();
        QVERIFY2(f.desktop.messages.empty(), qPrintable(Messages(f)));
        QVERIFY(!QFileInfo::exists(Path("font")));
        QVERIFY(ReadFontFileAs(FontFormat(format), FsPath(Path(written))).value() == SampleFont());
        // The name written is the one the next dialog opens with, and replacing it asks.
        f.desktop.fileReplies.push_back(Path("font"));
        // The same bare name is given again. Only the completed name exists on disk, for example
        // font.bdf and not font, so the question can appear only if the check for an existing file
        // is made after the extension is added.
        f.desktop.filterReplies.push_back(filter);
        f.window->mnuFileExport->trigger();
        QCOMPARE(f.desktop.fileRequests.back().fileName, Path(written));
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QCOMPARE(f.desktop.messages[0].text, QString("File already exists. Replace it?"));
    }

    // The file type chosen wins over a name that ends as no format written: its extension is
    // added. A name that ends as a format written keeps it; one that ends as a format only
    // read brings the dialog back, with the name and a message.
    void theChosenTypeWins_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");  // empty: refused, the dialog opens again
        QTest::addColumn<int>("format");
        // The extension is added to the full name and replaces nothing: my.font becomes
        // my.font.bdf, not my.bdf.
        QTest::newRow("my.font as BDF") << "my.font" << 0 << "my.font.bdf" << int(FontFormat::Bdf);
        QTest::newRow("font.v2 as yaff")
            << "font.v2" << 1 << "font.v2.yaff" << int(FontFormat::Yaff);
        QTest::newRow("the archive's name as PNG")
            << "ress.hqr" << 2 << "ress.hqr.png" << int(FontFormat::PngSheet);
        // The name wins here: .yaff is a format Export writes, so the file stays named.yaff and
        // holds yaff although BDF was chosen.
        QTest::newRow("a yaff name, BDF chosen")
            << "named.yaff" << 0 << "named.yaff" << int(FontFormat::Yaff);
        // The format column plays no part in this row, as the test returns before it reads a file
        // back.
        QTest::newRow("a console font's name") << "console.psf" << 0 << "" << 0;
    }
    void theChosenTypeWins() {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(int, format);
        MainWindowFixture f;
        f.Load(SampleFont());
        f.desktop.fileReplies.push_back(Path(name));
        f.desktop.filterReplies.push_back(filter);
        f.window->mnuFileExport->trigger();
        if (written.isEmpty()) {
            QVERIFY(!QFileInfo::exists(Path(name)));
            QCOMPARE(f.desktop.messages.size(), std::size_t(1));
            QVERIFY2(Messages(f).contains("PSF files are read, never written") &&
                         Messages(f).contains(".bdf, .yaff, .png or .fnt"),
                     qPrintable(Messages(f)));
            // The first request took the one queued reply. The second is the dialog coming back;
            // it finds no reply, is cancelled and so ends the command.
            QCOMPARE(f.desktop.fileRequests.size(), std::size_t(2));
            QCOMPARE(f.desktop.fileRequests.back().fileName, Path(name));
            QCOMPARE(f.desktop.fileRequests.back().filter, filter);
            return;
        }
        QVERIFY2(f.desktop.messages.empty(), qPrintable(Messages(f)));
        QCOMPARE(f.desktop.fileRequests.size(), std::size_t(1));
        QVERIFY(ReadFontFileAs(FontFormat(format), FsPath(Path(written))).value() == SampleFont());
        // When the name was kept, as with named.yaff, both paths are the same file, which must
        // exist; only a name that was extended has a shorter one to look for.
        if (written != name) QVERIFY(!QFileInfo::exists(Path(name)));
    }

    // Export opens with the file type chosen last; the other dialogs keep to their first.
    void exportOpensWithTheTypeLastUsed() {
        MainWindowFixture f;
        f.Load(SampleFont());
        f.window->mnuFileExport->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().filter, 0);
        f.desktop.fileReplies.push_back(Path("sheet"));
        f.desktop.filterReplies.push_back(2);
        f.window->mnuFileExport->trigger();
        QVERIFY(QFileInfo::exists(Path("sheet.png")));
        f.window->mnuFileImportFromFile->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().filter, 0);
        f.window->mnuFileExport->trigger();  // cancelled
        QCOMPARE(f.desktop.fileRequests.back().filter, 2);
        // Asked a second time because the export just before was cancelled: cancelling must not
        // reset the remembered file type to the first.
        f.window->mnuFileExport->trigger();
        QCOMPARE(f.desktop.fileRequests.back().filter, 2);
    }

    // The same export is answered No and then Yes. After No the old bytes must still be there;
    // after Yes the file must read back as the whole font.
    void anExistingFileIsReplacedOnlyAfterYes() {
        WriteAll(Path("old.yaff"), "old");
        MainWindowFixture f;
        f.Load(SampleFont());
        f.desktop.fileReplies.push_back(Path("old.yaff"));
        f.desktop.messageReplies.push_back(QMessageBox::No);
        f.window->mnuFileExport->trigger();
        QCOMPARE(ReadAll(Path("old.yaff")), QByteArray("old"));
        QCOMPARE(f.desktop.messages.back().text, QString("File already exists. Replace it?"));

        f.desktop.fileReplies.push_back(Path("old.yaff"));
        f.desktop.messageReplies.push_back(QMessageBox::Yes);
        f.window->mnuFileExport->trigger();
        QVERIFY(ReadFontFileAs(FontFormat::Yaff, FsPath(Path("old.yaff"))).value() == SampleFont());
    }

    // The file types "... by characters of the sample script" label the glyphs by the
    // characters their codes stand for in Edit > Sample Script, and read them back there.
    void exportAndImportByTheSampleScriptsCharacters() {
        // Finds a file type by how its label begins and gives its index in the dialog's list, or
        // -1 if there is none. The test then goes on working when file types are added or
        // reordered.
        const auto filterIndex = [](const QString& filter, const QString& startingWith) {
            const QStringList filters = CommonDialogControl::NameFilters(filter);
            for (int i = 0; i < filters.size(); ++i)
                if (filters[i].startsWith(startingWith)) return i;
            return -1;
        };
        const int unicodeBdf = filterIndex(frmMain::kExportFilter, "BDF fonts by characters");
        const int unicodeImport = filterIndex(frmMain::kImportFilter, "Fonts of characters");
        // Stops the test here if a label was not found, before -1 can be queued as the chosen file
        // type.
        QVERIFY(unicodeBdf >= 0 && unicodeImport >= 0);
        const auto chooseCyrillic = [](MainWindowFixture& f) {
            for (QAction* item : f.window->mnuEditSampleScriptItems)
                if (item->objectName() == QStringLiteral("mnuEditSampleScriptCyrillic"))
                    item->trigger();
        };

        MainWindowFixture f;
        f.Load(SampleFont());
        // Puts a known glyph at code 0xC6, which is 198. In the Cyrillic script that code stands
        // for the character 1046, so the file must show ENCODING 1046, while the glyph's name,
        // code198, still carries the font's own code.
        f.Put(0xC6, GlyphFromRows({"#.#", ".#."}, 0, 2));
        chooseCyrillic(f);
        f.desktop.fileReplies.push_back(Path("font.bdf"));
        f.desktop.filterReplies.push_back(unicodeBdf);
        f.window->mnuFileExport->trigger();
        QVERIFY2(f.desktop.messages.empty(), qPrintable(Messages(f)));
        const QByteArray bdf = ReadAll(Path("font.bdf"));
        QVERIFY(bdf.contains("CHARSET_REGISTRY \"ISO10646\""));
        QVERIFY(bdf.contains("STARTCHAR code198\nENCODING 1046\n"));

        MainWindowFixture other;
        chooseCyrillic(other);
        other.desktop.fileReplies.push_back(Path("font.bdf"));
        other.desktop.filterReplies.push_back(unicodeImport);
        other.window->mnuFileImportFromFile->trigger();
        QVERIFY2(other.desktop.messages.empty(), qPrintable(Messages(other)));
        QVERIFY(other.table == f.table);

        // Any other file type reads the characters at their Western codes, and says which
        // had none.
        MainWindowFixture western;
        // Cyrillic is chosen here as well, so the only difference from the window before is the
        // file type. It is the file type that decides how codes are read: character 1046 has no
        // Western code and its glyph must not land at 0xC6.
        chooseCyrillic(western);
        western.desktop.fileReplies.push_back(Path("font.bdf"));
        western.window->mnuFileImportFromFile->trigger();
        QVERIFY(western.table[0xC6] != f.table[0xC6]);
        QVERIFY2(Messages(western).contains("no code in the Western script"),
                 qPrintable(Messages(western)));
    }

    // Export to a BMFont asks before it replaces any of its files, the pages too.
    void theReplaceQuestionNamesEveryFileOfAFont() {
        // A BMFont is a .fnt file with its pages as images beside it, here font_0.png. Only the
        // page exists beforehand, so a check of the chosen name alone would find nothing to ask
        // about. After No, neither file may be written.
        MainWindowFixture f;
        f.Load(SampleFont());
        WriteAll(Path("font_0.png"), "a picture of someone else's");
        f.desktop.fileReplies.push_back(Path("font.fnt"));
        f.desktop.messageReplies.push_back(QMessageBox::No);
        f.window->mnuFileExport->trigger();
        QCOMPARE(f.desktop.messages.back().text,
                 QString("These files already exist: font_0.png. Replace them?"));
        QCOMPARE(ReadAll(Path("font_0.png")), QByteArray("a picture of someone else's"));
        QVERIFY(!QFileInfo::exists(Path("font.fnt")));
    }

    // A picture of glyphs from elsewhere (monobit's grid of one small font of ours: 32 cells
    // across, codes from 32, a pixel between cells) is read by the layout frmGrid gives, for
    // Import From File and Merge From File alike; Cancel reads nothing.
    void anImageFromElsewhereIsReadByTheLayoutGiven() {
        const QString grid = QStringLiteral(ORVEX_FORMATS_DATA "/monobit-bmfont/grid.png");
        const auto answer = [](const QString& cells) {
            // The text is captured by value because the timer acts after this function has
            // returned, when its parameter is gone.
            WhenShown<frmGrid>([cells](frmGrid* dialog) {
                dialog->txtGrid->setText(cells);
                dialog->txtFirstCode->setText(QStringLiteral("32"));
                dialog->txtSpacing->setText(QStringLiteral("1,1"));
                dialog->cmdOK_Click();
                // "32 by 3" is not a grid the dialog accepts: OK has to leave it open with an
                // error that shows the expected form, such as 16x6. The corrected 32x3 must then
                // go through in the same dialog, with nothing else typed again.
                if (cells == QStringLiteral("32 by 3")) {
                    QVERIFY(dialog->isVisible());
                    QVERIFY(dialog->lblError->text().contains(QStringLiteral("16x6")));
                    dialog->txtGrid->setText(QStringLiteral("32x3"));
                    dialog->cmdOK_Click();
                }
            });
        };
        MainWindowFixture f;
        f.Load(StartFont());
        f.desktop.fileReplies.push_back(grid);
        answer(QStringLiteral("32 by 3"));
        f.window->mnuFileImportFromFile->trigger();
        QVERIFY2(f.desktop.messages.empty(), qPrintable(Messages(f)));
        // With 32 cells across and codes from 32, 'A' (65) is cell 33 counted from 0: row 1,
        // column 1. 'g' (103) is cell 71: row 2, column 7. The pixels are checked too, since the
        // size alone does not show that the right cell was read.
        QCOMPARE(f.table['A'].Width, std::int16_t(5));
        QCOMPARE(f.table['A'].Height, std::int16_t(7));
        QVERIFY(f.table['A'].Pixels.IsInk(2, 0) && !f.table['A'].Pixels.IsInk(0, 0));
        QVERIFY(f.table['g'].Pixels.IsInk(1, 0));

        MainWindowFixture merged;
        merged.Load(SampleFont());
        merged.desktop.fileReplies.push_back(grid);
        testing::OnNextModal<frmMerge>([&answer](frmMerge* dialog) {
            QVERIFY(dialog != nullptr);
            // Only code 66 is to be merged, so 'B' must come from the picture and 'A' must stay as
            // it was. The answer for frmGrid is set up before OK is clicked, because that click
            // leads to the layout dialog and does not return until it is closed.
            dialog->txtCodes->setText(QStringLiteral("66"));
            answer(QStringLiteral("32x3"));
            dialog->cmdOK_Click();
        });
        merged.window->mnuFileMergeFromFile->trigger();
        // A merge may end with one message, so one is allowed and none is required; the glyphs
        // checked next tell whether it worked.
        QVERIFY2(merged.desktop.messages.size() <= 1, qPrintable(Messages(merged)));
        QCOMPARE(merged.table['B'].Height, std::int16_t(7));
        QVERIFY(merged.table['A'] == SampleFont()['A']);

        MainWindowFixture cancelled;
        cancelled.Load(StartFont());
        cancelled.desktop.fileReplies.push_back(grid);
        // Cancelling the layout dialog ends the import without a message being needed: the font
        // stays the same and there is nothing to undo.
        WhenShown<frmGrid>([](frmGrid* dialog) { dialog->cmdCancel_Click(); });
        cancelled.window->mnuFileImportFromFile->trigger();
        QVERIFY(cancelled.table == StartFont());
        QCOMPARE(cancelled.document.History().count(), 0);
    }
};

// Gives the program a main() with the application object that widgets need, and runs the private
// slots as tests. The class is declared in a .cpp file, so its meta-object code has to be included
// after it.
QTEST_MAIN(FormatCommandsTest)
#include "FormatCommands_test.moc"
