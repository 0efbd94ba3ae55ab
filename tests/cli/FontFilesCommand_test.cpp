// Fonts of several files through the tool: a BMFont's pages count as files the command reads
// or writes, so no command writes over an input through them, and a save killed at any rename
// leaves a description that reads with its own pages.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"
#include "ui/common/FsPath.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

GlyphTable FontOf(char letter) {
    GlyphTable table;
    table.MakeBlank();
    table[letter] = GlyphFromRows({"#..#", ".##.", "#..#"}, 1, 20);
    table['0'] = GlyphFromRows({"###", "#.#", "###"}, 0, letter == 'A' ? 30 : 31);
    return table;
}

}  // namespace

class FontFilesCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }
    void Write(const QString& name, char letter) {
        QVERIFY(WriteFontFileAs(FontFormat::Ldc, FsPath(Path(name)), FontOf(letter)));
    }

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>(TestTempRoot());
        QDir::setCurrent(folder_->path());
    }

    // Each command would write a page over what it reads; each is refused before it writes.
    void aPageOverAnInputIsRefused_data() {
        QTest::addColumn<QStringList>("prepare");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("input");
        QTest::newRow("convert a sheet to the font whose page it would be")
            << QStringList{"convert", "a.ldc", "y_0.png"}
            << QStringList{"convert", "y_0.png", "y.fnt"} << "y_0.png";
        QTest::newRow("a page name that links to the input")
            << QStringList{} << QStringList{"convert", "a.ldc", "s.fnt"} << "a.ldc";
        QTest::newRow("merge from a file that would be a page")
            << QStringList{"convert", "a.ldc", "m_0.png"}
            << QStringList{"merge", "a.ldc", "m_0.png", "--codes", "65", "-o", "m.fnt"}
            << "m_0.png";
        QTest::newRow("import into a file that would be a page")
            << QStringList{"convert", "a.ldc", "i_0.png"}
            << QStringList{"import", "DejaVu Sans", "--into", "i_0.png", "-o", "i.fnt"}
            << "i_0.png";
        QTest::newRow("render over the font's page")
            << QStringList{"convert", "a.ldc", "q.fnt"}
            << QStringList{"render", "q.fnt", "A", "-o", "q_0.png"} << "q_0.png";
    }
    void aPageOverAnInputIsRefused() {
        QFETCH(QStringList, prepare);
        QFETCH(QStringList, command);
        QFETCH(QString, input);
        Write("a.ldc", 'A');
        QVERIFY(QFile::link("a.ldc", Path("s_0.png")));
        if (!prepare.isEmpty()) QCOMPARE(RunTool(prepare).exitCode, 0);
        const QByteArray before = ReadAll(Path(input));
        const ToolRun run = RunTool(command);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("nothing was written"), run.err.constData());
        QCOMPARE(ReadAll(Path(input)), before);
        if (command[0] != "render") QVERIFY(!QFile::exists(Path(command.last())));
    }

    // The font file behind an installed family is an input of import too.
    void importNeverWritesOverTheFamilysFont() {
        const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFile::exists(file)) QSKIP("DejaVu Sans is not installed");
        const QByteArray before = ReadAll(file);
        const ToolRun refused = RunTool({"import", "DejaVu Sans", "-o", file, "--to", "ldc"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("which the input DejaVu Sans reads"),
                 refused.err.constData());
        QCOMPARE(ReadAll(file), before);
    }

    // A save killed at each of its renames, in turn: whatever it left, the description on the
    // disk reads, with the pages it names, as the former font or the new one.
    void aKillAtAnyRenameLeavesAFontThatReads() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty()) QSKIP("strace is not installed");
        Write("a.ldc", 'A');
        Write("b.ldc", 'B');
        const auto readBack = [this](const QString& font) {
            RunTool({"convert", font, "whole.fnt"});
            return ReadFontFileAs(FontFormat::BmFont, FsPath(Path("whole.fnt"))).value();
        };
        const GlyphTable former = readBack("a.ldc"), wanted = readBack("b.ldc");
        QVERIFY(!(former == wanted));
        int kills = 0;
        for (int rename = 1; rename < 20; ++rename) {
            QCOMPARE(RunTool({"convert", "a.ldc", "out.fnt"}).exitCode, 0);
            const QString inject =
                QStringLiteral("inject=rename,renameat,renameat2:signal=SIGKILL:when=%1")
                    .arg(rename);
            const ToolRun run = RunProgram(
                strace, {"-f", "-qq", "-o", "/dev/null", "-e", inject,
                         QStringLiteral(ORVEX_TOOL_PATH), "convert", "b.ldc", "out.fnt"});
            Result<GlyphTable> read = ReadFontFileAs(FontFormat::BmFont, FsPath(Path("out.fnt")));
            QVERIFY2(read.ok(), read.ok() ? "" : read.error().c_str());
            QVERIFY2(read.value() == former || read.value() == wanted,
                     qPrintable(QStringLiteral("killed at rename %1").arg(rename)));
            if (run.exitCode == 0) {
                QVERIFY(read.value() == wanted);
                break;
            }
            ++kills;
        }
        // The pages, the description, and each save's own working files: several renames.
        QVERIFY(kills >= 2);
    }

    // An image of glyphs in any layout, as the tool is told it.
    void anImageGridIsReadByTheLayoutGiven() {
        const QString grid = QStringLiteral(ORVEX_FORMATS_DATA "/monobit-bmfont/grid.png");
        const ToolRun read = RunTool({"convert", grid, "grid.ldc", "--grid", "32x3", "--spacing",
                                      "1,1", "--first-code", "32"});
        QVERIFY2(read.exitCode == 0, read.err.constData());
        const GlyphTable font = ReadFontFileAs(FontFormat::Ldc, FsPath(Path("grid.ldc"))).value();
        QCOMPARE(font['A'].Width, std::int16_t(5));
        QCOMPARE(font['B'].Height, std::int16_t(7));
        for (const QStringList& wrong :
             {QStringList{"--grid", "32"}, QStringList{"--spacing", "1x1"},
              QStringList{"--first-code", "256"}, QStringList{"--margin", "-1,0"}}) {
            const ToolRun run = RunTool(QStringList{"convert", grid, "x.ldc"} + wrong);
            QCOMPARE(run.exitCode, 2);
        }
    }
};

QTEST_MAIN(FontFilesCommandTest)
#include "FontFilesCommand_test.moc"
