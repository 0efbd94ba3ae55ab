// check, and the formats of other programs reached through convert, run as a user runs the
// tool, on real files.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "font/FontFile.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

// A console font of two 8 x 4 glyphs: "Ж" and "A".
QByteArray TinyConsoleFont() {
    QByteArray bytes("\x72\xB5\x4A\x86", 4);
    for (quint32 value : {0u, 32u, 1u, 2u, 4u, 4u, 8u})
        for (int i = 0; i < 4; ++i) bytes += char(value >> (8 * i));
    bytes += QByteArray("\xDB\x7E\x7E\xDB", 4) + QByteArray("\x18\x24\x7E\x42", 4);
    bytes += QByteArray(
        "\xD0\x96\xFF"
        "A\xFF",
        5);
    return bytes;
}

}  // namespace

class CheckCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(dir_.isValid()); }

    // A letter whose glyph is empty and a character the script has no code for, each with its
    // count and first line; a space and "@" need no glyph.
    void listsWhatTheFontCannotSet() {
        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
        WriteAll(Path("text.txt"), QByteArray("\xEF\xBB\xBFHALLO WELT@\r\nCAF\xC3\x89 \xD0\x96\n"
                                              "\xC3\x89T\xC3\x89\n"));
        const ToolRun text =
            RunTool({"check", Path("font.ldc"), "--text", Path("text.txt"), "--script", "Western"});
        QCOMPARE(text.exitCode, 1);
        const QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1].simplified(), QStringLiteral("U+00C9 É 0xC9 3 2 its glyph is empty"));
        QCOMPARE(lines[2].simplified(),
                 QStringLiteral("U+0416 Ж - 1 2 no code in the Western script"));
        QVERIFY2(lines[3].startsWith(u"2 of 11 different characters"), qPrintable(lines[3]));

        const ToolRun json = RunTool({"check", Path("font.ldc"), "--text", Path("text.txt"),
                                      "--script", "Western", "--json"});
        QCOMPARE(json.exitCode, 1);
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        const QJsonArray missing = root["missing"].toArray();
        QCOMPARE(missing.size(), 2);
        QCOMPARE(missing[0].toObject()["code"].toInt(), 0xC9);
        QCOMPARE(missing[0].toObject()["reason"].toString(), QStringLiteral("empty glyph"));
        QVERIFY(missing[1].toObject()["code"].isNull());
        QCOMPARE(missing[1].toObject()["character"].toString(), QStringLiteral("Ж"));
        QCOMPARE(missing[1].toObject()["firstLine"].toInt(), 2);
        QCOMPARE(root["summary"].toObject()["missing"].toInt(), 2);

        WriteAll(Path("fine.txt"), QByteArray("HALLO@WELT\n"));
        const ToolRun fine =
            RunTool({"check", Path("font.ldc"), "--text", Path("fine.txt"), "--script", "western"});
        QCOMPARE(fine.exitCode, 0);
        QVERIFY(fine.out.startsWith("0 of 7 different characters"));
    }

    void refusesWhatIsNoText() {
        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
        WriteAll(Path("bad.txt"), QByteArray("fine\nbroken \xC3(\n"));
        const ToolRun bad =
            RunTool({"check", Path("font.ldc"), "--text", Path("bad.txt"), "--script", "Western"});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains("bad.txt: line 2 is not UTF-8 text"), bad.err);
        const ToolRun script =
            RunTool({"check", Path("font.ldc"), "--text", Path("bad.txt"), "--script", "Klingon"});
        QCOMPARE(script.exitCode, 2);
        const ToolRun noScript = RunTool({"check", Path("font.ldc"), "--text", Path("bad.txt")});
        QCOMPARE(noScript.exitCode, 2);
    }

    // The text is read a piece at a time, from a file or standard input: a character cut
    // between two pieces still counts, and a bad byte far down names its own line.
    void readsLongTextsInPiecesAndFromStandardInput() {
        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
        QByteArray text = QByteArray("A\n").repeated(32767) + "A";
        QCOMPARE(text.size(), 65535);  // É's two bytes stand on both sides of 64 KiB
        text += "\xC3\x89\n" + QByteArray("A\n").repeated(10000);
        WriteAll(Path("long.txt"), text);
        const ToolRun file =
            RunTool({"check", Path("font.ldc"), "--text", Path("long.txt"), "--script", "Western"});
        const ToolRun piped =
            RunTool({"check", Path("font.ldc"), "--text", "-", "--script", "Western"}, text);
        for (const ToolRun& run : {file, piped}) {
            QCOMPARE(run.exitCode, 1);
            const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[1].simplified(),
                     QStringLiteral("U+00C9 É 0xC9 1 32768 its glyph is empty"));
        }

        const ToolRun bad =
            RunTool({"check", Path("font.ldc"), "--text", "-", "--script", "Western"},
                    text + "A\xE2\x82\n");
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains("-: line 42769 is not UTF-8 text"), bad.err);
        const ToolRun cut = RunTool(
            {"check", Path("font.ldc"), "--text", "-", "--script", "Western"}, text + "A\xE2\x82");
        QVERIFY2(cut.err.contains("-: line 42769 is not UTF-8 text"), cut.err);
        const ToolRun both =
            RunTool({"check", "-", "--from", "ldc", "--text", "-", "--script", "Western"});
        QCOMPARE(both.exitCode, 2);
    }

    // convert and info reach the console font and the text font description by their names.
    void convertReachesTheOtherProgramsFormats() {
        WriteAll(Path("tiny.psf"), TinyConsoleFont());
        QCOMPARE(RunTool({"convert", Path("tiny.psf"), Path("tiny.ldc")}).exitCode, 0);
        const GlyphTable tiny = LoadFontFile(Path("tiny.ldc").toStdString()).value();
        QCOMPARE(int(tiny['A'].Width), 8);
        QCOMPARE(int(tiny['A'].Height), 4);
        QVERIFY(tiny['A'].Pixels.IsInk(3, 0));
        QVERIFY(tiny[0xC6].IsEmpty());  // Ж has no Western code
        const ToolRun psfOut = RunTool({"convert", Path("font.ldc"), Path("out.psf")});
        QCOMPARE(psfOut.exitCode, 2);  // console fonts are only read

        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(2)));
        QCOMPARE(RunTool({"convert", Path("font.ldc"), Path("game.fnt")}).exitCode, 0);
        QVERIFY(QFile::exists(Path("game_0.png")));
        QCOMPARE(RunTool({"convert", Path("game.fnt"), Path("back.ldc")}).exitCode, 0);
        QCOMPARE(ReadAll(Path("back.ldc")), ReadAll(Path("font.ldc")));
        QVERIFY(RunTool({"info", Path("game.fnt")}).out.contains("26 of 256 glyphs are not empty"));
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_{TestTempRoot()};
};

QTEST_GUILESS_MAIN(CheckCommandTest)
#include "CheckCommand_test.moc"
