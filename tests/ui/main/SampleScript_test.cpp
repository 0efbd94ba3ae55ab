// Edit > Sample Script: the sample line is set in the chosen script's code page, so a font
// for another script is tried on its own text.
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "charset/Scripts.h"
#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FsPath.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;

namespace {

constexpr QRgb kCyan = 0xC0FFFF;

// The columns of the sample line that hold ink in its first row.
QList<int> InkColumns(const DrawingSurface& surface) {
    QList<int> columns;
    for (int x = 0; x < surface.InnerWidth(); ++x)
        if (surface.PixelAt(x, 0) != kCyan) columns << x;
    return columns;
}

// An item's caption without its access key's mark.
QString Caption(const QAction* item) {
    return QString(item->text()).remove(u'&');
}

QAction* ScriptItem(frmMain& window, const QString& caption) {
    for (QAction* item : window.mnuEditSampleScriptItems)
        if (Caption(item) == caption) return item;
    return nullptr;
}

}  // namespace

class SampleScriptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheScriptsWithWesternChecked() {
        MainWindowFixture f;
        const QList<QAction*> actions = f.window->mnuEditSampleScript->actions();
        QCOMPARE(actions.mid(0, kScriptCount), f.window->mnuEditSampleScriptItems);
        QCOMPARE(actions.size(), kScriptCount + 2);
        QVERIFY(actions[kScriptCount]->isSeparator());
        QCOMPARE(actions[kScriptCount + 1], f.window->mnuEditSampleScriptFromFile);
        QCOMPARE(f.window->mnuEditSampleScriptFromFile->text(), QStringLiteral("From &File..."));
        QCOMPARE(f.window->mnuEditSampleScriptItems.size(), kScriptCount);
        for (int i = 0; i < kScriptCount; ++i) {
            QAction* item = f.window->mnuEditSampleScriptItems[i];
            QCOMPARE(Caption(item), QString::fromLatin1(Scripts()[i].caption));
            QVERIFY(item->isCheckable());
            QCOMPARE(item->isChecked(), i == 0);
        }
        QCOMPARE(f.window->mnuEditSampleScriptGroup->checkedAction()->data().toInt(),
                 kWesternCharSet);
        QCOMPARE(f.window->mnuEditSampleScriptItems[9]->objectName(),
                 QStringLiteral("mnuEditSampleScriptCyrillic"));
    }

    // A font whose only glyphs sit at the script's codes for the text: Western draws none of
    // them, the script draws each one where the pen rules put it.
    void setsTheTextInTheScriptsCodePage_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<int>("secondCode");
        QTest::newRow("Cyrillic") << "Cyrillic" << QString::fromUtf8("ЖЯ") << 0xC6 << 0xDF;
        QTest::newRow("Greek") << "Greek" << QString::fromUtf8("Ωλ") << 0xD9 << 0xEB;
        QTest::newRow("Symbol chart") << "Symbol" << QString::fromUtf8("αβ") << 0x61 << 0x62;
        QTest::newRow("Japanese half-width kana")
            << "Japanese (SHIFT-JIS)" << QString::fromUtf8("ｱｲ") << 0xB1 << 0xB2;
    }
    void setsTheTextInTheScriptsCodePage() {
        QFETCH(QString, script);
        QFETCH(QString, text);
        QFETCH(int, firstCode);
        QFETCH(int, secondCode);
        MainWindowFixture f;
        GlyphTable font;
        font[firstCode] = GlyphFromRows({"###"});
        font[secondCode] = GlyphFromRows({"####"});
        f.Load(font);
        f.window->txtTest->setText(text);
        QVERIFY(InkColumns(*f.window->picTest).isEmpty());

        QAction* item = ScriptItem(*f.window, script);
        QVERIFY(item);
        item->trigger();

        QVERIFY(item->isChecked());
        QVERIFY(!f.window->mnuEditSampleScriptItems.front()->isChecked());
        // A gap of 2, three columns, a gap of 2, four columns.
        QCOMPARE(InkColumns(*f.window->picTest), (QList<int>{2, 3, 4, 7, 8, 9, 10}));

        // Back to Western, the line draws none of them again.
        f.window->mnuEditSampleScriptItems.front()->trigger();
        QVERIFY(InkColumns(*f.window->picTest).isEmpty());
    }

    // Edit > Sample Script > From File reads a code table, a release's own byte layout, and
    // sets the line by it, remembered for the font's file like a script of the list; a
    // damaged table or a cancelled choice leaves the script on show, and a table gone since
    // leaves the file's script to the one on show.
    void aCodeTableFromFileSetsTheLine() {
        QTemporaryDir dir(testing::TestTempRoot());
        const QString font = dir.filePath("a.ldc"), table = dir.filePath("fan.txt");
        GlyphTable glyphs;
        glyphs[0x80] = GlyphFromRows({"###"});
        glyphs[0x81] = GlyphFromRows({"####"});
        QVERIFY(testing::WriteFile(FsPath(font), EncodeFont(glyphs).value()));
        const std::string mapping = "# a fan layout\n0x80 0x0416  # ZHE\n0x81 0x042F\n";
        QVERIFY(testing::WriteFile(FsPath(table), testing::BytesOf(mapping)));
        const std::string damaged = "0x80 0x0416\n0x80 0x042F\n";
        QVERIFY(testing::WriteFile(FsPath(dir.filePath("bad.txt")), testing::BytesOf(damaged)));
        testing::FakePlatform desktop;
        {
            FontDocument document;
            frmMain window(document, desktop.platform());
            desktop.fileReplies.push_back(font);
            window.mnuFileOpen->trigger();
            window.txtTest->setText(QString::fromUtf8("ЖЯ"));
            ScriptItem(window, "Cyrillic")->trigger();
            QVERIFY(InkColumns(*window.picTest).isEmpty());

            desktop.fileReplies.push_back(table);
            window.mnuEditSampleScriptFromFile->trigger();
            QVERIFY(desktop.messages.empty());
            QVERIFY(window.mnuEditSampleScriptFromFile->isChecked());
            QCOMPARE(InkColumns(*window.picTest), (QList<int>{2, 3, 4, 7, 8, 9, 10}));

            for (const std::optional<QString>& reply :
                 {std::optional<QString>(dir.filePath("bad.txt")), std::optional<QString>()}) {
                desktop.fileReplies.push_back(reply);
                window.mnuEditSampleScriptFromFile->trigger();
                QVERIFY(window.mnuEditSampleScriptFromFile->isChecked());
                QCOMPARE(InkColumns(*window.picTest), (QList<int>{2, 3, 4, 7, 8, 9, 10}));
            }
            QCOMPARE(desktop.messages.size(), std::size_t(1));
            QVERIFY2(desktop.messages[0].text.contains("bad.txt"),
                     qPrintable(desktop.messages[0].text));
            ScriptItem(window, "Greek")->trigger();
            desktop.fileReplies.push_back(table);
            window.mnuEditSampleScriptFromFile->trigger();
        }
        {
            FontDocument document;
            frmMain next(document, desktop.platform());
            desktop.fileReplies.push_back(font);
            next.mnuFileOpen->trigger();
            QVERIFY(next.mnuEditSampleScriptFromFile->isChecked());
            next.txtTest->setText(QString::fromUtf8("ЖЯ"));
            QCOMPARE(InkColumns(*next.picTest), (QList<int>{2, 3, 4, 7, 8, 9, 10}));
        }
        QVERIFY(QFile::remove(table));
        FontDocument document;
        frmMain last(document, desktop.platform());
        desktop.fileReplies.push_back(font);
        last.mnuFileOpen->trigger();
        QCOMPARE(Caption(last.mnuEditSampleScriptGroup->checkedAction()),
                 QStringLiteral("Western"));
        QVERIFY(desktop.messages.size() == 1);
    }

    // The script chosen for a font file or an archive comes back when it is opened again, in
    // a later run too, by any name of the file; a file saved keeps the script it was saved
    // with. A font of no file remembers nothing.
    void theScriptIsRememberedForEachFile() {
        QTemporaryDir dir(testing::TestTempRoot());
        const QString font = dir.filePath("a.ldc"), archive = dir.filePath("ress.hqr");
        QVERIFY(testing::WriteFile(FsPath(font), testing::SampleFontBytes(1)));
        QVERIFY(testing::WriteFile(
            FsPath(archive),
            testing::BuildArchive({testing::TestEntry{testing::SampleBytes(30, 1)},
                                   testing::TestEntry{testing::SampleFontBytes(2)}})));
        QVERIFY(QFile::link(font, dir.filePath("link.ldc")));
        testing::FakePlatform desktop;  // its settings outlive each window, as runs do
        const auto checked = [](frmMain& window) {
            return Caption(window.mnuEditSampleScriptGroup->checkedAction());
        };
        // Opened as the user opens it: a font file with Open, the archive with Open From
        // Archive.
        const auto open = [&](frmMain& window, const QString& path) {
            desktop.fileReplies.push_back(path);
            (path == archive ? window.mnuFileOpenAr : window.mnuFileOpen)->trigger();
        };
        {
            FontDocument document;
            frmMain first(document, desktop.platform());
            open(first, font);
            ScriptItem(first, "Cyrillic")->trigger();
            open(first, archive);
            QCOMPARE(checked(first), QStringLiteral("Cyrillic"));  // nothing kept for it yet
            ScriptItem(first, "Greek")->trigger();
            first.mnuFileNew->trigger();
            ScriptItem(first, "Thai")->trigger();
            open(first, font);
            QCOMPARE(checked(first), QStringLiteral("Cyrillic"));
            // Saved under another name, the font belongs to that file from then on.
            desktop.fileReplies.push_back(dir.filePath("saved.ldc"));
            first.mnuFileSave->trigger();
            QVERIFY(desktop.messages.empty());
            ScriptItem(first, "Baltic")->trigger();
            desktop.fileReplies.push_back(dir.filePath("copy.ldc"));
            first.mnuFileSave->trigger();
        }
        FontDocument document;
        frmMain next(document, desktop.platform());
        QCOMPARE(checked(next), QStringLiteral("Western"));
        open(next, archive);
        QCOMPARE(checked(next), QStringLiteral("Greek"));
        open(next, dir.filePath("link.ldc"));
        QCOMPARE(checked(next), QStringLiteral("Cyrillic"));
        open(next, dir.filePath("saved.ldc"));
        QCOMPARE(checked(next), QStringLiteral("Baltic"));
        ScriptItem(next, "Thai")->trigger();
        open(next, dir.filePath("copy.ldc"));
        QCOMPARE(checked(next), QStringLiteral("Baltic"));
    }

    // The script belongs to the document's own file, however the font came to it: a font
    // recovered from its file's work takes the script kept for the file, and one imported into
    // a font of a file still belongs to that file.
    void theScriptFollowsTheDocumentsFile() {
        QTemporaryDir dir(testing::TestTempRoot());
        const QString font = dir.filePath("a.ldc");
        QVERIFY(testing::WriteFile(FsPath(font), testing::SampleFontBytes(1)));
        MainWindowFixture f;
        f.desktop.fileReplies.push_back(font);
        f.window->mnuFileOpen->trigger();
        ScriptItem(*f.window, "Cyrillic")->trigger();

        FontDocument document;
        frmMain next(document, f.desktop.platform());
        const auto checked = [&] {
            return Caption(next.mnuEditSampleScriptGroup->checkedAction());
        };
        document.Load(testing::SampleFont(1),
                      FontSource{FontSource::Kind::FontFile, FsPath(font), {}, {}}, false);
        QCOMPARE(checked(), QStringLiteral("Cyrillic"));
        ScriptItem(next, "Greek")->trigger();
        document.ReplaceFont(testing::SampleFont(2), QStringLiteral("Import From File"));
        ScriptItem(next, "Thai")->trigger();
        document.DropSource();
        ScriptItem(next, "Baltic")->trigger();
        document.Load(testing::SampleFont(1),
                      FontSource{FontSource::Kind::FontFile, FsPath(font), {}, {}}, false);
        QCOMPARE(checked(), QStringLiteral("Thai"));
    }
};

QTEST_MAIN(SampleScriptTest)
#include "SampleScript_test.moc"
