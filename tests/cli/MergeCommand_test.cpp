// Glyphs merged from another font file, by the tool's merge and the window's Merge From File:
// a console font's Unicode letters at a script's codes, fonts labelled by codes at those
// codes, each on the font's baseline, the rest of the font unchanged.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "charset/Scripts.h"
#include "font/CodeList.h"
#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMerge.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

// The letters of the console font below, 8 x 8 cells whose capitals stand on row 6.
const std::initializer_list<std::string> kA{"........", "..##....", ".#..#...", ".####...",
                                            ".#..#...", ".#..#...", "........", "........"};
const std::initializer_list<std::string> kZhe{"........", "#.#.#...", ".###....", "..#.....",
                                              ".###....", "#.#.#...", "........", "........"};
const std::initializer_list<std::string> kYa{"........", ".####...", "#...#...", ".####...",
                                             "..#.#...", ".#..#...", "........", "........"};

// A version 2 console font of three glyphs with a Unicode table: "A", "Ж" and "Я".
QByteArray ConsoleFont() {
    QByteArray bytes("\x72\xB5\x4A\x86", 4);
    const auto append = [&](quint32 value) {
        for (int i = 0; i < 4; ++i) bytes.append(char(value >> (8 * i)));
    };
    for (quint32 value : {0u, 32u, 1u, 3u, 8u, 8u, 8u}) append(value);
    for (const auto& rows : {kA, kZhe, kYa})
        for (const std::string& row : rows) {
            char bits = 0;
            for (int x = 0; x < 8; ++x)
                if (row[std::size_t(x)] == '#') bits = char(bits | (0x80 >> x));
            bytes.append(bits);
        }
    bytes.append("A\xFF\xD0\x96\xFF\xD0\xAF\xFF");  // U+0041, U+0416, U+042F
    return bytes;
}

// The font merged into: capitals whose ink ends on row 11, so its baseline is row 12.
GlyphTable Font() {
    GlyphTable table = SampleFont(2);
    for (int code = 'A'; code <= 'Z'; ++code)
        table[code] = GlyphFromRows({"#..#", "####", "#..#"}, 1, 9);
    table[0xC6] = GlyphFromRows({"##"}, 0, 4);
    table[0xDF] = GlyphFromRows({"#"}, 0, 5);
    return table;
}

// The font file's glyphs as the file stores them.
GlyphTable Stored(const GlyphTable& table) {
    return DecodeFont(EncodeFont(table).value()).value();
}

Glyph Stored(const Glyph& glyph) {
    GlyphTable table;
    table.MakeBlank();
    table[0] = glyph;
    return Stored(table)[0];
}

GlyphTable Read(const QString& path) {
    return ReadFontFileAs(FontFormat::Ldc, FsPath(path)).value();
}

// A bar of ink one pixel wide.
Glyph Bar(int rows, int screenY) {
    Glyph bar{PixelGrid(1, rows), 1, std::int16_t(rows), 0, std::int16_t(screenY)};
    for (int y = 0; y < rows; ++y) bar.Pixels.Set(0, y, PixelGrid::kInk);
    return bar;
}

// Whether the codes other than `changed` hold the same glyphs in both fonts.
bool OthersUnchanged(const GlyphTable& a, const GlyphTable& b, std::initializer_list<int> changed) {
    GlyphTable aOthers = a, bOthers = b;
    for (int code : changed) aOthers[code] = bOthers[code] = Glyph{};
    return SameFont(aOthers, bOthers);
}

}  // namespace

class MergeCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(Path("out.ldc"));
        QVERIFY(WriteFontFileAs(FontFormat::Ldc, FsPath(Path("font.ldc")), Font()));
        WriteAll(Path("cyrillic.psf"), ConsoleFont());
    }

    // "Ж" and "Я" land at the Cyrillic codes 0xC6 and 0xDF, moved down from the cell's
    // baseline (row 6) to the font's (row 12); the Western script has neither.
    void consoleLettersLandAtTheScriptsCodes() {
        const ToolRun cyrillic =
            RunTool({"merge", Path("font.ldc"), Path("cyrillic.psf"), "--codes", "0xC0-0xFF",
                     "--script", "Cyrillic", "-o", Path("out.ldc")});
        QVERIFY2(cyrillic.exitCode == 0, cyrillic.err.constData());
        const GlyphTable merged = Read(Path("out.ldc"));
        QCOMPARE(merged[0xC6], Stored(GlyphFromRows(kZhe, 0, 6)));
        QCOMPARE(merged[0xDF], Stored(GlyphFromRows(kYa, 0, 6)));
        QVERIFY(OthersUnchanged(merged, Stored(Font()), {0xC6, 0xDF}));

        // Merged in place, through Western: no code from 0xC0 on draws either letter, so the
        // merge takes nothing, fails and leaves the font as it was.
        const ToolRun western = RunTool({"merge", Path("font.ldc"), Path("cyrillic.psf"), "--codes",
                                         "0xC0-0xFF", "-o", Path("font.ldc")});
        QCOMPARE(western.exitCode, 1);
        QVERIFY2(western.err.contains("none of the 64 codes chosen has a glyph here, so nothing "
                                      "was merged and nothing written"),
                 western.err.constData());
        QVERIFY(SameFont(Read(Path("font.ldc")), Font()));

        // Some of them without a glyph: the merge goes on and counts them.
        const ToolRun some = RunTool({"merge", Path("font.ldc"), Path("cyrillic.psf"), "--codes",
                                      "0xC5-0xC6", "--script", "Cyrillic", "-o", Path("out.ldc")});
        QCOMPARE(some.exitCode, 0);
        QVERIFY2(some.err.contains("1 of the codes chosen has no glyph here; the font keeps its "
                                   "own (first: 197)"),
                 some.err.constData());
    }

    // Fonts labelled by codes give their codes, whatever the script, on the font's baseline.
    void codeLabelledFontsGiveTheirCodes_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("BDF") << int(FontFormat::Bdf) << "digits.bdf";
        QTest::newRow("yaff") << int(FontFormat::Yaff) << "digits.yaff";
    }
    void codeLabelledFontsGiveTheirCodes() {
        QFETCH(int, format);
        QFETCH(QString, name);
        // Digits standing on row 20, eight rows below the font's baseline.
        GlyphTable digits;
        digits.MakeBlank();
        for (int code = '0'; code <= '9'; ++code)
            digits[code] =
                GlyphFromRows({"###", std::string(3, code % 2 ? '#' : '.'), "###"}, 1, 17);
        QVERIFY(WriteFontFileAs(FontFormat(format), FsPath(Path(name)), digits));
        const ToolRun run = RunTool({"merge", Path("font.ldc"), Path(name), "--codes", "48-57",
                                     "--script", "Greek", "-o", Path("out.ldc")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const GlyphTable merged = Read(Path("out.ldc"));
        for (int code = '0'; code <= '9'; ++code) {
            Glyph moved = digits[code];
            moved.ScreenY = 9;
            QCOMPARE(merged[code], Stored(moved));
        }
        QVERIFY(OthersUnchanged(merged, Stored(Font()),
                                {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    }

    void errorsAreSaidAndWriteNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList merge{"merge", "@/font.ldc", "@/cyrillic.psf"};
        QTest::newRow("empty codes") << merge + QStringList{"--codes", "", "-o", "@/out.ldc"} << 2
                                     << "--codes: \"\" is no code";
        QTest::newRow("open range")
            << merge + QStringList{"--codes", "0xC0-", "-o", "@/out.ldc"} << 2
            << "--codes: \"0xC0-\" is no code or range of codes from 0 to 255";
        QTest::newRow("no codes") << merge + QStringList{"-o", "@/out.ldc"} << 2 << "--codes";
        QTest::newRow("no output") << merge + QStringList{"--codes", "65"} << 2 << "--output";
        QTest::newRow("unknown script")
            << merge + QStringList{"--codes", "65", "--script", "Klingon", "-o", "@/out.ldc"} << 2
            << "unknown script \"Klingon\"";
        QTest::newRow("unknown format")
            << QStringList{"merge", "@/font.ldc", "@/font.xyz", "--codes", "65", "-o", "@/out.ldc"}
            << 2 << "cannot tell the font format";
        QTest::newRow("output over the source")
            << merge + QStringList{"--codes", "65", "-o", "@/cyrillic.psf"} << 1
            << "@/cyrillic.psf: is the same file as the input";
        QTest::newRow("missing source")
            << QStringList{"merge", "@/font.ldc", "@/none.psf", "--codes", "65", "-o", "@/out.ldc"}
            << 1 << "orvexfont-tool: @/none.psf: ";
        QTest::newRow("damaged source")
            << QStringList{"merge", "@/font.ldc", "@/font.ldc.psf", "--codes",
                           "65",    "-o",         "@/out.ldc"}
            << 1 << "orvexfont-tool: @/font.ldc.psf: ";
        // The font's capitals stand on row 12; the console font's on row 6 of a cell whose
        // "A" rises to row 1: from a source standing on row 30 its ink would rise above the
        // line's top.
        QTest::newRow("ink above the line's top")
            << QStringList{"merge", "@/font.ldc", "@/low.bdf", "--codes", "0xC0", "-o", "@/out.ldc"}
            << 1 << "@/low.bdf: glyph 192: on the font's baseline (row 12) its ink rises 8 rows";
    }
    void errorsAreSaidAndWriteNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFile::copy(Path("font.ldc"), Path("font.ldc.psf"));
        GlyphTable low;
        low['A'] = GlyphFromRows({"#"}, 0, 29);
        low[0xC0] = GlyphFromRows({"#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                                   "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"},
                                  0, 10);
        QVERIFY(WriteFontFileAs(FontFormat::Bdf, FsPath(Path("low.bdf")), low));
        const QByteArray source = ReadAll(Path("cyrillic.psf"));
        for (QString& argument : arguments) argument.replace("@/", dir_.path() + "/");

        const ToolRun run = RunTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message.replace("@/", dir_.path() + "/")),
                 run.err.constData());
        QVERIFY(!QFile::exists(Path("out.ldc")));
        QCOMPARE(ReadAll(Path("cyrillic.psf")), source);
    }

    // The window's Merge From File gives the tool's font in one step that undoes and redoes.
    void windowMergesInOneUndoableStep() {
        QCOMPARE(RunTool({"merge", Path("font.ldc"), Path("cyrillic.psf"), "--codes", "0xC0-0xFF",
                          "--script", "Cyrillic", "-o", Path("tool.ldc")})
                     .exitCode,
                 0);
        MainWindowFixture f;
        f.Load(Stored(Font()));
        f.desktop.fileReplies.push_back(Path("cyrillic.psf"));
        bool asked = false;
        OnNextModal<frmMerge>([&](frmMerge* choice) {
            QVERIFY(choice);
            asked = true;
            choice->txtCodes->setText("0xC0-0xFF");
            choice->cboScript->setCurrentText("Cyrillic");
            choice->cmdOK->click();
        });
        f.window->mnuFileMergeFromFile->trigger();
        QVERIFY(asked);
        QCOMPARE(f.desktop.fileRequests.back().title, QString("Merge From File"));
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QCOMPARE(f.desktop.messages.back().text,
                 QString("Merged 2 glyphs from \"%1\".\n62 of the codes chosen have no glyph in "
                         "the file; the font keeps its own.")
                     .arg(Path("cyrillic.psf")));
        QVERIFY(SameFont(f.table, Read(Path("tool.ldc"))));

        QCOMPARE(f.document.History().count(), 1);
        QCOMPARE(f.window->mnuEditUndo->text(), QString("&Undo Merge From File"));
        f.window->mnuEditUndo->trigger();
        QVERIFY(SameFont(f.table, Font()));
        f.window->mnuEditRedo->trigger();
        QVERIFY(SameFont(f.table, Read(Path("tool.ldc"))));
    }

    // The window, as the tool, speaks only of the codes it takes: glyph 66 lies left of its
    // origin, which is no matter when only 65 is taken.
    void windowSpeaksOnlyOfTheCodesTaken() {
        WriteAll(Path("two.bdf"),
                 "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 4 2 -2 0\n"
                 "STARTPROPERTIES 1\nFONT_ASCENT 6\nENDPROPERTIES\nCHARS 2\n"
                 "STARTCHAR A\nENCODING 65\nDWIDTH 5 0\nBBX 4 2 0 0\nBITMAP\nF0\n90\nENDCHAR\n"
                 "STARTCHAR B\nENCODING 66\nDWIDTH 5 0\nBBX 4 1 -2 0\nBITMAP\nF0\nENDCHAR\n"
                 "ENDFONT\n");
        for (const QString& codes : {QString("65"), QString("65-66")}) {
            MainWindowFixture f;
            f.Load(Stored(Font()));
            f.desktop.fileReplies.push_back(Path("two.bdf"));
            OnNextModal<frmMerge>([&](frmMerge* choice) {
                QVERIFY(choice);
                choice->txtCodes->setText(codes);
                choice->cmdOK->click();
            });
            f.window->mnuFileMergeFromFile->trigger();
            const bool said = !f.desktop.messages.empty() &&
                              f.desktop.messages.back().text.contains("code 66: Screen X -2");
            QCOMPARE(said, codes != "65");
        }
    }

    // The codes offered are those whose characters in the script lie outside ASCII: for
    // Cyrillic the letters from 0xC0 on and also Ё and ё at 0xA8 and 0xB8, never a code the
    // script has no character for. Another script brings its codes, unless the user changed
    // them.
    void theCodesOfferedAreTheScriptsOwn() {
        const QString cyrillic = frmMerge::DefaultCodes(*ScriptNamed("Cyrillic"));
        const std::vector<unsigned char> codes = ParseCodeList(cyrillic.toStdString()).value();
        for (int code : {0x80, 0xA8, 0xB8, 0xC0, 0xFF})
            QVERIFY2(std::count(codes.begin(), codes.end(), code) == 1, qPrintable(cyrillic));
        for (int code : {0x00, 0x41, 0x7F, 0x98})  // 0x98 has no character in the code page
            QVERIFY2(std::count(codes.begin(), codes.end(), code) == 0, qPrintable(cyrillic));
        QCOMPARE(frmMerge::DefaultCodes(*ScriptNamed("Western")), QString("0x80-0xFF"));
        // The symbol set's chart: α at 0x61, but a digit is a digit.
        const QString symbol = frmMerge::DefaultCodes(*ScriptNamed("Symbol"));
        const std::vector<unsigned char> symbols = ParseCodeList(symbol.toStdString()).value();
        QVERIFY2(std::count(symbols.begin(), symbols.end(), 0x61) == 1, qPrintable(symbol));
        QVERIFY2(std::count(symbols.begin(), symbols.end(), '5') == 0, qPrintable(symbol));

        frmMerge choice(Path("cyrillic.psf"), *ScriptNamed("Cyrillic"));
        QCOMPARE(choice.txtCodes->text(), cyrillic);
        choice.cboScript->setCurrentText("Greek");
        QCOMPARE(choice.txtCodes->text(), frmMerge::DefaultCodes(*ScriptNamed("Greek")));
        choice.txtCodes->setText("0xC0-0xFF");
        choice.cboScript->setCurrentText("Cyrillic");
        QCOMPARE(choice.txtCodes->text(), QString("0xC0-0xFF"));
    }

    // A merge through a script makes it the sample line's script, unless the user chose one:
    // the merged letters show at once.
    void theMergesScriptBecomesTheSampleScript_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("the default") << ""
                                     << "Cyrillic";
        QTest::newRow("one chosen") << "Greek"
                                    << "Greek";
    }
    void theMergesScriptBecomesTheSampleScript() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        MainWindowFixture f;
        f.Load(Stored(Font()));
        if (!before.isEmpty())
            f.window->findChild<QAction*>("mnuEditSampleScript" + before)->trigger();
        f.desktop.fileReplies.push_back(Path("cyrillic.psf"));
        QString offered;
        OnNextModal<frmMerge>([&](frmMerge* choice) {
            QVERIFY(choice);
            choice->cboScript->setCurrentText("Cyrillic");
            offered = choice->txtCodes->text();
            choice->cmdOK->click();
        });
        f.window->mnuFileMergeFromFile->trigger();
        QCOMPARE(offered, frmMerge::DefaultCodes(*ScriptNamed("Cyrillic")));
        QVERIFY(f.window->findChild<QAction*>("mnuEditSampleScript" + after)->isChecked());
        // Ж has a code, 0xC6, in the Cyrillic script only: there the line draws the merged
        // glyph.
        f.window->txtTest->setText(QString::fromUtf8("Ж"));
        const QImage line = f.window->picTest->Canvas();
        QImage empty(line.size(), line.format());
        empty.fill(f.window->picTest->BackColor());
        QCOMPARE(line != empty, after == "Cyrillic");
    }

    // Codes that are no list keep the dialog open with the reason; a glyph the font file
    // cannot hold is refused with a message; neither changes the font.
    void windowRefusesAndChangesNothing() {
        MainWindowFixture f;
        f.Load(Stored(Font()));
        f.desktop.fileReplies.push_back(Path("cyrillic.psf"));
        OnNextModal<frmMerge>([&](frmMerge* choice) {
            QVERIFY(choice);
            choice->txtCodes->setText("0xC0-");
            choice->cmdOK->click();
            QVERIFY(choice->isVisible());
            QVERIFY(!choice->lblError->isHidden());
            QVERIFY(choice->lblError->text().contains("\"0xC0-\" is no code"));
        });
        f.window->mnuFileMergeFromFile->trigger();

        GlyphTable low;
        low['A'] = Bar(1, 40);
        low['B'] = Bar(21, 20);
        QVERIFY(WriteFontFileAs(FontFormat::Yaff, FsPath(Path("low.yaff")), low));
        f.desktop.fileReplies.push_back(Path("low.yaff"));
        OnNextModal<frmMerge>([&](frmMerge* choice) {
            QVERIFY(choice);
            choice->txtCodes->setText("66");
            choice->cmdOK->click();
        });
        f.window->mnuFileMergeFromFile->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QVERIFY2(
            f.desktop.messages.back().text.contains("glyph 66: on the font's baseline (row 12)"),
            qPrintable(f.desktop.messages.back().text));
        QVERIFY(SameFont(f.table, Font()));
        QCOMPARE(f.document.History().count(), 0);
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_{TestTempRoot()};
};

QTEST_MAIN(MergeCommandTest)
#include "MergeCommand_test.moc"
