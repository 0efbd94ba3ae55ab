// The tool's scripts and code tables, and what it says of the fonts it reads through them: a
// release's own layout read from a file, options that change nothing, fonts of another
// script, character sets it does not know, and a merge that speaks only of its codes and
// stands glyphs on the baseline their file states.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "support/SampleFont.h"
#include "support/ToolProcess.h"
#include "ui/common/FsPath.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

// A BDF of the glyphs given as "ENCODING code" and rows of hex digits, 4 columns wide, in a
// character set, standing on its FONT_ASCENT.
QByteArray Bdf(const QByteArray& registry, int ascent,
               const std::vector<std::pair<int, QByteArray>>& glyphs) {
    QByteArray bdf =
        "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 4 8 0 -2\n"
        "STARTPROPERTIES 3\nFONT_ASCENT " +
        QByteArray::number(ascent) + "\nCHARSET_REGISTRY \"" + registry.split('-')[0] +
        "\"\nCHARSET_ENCODING \"" + registry.split('-')[1] + "\"\nENDPROPERTIES\nCHARS " +
        QByteArray::number(glyphs.size()) + "\n";
    for (const auto& [code, rows] : glyphs) {
        const QList<QByteArray> lines = rows.split(' ');
        bdf += "STARTCHAR g\nENCODING " + QByteArray::number(code) + "\nDWIDTH 5 0\nBBX 4 " +
               QByteArray::number(lines.size()) + " 0 0\nBITMAP\n" + lines.join('\n') +
               "\nENDCHAR\n";
    }
    return bdf + "ENDFONT\n";
}

class ScriptOptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(dir_.isValid());
        QVERIFY(WriteFontFileAs(FontFormat::Ldc, FsPath(Path("font.ldc")), SampleFont(3)));
    }

    // A code table puts each character at the code the release gives it, in every command
    // that takes a script; a table that cannot be read is refused with its line.
    void aCodeTableStandsWhereAScriptDoes() {
        Write("unicode.bdf", Bdf("ISO10646-1", 6, {{0x416, "F0 90"}, {0x41, "60 90"}}));
        Write("layout.txt", "# our own layout\n0x41 0x0041\n0x80\t0x0416\t# ZHE\n");
        Write("text.txt", "AЖ\n");
        const ToolRun convert = RunTool(
            {"convert", Path("unicode.bdf"), Path("out.ldc"), "--code-table", Path("layout.txt")});
        QVERIFY2(convert.exitCode == 0, convert.err.constData());
        const GlyphTable read = ReadFontFileAs(FontFormat::Ldc, FsPath(Path("out.ldc"))).value();
        QCOMPARE(read[0x80].Height, 2);
        QVERIFY(read[0x80].Pixels.IsInk(3, 0));
        const ToolRun check = RunTool({"check", Path("unicode.bdf"), "--text", Path("text.txt"),
                                       "--code-table", Path("layout.txt")});
        QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());

        Write("bad.txt", "0x41 0x41\n0x141 0x42\n");
        const ToolRun bad = RunTool(
            {"convert", Path("unicode.bdf"), Path("bad.ldc"), "--code-table", Path("bad.txt")});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains("--code-table " + Path("bad.txt").toUtf8() +
                                  ": line 2: the code 0x141 is above 0xFF"),
                 bad.err.constData());
        QVERIFY(!QFile::exists(Path("bad.ldc")));
        const ToolRun both = RunTool({"render", Path("font.ldc"), "A", "-o", Path("a.png"),
                                      "--script", "Cyrillic", "--code-table", Path("layout.txt")});
        QCOMPARE(both.exitCode, 2);
    }

    // render and check read a font of characters through the script they set text in.
    void aFontOfCharactersIsReadThroughTheTextsScript() {
        Write("unicode.bdf", Bdf("ISO10646-1", 6, {{0x416, "F0 90"}}));
        Write("text.txt", "Ж\n");
        const ToolRun check = RunTool(
            {"check", Path("unicode.bdf"), "--text", Path("text.txt"), "--script", "Cyrillic"});
        QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
    }

    void optionsThatChangeNothingSaySo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noEffect");
        QTest::newRow("to .ldc") << QStringList{"convert", "font.ldc", "out.ldc", "--script",
                                                "Cyrillic"}
                                 << true;
        QTest::newRow("to PNG") << QStringList{"convert", "font.ldc", "out.png", "--script",
                                               "Cyrillic"}
                                << true;
        QTest::newRow("to BDF") << QStringList{"convert", "font.ldc", "out.bdf", "--script",
                                               "Cyrillic"}
                                << false;
        QTest::newRow("from characters")
            << QStringList{"convert", "unicode.bdf", "out.ldc", "--script", "Cyrillic"} << false;
        QTest::newRow("without") << QStringList{"convert", "font.ldc", "out.png"} << false;
    }
    void optionsThatChangeNothingSaySo() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, noEffect);
        Write("unicode.bdf", Bdf("ISO10646-1", 6, {{0x416, "F0 90"}}));
        for (QString& argument : arguments)
            if (argument.contains(u'.')) argument = Path(argument);
        const ToolRun run = RunTool(arguments);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.err.contains("--script has no effect"), noEffect);
    }

    // A font none of whose characters has a code in the script says how many glyphs it has
    // and where to look; a character set the tool does not know is named.
    void readingSaysWhy() {
        Write("arabic.bdf", Bdf("ISO10646-1", 6, {{0x628, "F0"}, {0x62A, "90"}, {0x62B, "60"}}));
        const ToolRun arabic = RunTool({"convert", Path("arabic.bdf"), Path("out.ldc")});
        QCOMPARE(arabic.exitCode, 1);
        QVERIFY2(arabic.err.contains("no glyph found at a code of the Western script: the "
                                     "file's 3 glyphs draw characters without a code there; "
                                     "give the script of its characters with --script NAME or "
                                     "--code-table FILE"),
                 arabic.err.constData());

        Write("cursor.bdf", Bdf("FontSpecific-0", 6, {{0x41, "F0"}}));
        const ToolRun cursor = RunTool({"convert", Path("cursor.bdf"), Path("out.ldc")});
        QVERIFY2(cursor.exitCode == 0, cursor.err.constData());
        QVERIFY2(cursor.err.contains("warning: its character set FontSpecific-0 is not known "
                                     "here, so its codes were taken as the font's codes"),
                 cursor.err.constData());
    }

    // The parser's messages read as the tool's own, and ranges as people write them.
    void usageMessagesInTheToolsStyle() {
        const ToolRun extra = RunTool({"convert", Path("font.ldc"), Path("a.bdf"), "more"});
        QCOMPARE(extra.exitCode, 2);
        QVERIFY2(extra.err.startsWith("orvexfont-tool: the following argument was not expected"),
                 extra.err.constData());
        const ToolRun missing = RunTool({"convert", Path("font.ldc")});
        QVERIFY2(missing.err.startsWith("orvexfont-tool: OUTPUT is required"),
                 missing.err.constData());
        const ToolRun size =
            RunTool({"import", "DejaVu Sans", "--size", "600", "-o", Path("out.ldc")});
        QCOMPARE(size.exitCode, 2);
        QVERIFY2(size.err.contains("--size: 600 is not in 1 to 500\n"), size.err.constData());
    }

    // The merge stands glyphs on the baseline their file states, whatever else the file holds,
    // and speaks only of the codes it takes.
    void mergeStandsOnTheStatedBaselineAndSpeaksOfItsCodes() {
        // The same glyph 128, with an A reaching 3 rows below the baseline beside it in one
        // file only: the ink would put the baseline there.
        Write("alone.bdf", Bdf("OrvexFont-Game", 6, {{128, "F0 90 F0"}}));
        Write("beside.bdf",
              Bdf("OrvexFont-Game", 6, {{128, "F0 90 F0"}, {'A', "60 90 F0 90 90 90 90 90"}})
                  .replace("BBX 4 8 0 0", "BBX 4 8 0 -3"));
        int screenY[2] = {};
        int index = 0;
        for (const char* file : {"alone.bdf", "beside.bdf"}) {
            const ToolRun merge = RunTool(
                {"merge", Path("font.ldc"), Path(file), "--codes", "128", "-o", Path("out.ldc")});
            QVERIFY2(merge.exitCode == 0, merge.err.constData());
            screenY[index++] =
                ReadFontFileAs(FontFormat::Ldc, FsPath(Path("out.ldc"))).value()[128].ScreenY;
        }
        QCOMPARE(screenY[0], screenY[1]);

        // Glyph 66 lies left of its origin and a character has no Western code: neither is
        // among the codes taken, so neither is said.
        Write("notes2.bdf", Bdf("ISO10646-1", 6, {{'A', "F0 90"}, {'B', "F0"}, {0x416, "F0"}})
                                .replace("ENCODING 66\nDWIDTH 5 0\nBBX 4 1 0 0",
                                         "ENCODING 66\nDWIDTH 5 0\nBBX 4 1 -2 0"));
        const ToolRun quiet = RunTool({"merge", Path("font.ldc"), Path("notes2.bdf"), "--codes",
                                       "65", "-o", Path("out.ldc")});
        QVERIFY2(quiet.exitCode == 0, quiet.err.constData());
        QVERIFY2(quiet.err.isEmpty(), quiet.err.constData());
        const ToolRun told = RunTool({"merge", Path("font.ldc"), Path("notes2.bdf"), "--codes",
                                      "65-66", "-o", Path("out.ldc")});
        QVERIFY2(told.err.contains("code 66: Screen X -2 is negative"), told.err.constData());
        QVERIFY2(!told.err.contains("no code in"), told.err.constData());
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
};

}  // namespace

QTEST_GUILESS_MAIN(ScriptOptionsTest)
#include "ScriptOptions_test.moc"
