// orvexfont-tool run as a user runs it, on real files, against what the editor does.
#include <unistd.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "formats/FontSamples.h"
#include "support/ArchiveBuilder.h"
#include "support/FaultInjection.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/TestCompressor.h"
#include "support/ToolProcess.h"
#include "ui/common/DrawingSurface.h"
#include "ui/import/frmImport.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

// An archive as the game has it, its font entry stored or compressed.
QByteArray GameArchive(const Bytes& font, std::uint16_t compression) {
    // A font entry made from the bytes alone is stored as it is; this is the case for compression
    // 0.
    TestEntry fontEntry{font};
    // A packed entry also carries its method and the length before packing, here the size of the
    // font, since the packed bytes do not have that length.
    if (compression != 0)
        fontEntry = TestEntry{Compress(font, compression), compression, std::int32_t(font.size())};
    // The tests count on these positions: entry 0 is 300 stored bytes, entry 1 the font, entry 2
    // has no contents, and entry 3 is 900 bytes packed by method 2. So --entry 0 has to give
    // SampleBytes(300, 1) and --entry 3 SampleBytes(900, 2) after unpacking.
    return QBytes(BuildArchive({TestEntry{SampleBytes(300, 1)}, fontEntry, std::nullopt,
                                TestEntry{Compress(SampleBytes(900, 2), 2), 2, 900}}));
}

// Ink pixels of an image: anything darker than mid-grey and opaque.
QSet<QPair<int, int>> Ink(const QImage& image, QRect within) {
    // The points are in the image's own coordinates, not counted from the corner of the rectangle,
    // so sets taken from two pictures are equal only if the ink stands at the same place in both.
    QSet<QPair<int, int>> ink;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            // The rectangle may reach past the image, and points outside count as no ink.
            // renderEqualsTheSampleLine needs this, as it passes the bounds of the editor's
            // canvas, which may be larger than the rendered picture.
            if (!image.rect().contains(x, y)) continue;
            const QColor color = image.pixelColor(x, y);
            // Both conditions are needed: a transparent pixel is background whatever colour it
            // carries, even black.
            if (color.alpha() > 127 && color.lightness() < 128) ink.insert({x, y});
        }
    return ink;
}

}  // namespace

// Runs the tool as a separate process and compares its files, output and exit code with what the
// editor's window or import dialog makes of the same input, or with bytes the test builds itself.
// The files lie in dir_, which lives as long as this object, so what one test or data row leaves
// there is still present for the next. Tests that count a folder's files therefore use a folder of
// their own.
class ToolCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row. It only checks the folder and
    // does not empty it, so a name that a test expects to be absent, such as x.ldc, must not be
    // written by another one.
    void init() { QVERIFY(dir_.isValid()); }

    // QtTest pairs the slots by name: the one ending in _data fills a table, and the slot without
    // the ending runs once for each of its rows.
    void extractGivesTheEditorsFont_data();
    void extractGivesTheEditorsFont();
    void insertGivesTheEditorsArchive();
    void renderEqualsTheSampleLine_data();
    void renderEqualsTheSampleLine();
    void importEqualsTheDialogsEverything();
    void otherFontsStandOnOneBaseline();
    void commandLineErrors_data();
    void commandLineErrors();
    void neverWritesOverAnInput_data();
    void neverWritesOverAnInput();
    void neverWritesOverAnotherKind_data();
    void neverWritesOverAnotherKind();
    void aFileWithoutGlyphsNeverBecomesTheFont_data();
    void aFileWithoutGlyphsNeverBecomesTheFont();
    void sheetsReadBackWithoutLibraryLines();
    void followsTheConventionsOfUnixTools();
    void warnsOfWhatASaveCouldNotKeep();
    void scriptLabelsTheGlyphsByCharacters();

private:
    // Two tests hide this with a local Path of their own that names files in a fresh folder.
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_{TestTempRoot()};
};

void ToolCommandsTest::extractGivesTheEditorsFont_data() {
    QTest::addColumn<int>("compression");
    QTest::newRow("stored") << 0;
    QTest::newRow("compressed") << 1;
}

void ToolCommandsTest::extractGivesTheEditorsFont() {
    QFETCH(int, compression);
    const QString archive = Path("ress.hqr");
    WriteAll(archive, GameArchive(SampleFontBytes(3), std::uint16_t(compression)));

    // No --to is given, so the format has to come from the extension .ldc of the output.
    const ToolRun run = RunTool({"extract", archive, "-o", Path("tool.ldc")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());

    MainWindowFixture editor;
    // The replies stand in the order the two menu items ask for a file: first the archive to open,
    // then the name to save under.
    editor.desktop.fileReplies = {archive, Path("editor.ldc")};
    editor.window->mnuFileOpenAr->trigger();
    editor.window->mnuFileSave->trigger();
    // The files are compared byte by byte, so tool and editor must agree on the unpacking as well
    // as on the way the font is encoded again.
    QCOMPARE(ReadAll(Path("tool.ldc")), ReadAll(Path("editor.ldc")));

    // One entry as raw bytes, unpacked.
    QCOMPARE(RunTool({"extract", archive, "--entry", "3", "-o", Path("entry3.bin")}).exitCode, 0);
    QCOMPARE(ReadAll(Path("entry3.bin")), QBytes(SampleBytes(900, 2)));
}

void ToolCommandsTest::insertGivesTheEditorsArchive() {
    const QByteArray original = GameArchive(SampleFontBytes(1), 1);
    // Each side gets a folder of its own, so both archives can keep the name ress.hqr and the
    // files beside the tool's archive can be counted at the end.
    QDir().mkpath(Path("tool"));
    QDir().mkpath(Path("editor"));
    WriteAll(Path("tool/ress.hqr"), original);
    WriteAll(Path("editor/ress.hqr"), original);
    WriteAll(Path("new.ldc"), QBytes(SampleFontBytes(5)));
    // The tool takes the font in any format: a yaff of the same font gives the same archive.
    QCOMPARE(RunTool({"convert", Path("new.ldc"), Path("new.yaff")}).exitCode, 0);

    // The archive is changed in place. What insert prints is the path of the backup it made, which
    // is read from its output below.
    const ToolRun run = RunTool({"insert", Path("tool/ress.hqr"), Path("new.yaff")});
    QCOMPARE(run.exitCode, 0);
    const QString backup = QString::fromLocal8Bit(run.out.trimmed());
    // The backup is named after the archive with three lower-case letters and .bak added, for
    // example ress.hqr.abc.bak. The pattern is tied to the end of the output, so anything printed
    // after the path fails here.
    QVERIFY2(QRegularExpression(QStringLiteral("/ress\\.hqr\\.[a-z]{3}\\.bak$"))
                 .match(backup)
                 .hasMatch(),
             qPrintable(backup));
    // The backup must hold the archive as it was before the insert, byte for byte.
    QCOMPARE(ReadAll(backup), original);

    MainWindowFixture editor;
    // The order is reversed from the extract test: the font is opened first, then the archive is
    // named as the target of the save.
    editor.desktop.fileReplies = {Path("new.ldc"), Path("editor/ress.hqr")};
    editor.window->mnuFileOpen->trigger();
    editor.window->mnuFileSaveAr->trigger();
    // The editor read new.ldc and the tool new.yaff, so equal archives also show that the way
    // through yaff lost nothing of the font.
    QCOMPARE(ReadAll(Path("tool/ress.hqr")), ReadAll(Path("editor/ress.hqr")));
    QCOMPARE(QDir(Path("tool")).entryList(QDir::Files).size(), 2);  // the archive and its backup
}

void ToolCommandsTest::renderEqualsTheSampleLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("joined");
    for (bool joined : {false, true}) {
        const char* setting = joined ? "joined" : "normal";
        QTest::addRow("letters, %s", setting) << "ABBA CAB" << joined;
        // The @ is the line break in the text, so this row sets HAL above ZEBRA and checks the
        // line distance too.
        QTest::addRow("line break, %s", setting) << "HAL@ZEBRA" << joined;
        // The escape takes two hex digits. D\x41E is therefore D, code 0x41 (A) and E, not D
        // followed by a code 0x41E, and the E that the test moves is still drawn.
        QTest::addRow("raw code and moved glyph, %s", setting) << "D\\x41E" << joined;
    }
}

void ToolCommandsTest::renderEqualsTheSampleLine() {
    QFETCH(QString, text);
    QFETCH(bool, joined);
    GlyphTable font = SampleFont(4);
    // With the default positions a renderer that ignored ScreenX or ScreenY could pass unnoticed;
    // the third text uses both changed glyphs.
    font['E'].ScreenX = 6;  // moves itself and what follows to the right
    font['D'].ScreenY = 9;
    WriteAll(Path("font.ldc"), QBytes(EncodeFont(font).value()));
    QStringList arguments{"render", Path("font.ldc"), text, "-o", Path("line.png")};
    if (joined) arguments << "--joined";
    QCOMPARE(RunTool(arguments).exitCode, 0);
    const QImage rendered(Path("line.png"));
    QVERIFY(!rendered.isNull());

    MainWindowFixture editor;
    editor.Load(font);
    editor.window->show();
    if (joined) editor.window->Check1->click();
    // The editor is given the letter in place of the escape: D\x41E is typed as DAE. The other
    // texts hold no escape and go in unchanged.
    editor.window->txtTest->setText(QString(text).replace(QStringLiteral("\\x41"), "A"));
    const QImage& canvas = editor.window->picTest->Canvas();
    // On the canvas ink is exactly the drawing colour, so it is matched by equality here, while
    // the tool's picture goes through the dark and opaque test of Ink.
    const QColor ink = editor.window->picTest->ForeColor();
    QSet<QPair<int, int>> shown;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, y) == ink) shown.insert({x, y});
    // Two empty sets would be equal, so the comparison below means something only once the editor
    // has drawn at least one pixel.
    QVERIFY(!shown.isEmpty());
    // Ink is asked only for the area of the canvas. Without this check, ink of a larger rendered
    // picture that lies beyond the canvas would be passed over.
    QVERIFY(rendered.width() <= canvas.width() && rendered.height() <= canvas.height());
    // Both sets count from the top left corner, so a line that is shifted by a single pixel fails
    // as surely as a wrong glyph.
    QCOMPARE(Ink(rendered, canvas.rect()), shown);
}

void ToolCommandsTest::importEqualsTheDialogsEverything() {
    // The dialog's Everything from DejaVu Sans 12 pt, in both placements, against the tool.
    for (const char* placement : {"standard", "professional"}) {
        const ToolRun run = RunTool({"import", "DejaVu Sans", "--size", "12", "--placement",
                                     placement, "-o", Path("tool.ldc")});
        QCOMPARE(run.exitCode, 0);
        GlyphTable dialogTable;
        dialogTable.MakeBlank();
        FakePlatform fake;
        // The answer to the font request that the click on cmdChange makes. It has to be queued
        // before the dialog is used.
        fake.fontReplies.push_back(QFont(QStringLiteral("DejaVu Sans"), 12));
        orvex::Platform platform = fake.platform();
        {
            frmImport dialog(dialogTable, platform);
            dialog.show();
            dialog.cmdChange->click();
            // For the standard pass nothing is clicked, so that pass also checks that the dialog
            // starts in the standard placement.
            if (QByteArray(placement) == "professional") dialog.optImpPro->click();
            dialog.cmdImport->click();
        }
        // The dialog has filled dialogTable through its constructor argument; the tool's result is
        // read back from its file to be compared with it.
        QVERIFY(SameFont(LoadFontFile(Path("tool.ldc").toStdString()).value(), dialogTable));
    }
    // Codes into an existing font leave the other glyphs alone.
    WriteAll(Path("base.ldc"), QBytes(SampleFontBytes(2)));
    // The list mixes a range and a single code in hex: 48-57 are the digits 0 to 9 and 0x3F is the
    // question mark, 11 codes in all.
    QCOMPARE(RunTool({"import", "DejaVu Sans", "--into", Path("base.ldc"), "--codes", "48-57,0x3F",
                      "-o", Path("some.ldc")})
                 .exitCode,
             0);
    const GlyphTable some = LoadFontFile(Path("some.ldc").toStdString()).value();
    const GlyphTable base = SampleFont(2);
    // tool.ldc still holds the last pass of the loop, 12 points in professional placement. The
    // import into base.ldc names neither size nor placement, so the widths below agree only while
    // the tool's defaults give the same widths as that pass.
    const GlyphTable all = LoadFontFile(Path("tool.ldc").toStdString()).value();
    for (int code = 0; code < 256; ++code) {
        // The same 11 codes as in --codes. The other 245 must keep the width they have in the base
        // font.
        const bool imported = (code >= '0' && code <= '9') || code == '?';
        QCOMPARE(some[code].Width, imported ? all[code].Width : base[code].Width);
    }
}

void ToolCommandsTest::otherFontsStandOnOneBaseline() {
    const QString bdf = Path("dejavu.bdf");
    QProcess otf2bdf;
    // 12 points at 96 dots per inch make an em of 16 pixels, and the list keeps only the codes 0
    // to 255.
    otf2bdf.start("otf2bdf", {"-p", "12", "-r", "96", "-l", "0_255", "-o", bdf,
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    // This is also false when the program cannot be started, so a machine without otf2bdf fails
    // here and not later with a confusing picture.
    QVERIFY(otf2bdf.waitForFinished(60000));
    QVERIFY(QFile::exists(bdf));
    QCOMPARE(RunTool({"render", bdf, "Hamburg", "-o", Path("hamburg.png")}).exitCode, 0);
    const QImage image(Path("hamburg.png"));
    // Every letter but the g ends on the same row; the g reaches below it.
    QList<int> bottoms;
    // The picture is walked column by column: blank columns are skipped, then the columns up to
    // the next blank one are taken as one letter, and the lowest ink row among them is noted.
    int x = 0;
    while (x < image.width()) {
        while (x < image.width() && Ink(image, QRect(x, 0, 1, image.height())).isEmpty()) ++x;
        // Blank columns after the last letter end the walk here. Otherwise they would add an
        // eighth letter with bottom 0.
        if (x >= image.width()) break;
        int bottom = 0;
        for (; x < image.width(); ++x) {
            const auto column = Ink(image, QRect(x, 0, 1, image.height()));
            if (column.isEmpty()) break;
            for (const auto& pixel : column) bottom = std::max(bottom, pixel.second);
        }
        bottoms << bottom;
    }
    // Two letters that touched would be counted as one. The size has to be checked before the
    // lines below use the indexes 0 to 6.
    QCOMPARE(bottoms.size(), 7);  // H a m b u r g, apart from each other
    // Letters 1 to 5 are a, m, b, u and r, each held against the H; index 6 is the g.
    for (int letter = 1; letter < 6; ++letter) QCOMPARE(bottoms[letter], bottoms[0]);
    QVERIFY(bottoms[6] > bottoms[0]);
}

// An @ in the arguments or the message is replaced by the folder's path. In these rows exit code 2
// goes with a command line that is wrong in itself, and 1 with a well-formed one whose file or
// font cannot be used.
void ToolCommandsTest::commandLineErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringList{"info", "@/none.ldc"} << 1
                                  << "orvexfont-tool: @/none.ldc: ";
    QTest::newRow("unknown extension")
        << QStringList{"convert", "@/font.ldc", "@/font.xyz"} << 2 << "cannot tell the font format";
    // The output name has no extension, so --to alone decides the format and its unknown value is
    // what gets refused.
    QTest::newRow("unknown format") << QStringList{"convert", "@/font.ldc", "@/x", "--to", "xyz"}
                                    << 2 << "unknown font format \"xyz\"";
    QTest::newRow("bad option") << QStringList{"render", "@/font.ldc", "A",      "--scale",
                                               "0",      "-o",         "@/a.png"}
                                << 2 << "--scale";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command";
    QTest::newRow("unknown script")
        << QStringList{"render", "@/font.ldc", "A", "--script", "Klingon", "-o", "@/a.png"} << 2
        << "unknown script";
    QTest::newRow("unknown script in convert")
        << QStringList{"convert", "@/font.ldc", "@/font.bdf", "--script", "Klingon"} << 2
        << "unknown script \"Klingon\"";
    // An entry taken with --entry comes out as raw bytes, which a script has no bearing on, so the
    // two options may not be given together.
    QTest::newRow("script for a raw entry")
        << QStringList{"extract",  "@/font.hqr", "--entry", "0",
                       "--script", "Greek",      "-o",      "@/x.ldc"}
        << 2 << "excludes";
    QTest::newRow("not an archive")
        << QStringList{"info", "@/font.hqr"} << 1 << "@/font.hqr: not an archive";
    // Code 65 is the u+0041 that labels the glyph in wide.yaff. Its row is 300 pixels wide, and
    // the message names the line of the label.
    QTest::newRow("font does not fit") << QStringList{"convert", "@/wide.yaff", "@/wide.ldc"} << 1
                                       << "@/wide.yaff: line 1: code 65: Width 300";
    // An empty selection or output is a mistake, never "everything" or "the default".
    QTest::newRow("empty codes") << QStringList{"import", "DejaVu Sans", "--codes",
                                                "",       "--into",      "@/font.ldc"}
                                 << 2 << "--codes: \"\" is no code";
    // The comma splits the value into 65 and an empty code. The valid first code does not save the
    // list.
    QTest::newRow("empty code in a list")
        << QStringList{"import", "DejaVu Sans", "--codes", "65,", "--into", "@/font.ldc"} << 2
        << "--codes: \"\" is no code";
    QTest::newRow("empty output") << QStringList{"import",     "DejaVu Sans", "--into",
                                                 "@/font.ldc", "-o",          ""}
                                  << 2 << "--output: an empty value";
    // 0x100 is 256, the first value past the last code.
    QTest::newRow("code past 255")
        << QStringList{"import", "DejaVu Sans", "--codes", "0x100", "--into", "@/font.ldc"} << 2
        << "--codes: \"0x100\"";
    QTest::newRow("negative entry")
        << QStringList{"extract", "@/font.hqr", "--entry", "-1", "-o", "@/x.ldc"} << 2
        << "--entry: \"-1\" is no entry: entries are the whole numbers 0, 1, 2";
    QTest::newRow("no such family") << QStringList{"import", "No Such Font", "-o", "@/x.ldc"} << 1
                                    << "No Such Font: no installed font family";
}

void ToolCommandsTest::commandLineErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
    // The name says archive but the contents are text, so the row that opens it is refused for
    // what the file holds.
    WriteAll(Path("font.hqr"), "no archive, only text\n");
    // A yaff glyph wider than the font file's 255.
    WriteAll(Path("wide.yaff"), "u+0041:\n    " + QByteArray(300, '@') + "\n");
    // Done after the files are written and only in the arguments and the message, so the @ signs
    // that draw the wide glyph stay as they are.
    for (QString& argument : arguments) argument.replace("@", dir_.path());
    message.replace("@", dir_.path());

    const ToolRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
    // A refused command leaves no output, not even an empty or partial one. wide.ldc belongs to
    // the convert row and x.ldc to several others.
    QVERIFY(!QFile::exists(Path("wide.ldc")) && !QFile::exists(Path("x.ldc")));
    // Several rows name font.ldc with --into, so a command that went on despite its error could
    // have changed it.
    QCOMPARE(ReadAll(Path("font.ldc")), QBytes(SampleFontBytes(1)));
}

void ToolCommandsTest::neverWritesOverAnInput_data() {
    // "@" is the folder; every name is the font or the archive under another spelling.
    QTest::addColumn<QStringList>("arguments");
    // --to and --from are given in the rows where the extension does not tell the format. Without
    // them the command could stop with a usage error before it compares the files.
    QTest::newRow("extract the font onto the archive")
        << QStringList{"extract", "@/ress.hqr", "-o", "@/ress.hqr", "--to", "ldc"};
    QTest::newRow("extract an entry onto the archive")
        << QStringList{"extract", "@/ress.hqr", "--entry", "3", "-o", "@/./ress.hqr"};
    // link.ldc and hard.ldc are other names of font.ldc, so comparing paths as text would not find
    // these cases.
    QTest::newRow("convert through a symbolic link")
        << QStringList{"convert", "@/font.ldc", "@/link.ldc"};
    QTest::newRow("convert onto a hard link") << QStringList{"convert", "@/font.ldc", "@/hard.ldc"};
    QTest::newRow("render onto the font")
        << QStringList{"render", "@/font.ldc", "A", "-o", "@/sub/../font.ldc"};
    QTest::newRow("insert the archive into itself")
        << QStringList{"insert", "@/ress.hqr", "@/ress.hqr", "--from", "ldc"};
    QTest::newRow("import onto the font file it reads")
        << QStringList{"import", "@/face.ttf", "-o", "@/face.ttf", "--to", "ldc"};
}

void ToolCommandsTest::neverWritesOverAnInput() {
    QFETCH(QStringList, arguments);
    // A new folder for each row, because the number of files in it is counted at the end.
    QTemporaryDir folder{TestTempRoot()};
    const auto Path = [&](const QString& name) { return folder.filePath(name); };
    const QByteArray archive = GameArchive(SampleFontBytes(1), 0);
    const QByteArray font = QBytes(SampleFontBytes(2));
    WriteAll(Path("ress.hqr"), archive);
    WriteAll(Path("font.ldc"), font);
    QVERIFY(QFile::link(Path("font.ldc"), Path("link.ldc")));
    // The hard link is a second directory entry for the same file; there is no target path that
    // could be followed back to font.ldc.
    QVERIFY(::link(QFile::encodeName(Path("font.ldc")), QFile::encodeName(Path("hard.ldc"))) == 0);
    // The path sub/../font.ldc can be opened only if sub exists, as the system walks it step by
    // step.
    QDir().mkpath(Path("sub"));
    // A copy is used, so a failing test writes over the copy and not over the installed font.
    QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Path("face.ttf")));
    const QByteArray face = ReadAll(Path("face.ttf"));
    for (QString& argument : arguments) argument.replace("@", folder.path());

    const ToolRun run = RunTool(arguments);
    // The arguments are well formed, so this is exit code 1 and not the 2 of a usage error.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("is the same file as the input"), run.err.constData());
    QCOMPARE(ReadAll(Path("ress.hqr")), archive);
    QCOMPARE(ReadAll(Path("font.ldc")), font);
    QCOMPARE(ReadAll(Path("face.ttf")), face);
    // The five are ress.hqr, font.ldc, link.ldc, hard.ldc and face.ttf. The symbolic link counts
    // as a file, the folder sub does not.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 5);  // no backup, no leftover
}

void ToolCommandsTest::neverWritesOverAnotherKind_data() {
    // "@" is the folder. other.hqr is a second archive, picture.bdf a PNG image, notes.txt
    // text, old.bdf a BDF font and empty.ldc an empty file.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");  // empty: the command writes its output
    const QString archive = "is the game's archive, not a font file; nothing was written";
    QTest::newRow("convert onto an archive")
        << QStringList{"convert", "@/font.ldc", "@/other.hqr", "--to", "ldc"} << archive;
    QTest::newRow("extract the font onto an archive")
        << QStringList{"extract", "@/ress.hqr", "-o", "@/other.hqr", "--to", "ldc"} << archive;
    // Raw entries are held to the archive rule too, although they may go over a file of another
    // kind, as the last row shows.
    QTest::newRow("extract an entry onto an archive")
        << QStringList{"extract", "@/ress.hqr", "--entry", "0", "-o", "@/other.hqr"} << archive;
    QTest::newRow("merge onto an archive")
        << QStringList{"merge", "@/font.ldc",  "@/old.bdf", "--codes", "65",
                       "-o",    "@/other.hqr", "--to",      "ldc"}
        << archive;
    QTest::newRow("transform onto an archive")
        << QStringList{"transform", "@/font.ldc", "--bold", "-o", "@/other.hqr", "--to", "ldc"}
        << archive;
    // The name ends in .bdf as the output should, but the contents are a PNG image. What the file
    // holds decides, not what it is called.
    QTest::newRow("convert onto an image")
        << QStringList{"convert", "@/font.ldc", "@/picture.bdf"}
        << "picture.bdf: is a PNG image, not a BDF font; nothing was written";
    QTest::newRow("extract onto text")
        << QStringList{"extract", "@/ress.hqr", "-o", "@/notes.txt", "--to", "yaff"}
        << "is a file of another kind, not a yaff font";
    // The reverse case: old.bdf really is a BDF font, yet --to asks for a font file, so the format
    // written differs from the one found.
    QTest::newRow("merge onto a BDF font as a font file")
        << QStringList{"merge", "@/font.ldc", "@/font.ldc", "--codes", "65",
                       "-o",    "@/old.bdf",  "--to",       "ldc"}
        << "is a BDF font, not a font file";
    QTest::newRow("convert onto a font of its format")
        << QStringList{"convert", "@/font.ldc", "@/old.bdf"} << "";
    // An empty file has nothing to lose and counts as no kind, so it may be replaced.
    QTest::newRow("convert onto an empty file")
        << QStringList{"convert", "@/old.bdf", "@/empty.ldc"} << "";
    QTest::newRow("extract an entry onto text")
        << QStringList{"extract", "@/ress.hqr", "--entry", "0", "-o", "@/notes.txt"} << "";
}

// Nothing is written over the game's archive but by insert, nor over a file of another kind
// than the font written.
void ToolCommandsTest::neverWritesOverAnotherKind() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    QTemporaryDir folder{TestTempRoot()};
    const auto Path = [&](const QString& name) { return folder.filePath(name); };
    WriteAll(Path("ress.hqr"), GameArchive(SampleFontBytes(1), 0));
    WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(2)));
    // Names and contents belong together by index; the checks below look up what a file held by
    // the position of its name.
    const QStringList names{"other.hqr", "picture.bdf", "notes.txt", "old.bdf", "empty.ldc"};
    const QList<QByteArray> contents{
        GameArchive(SampleFontBytes(3), 2),
        QBytes(EncodeFontAs(FontFormat::PngSheet, SampleFont(4)).value()), "Dear diary,\n",
        QBytes(EncodeFontAs(FontFormat::Bdf, SampleFont(5)).value()), ""};
    for (int i = 0; i < names.size(); ++i) WriteAll(Path(names[i]), contents[i]);
    for (QString& argument : arguments) argument.replace("@", folder.path());

    const ToolRun run = RunTool(arguments);
    // Most commands name their output after -o. convert takes it as its second operand, which is
    // index 2 of the arguments since index 0 is the command.
    const QString output =
        arguments[arguments.indexOf("-o") >= 0 ? arguments.indexOf("-o") + 1 : 2];
    if (refusal.isEmpty()) {
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // Exit code 0 alone would not show that anything was written. The fonts and bytes written
        // in these rows differ from what the file held before, so its contents must have changed.
        QVERIFY(ReadAll(output) != contents[names.indexOf(QFileInfo(output).fileName())]);
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(refusal.toUtf8()), run.err.constData());
    // All five are compared, not just the named output, so a write to the wrong file is found as
    // well.
    for (int i = 0; i < names.size(); ++i) QCOMPARE(ReadAll(Path(names[i])), contents[i]);
    // The two inputs and the five possible targets; a backup or temporary file would make it more.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 7);  // nothing left beside
}

void ToolCommandsTest::aFileWithoutGlyphsNeverBecomesTheFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("from");
    QTest::newRow("empty yaff") << "empty.yaff" << QByteArray() << "";
    QTest::newRow("properties only") << "props.yaff" << QByteArray("name: x\nascent: 8\n") << "";
    QTest::newRow("zeros as a font file") << "zeros.ldc" << QByteArray(2052, '\0') << "";
    // Standard input has no extension, so the format has to be given with --from.
    QTest::newRow("zeros from standard input") << "-" << QByteArray(2052, '\0') << "ldc";
}

// Into the game's archive or as the font an import starts from, a file without a glyph is
// refused, and what it would have replaced stays as it was.
void ToolCommandsTest::aFileWithoutGlyphsNeverBecomesTheFont() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, from);
    QTemporaryDir folder{TestTempRoot()};
    const QString archive = folder.filePath("ress.hqr");
    const QByteArray original = GameArchive(SampleFontBytes(1), 0);
    WriteAll(archive, original);
    // The - is passed on as it is. With a folder in front of it, it would be the name of a file.
    const QString file = name == "-" ? name : folder.filePath(name);
    if (name != "-") WriteAll(file, bytes);
    QStringList insert{"insert", archive, file};
    QStringList import{"import", "DejaVu Sans", "--codes", "65",
                       "--into", file,          "-o",      folder.filePath("out.ldc")};
    if (!from.isEmpty()) {
        insert << "--from" << from;
        import << "--from" << from;
    }
    // The bytes are offered on standard input in every run; only the row with - names it as the
    // file to read.
    for (const QStringList& arguments : {insert, import}) {
        const ToolRun run = RunTool(arguments, bytes);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("no glyph found"), run.err.constData());
    }
    QCOMPARE(ReadAll(archive), original);
    // The folder holds the archive and, unless the font came from standard input, the font file.
    // So insert has left no backup and import no out.ldc.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), name == "-" ? 1 : 2);
}

// The largest sheet the tool writes reads back, and a broken one gets the tool's one line,
// never the image library's own.
void ToolCommandsTest::sheetsReadBackWithoutLibraryLines() {
    GlyphTable font;
    font[0x41] = PatternGlyph(255, 255, 255, 255, 7);
    font[0x42] = PatternGlyph(110, 1, 255, 0, 8);
    WriteAll(Path("far.ldc"), QBytes(EncodeFont(font).value()));
    const ToolRun written = RunTool({"convert", Path("far.ldc"), Path("far.png")});
    QCOMPARE(written.exitCode, 0);
    const ToolRun read = RunTool({"convert", Path("far.png"), Path("back.ldc")});
    QVERIFY2(read.exitCode == 0 && read.err.isEmpty(), read.err.constData());
    // The sheet is read back to the same bytes, so positions at the far end of the range survive
    // along with the pixels.
    QCOMPARE(ReadAll(Path("back.ldc")), ReadAll(Path("far.ldc")));

    // The first 3000 bytes keep the start of the PNG, so it is still recognised as one, but its
    // data ends too early. The sheet must be longer than that for anything to be cut.
    WriteAll(Path("cut.png"), ReadAll(Path("far.png")).left(3000));
    const ToolRun cut = RunTool({"info", Path("cut.png")});
    QCOMPARE(cut.exitCode, 1);
    // One line that starts with the tool's name leaves no room for a line from the image library,
    // either before or after it.
    QCOMPARE(cut.err.count('\n'), 1);
    QVERIFY2(cut.err.startsWith("orvexfont-tool: "), cut.err.constData());
}

void ToolCommandsTest::followsTheConventionsOfUnixTools() {
    GlyphTable font = SampleFont(3);
    font[' '] = Glyph{PixelGrid(6, 0), 6, 0, 0, 0};  // a space: an advance without pixels
    const QByteArray ldc = QBytes(EncodeFont(font).value());
    WriteAll(Path("font.ldc"), ldc);
    WriteAll(Path("ress.hqr"), GameArchive(EncodeFont(font).value(), 1));
    QVERIFY(RunTool({"convert", Path("font.ldc"), Path("font.yaff")}).exitCode == 0);
    const QByteArray yaff = ReadAll(Path("font.yaff"));

    // "-" is standard output or input, its format given by --to or --from.
    QDir::setCurrent(dir_.path());
    // Relative names are used from here on. If - were taken for a file name, the file would appear
    // in this folder, where the check further down looks for it.
    const ToolRun toStdout = RunTool({"convert", "font.ldc", "-", "--to", "yaff"});
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, yaff);
    // The archive holds the same font in compressed form, so extract has to write the same text as
    // convert.
    QCOMPARE(RunTool({"extract", "ress.hqr", "-o", "-", "--to", "yaff"}).out, yaff);
    QCOMPARE(RunTool({"extract", "ress.hqr", "--entry", "0", "-o", "-"}).out,
             QBytes(SampleBytes(300, 1)));
    const ToolRun fromStdin = RunTool({"convert", "-", "back.ldc", "--from", "yaff"}, yaff);
    QVERIFY2(fromStdin.exitCode == 0, fromStdin.err.constData());
    QCOMPARE(ReadAll(Path("back.ldc")), ldc);
    const ToolRun rendered = RunTool({"render", "font.ldc", "AB", "-o", "-"});
    QVERIFY(!QImage::fromData(rendered.out, "PNG").isNull());
    // With neither an extension nor --to there is nothing to tell the format by, so this is a
    // usage error, and the message has to name the option that helps.
    const ToolRun untold = RunTool({"convert", "font.ldc", "-"});
    QCOMPARE(untold.exitCode, 2);
    QVERIFY2(untold.err.contains("standard output") && untold.err.contains("--to"),
             untold.err.constData());
    QVERIFY(!QFile::exists(Path("-")));

    // info lists the space with its advance, as text and as JSON.
    const ToolRun info = RunTool({"info", "font.ldc"});
    QVERIFY(info.out.startsWith("code width height screenx screeny advance ink\n"));
    // The line breaks on both sides tie this to one whole row: code 32, width 6, no height,
    // advance 6 and no ink. A glyph without pixels is listed as long as it has an advance.
    QVERIFY2(info.out.contains("\n  32     6      0       0       0       6    0\n"),
             info.out.constData());
    const ToolRun json = RunTool({"info", "--json", "font.ldc"});
    QVERIFY2(json.out.contains("{\"code\": 32, \"width\": 6, \"height\": 0, \"screenX\": 0, "
                               "\"screenY\": 0, \"advance\": 6, \"ink\": 0}"),
             json.out.constData());

    // Every command tells its version; the help names each file once.
    const ToolRun version = RunTool({"convert", "--version"});
    QVERIFY(version.exitCode == 0 && version.out.startsWith("orvexfont-tool "));
    QVERIFY(!RunTool({"info", "--help"}).out.contains("FILE FILE"));
    // The help lists the formats of the table: those read for --from, those written for --to.
    for (const QString command : {"convert", "merge", "extract", "import"}) {
        const QString help = QString::fromUtf8(RunTool({command, "--help"}).out);
        // The description may run over several lines, so everything up to the bracket is skipped,
        // line breaks included.
        const QRegularExpression to(
            QStringLiteral("--to FORMAT[^(]*\\(ldc, bdf, yaff, png, fnt\\)\\n"));
        QVERIFY2(to.match(help).hasMatch(), qPrintable(command + ": " + help));
        // The formats read include psf, pcf and hex, which are missing from the list of formats
        // written.
        if (command == "convert" || command == "merge")
            QVERIFY2(
                help.contains(QRegularExpression(QStringLiteral(
                    "--from FORMAT +[^\\n]*\\(ldc, bdf, yaff, png, psf, fnt, pcf, hex\\)\\n"))),
                qPrintable(command + ": " + help));
    }

    // A name that would break the message's line is printed escaped.
    const ToolRun odd = RunTool({"info", QString::fromUtf8("odd\nname.ldc")});
    QCOMPARE(odd.exitCode, 1);
    QVERIFY2(odd.err.startsWith("orvexfont-tool: $'odd\\nname.ldc': ") && odd.err.count('\n') == 1,
             odd.err.constData());
    // So is the backup's path that insert prints, which scripts read a line at a time.
    WriteAll(Path("odd\nress.hqr"), GameArchive(SampleFontBytes(1), 1));
    WriteAll(Path("odd.ldc"), QBytes(SampleFontBytes(2)));
    // The path of the backup contains the archive's name and with it the line break. Printed as it
    // is, it would give two lines where the count below allows one.
    const ToolRun inserted = RunTool({"insert", Path("odd\nress.hqr"), Path("odd.ldc")});
    QCOMPARE(inserted.exitCode, 0);
    QVERIFY2(inserted.out.count('\n') == 1 && inserted.out.contains("$'") &&
                 inserted.out.contains("odd\\nress.hqr."),
             inserted.out.constData());
}

// A user who may write another user's files saves them as their own; the tool says so, in the
// form of its other warnings, and the save succeeds.
void ToolCommandsTest::warnsOfWhatASaveCouldNotKeep() {
    // Only root can create files that belong to root and then run the tool as somebody else.
    if (geteuid() != 0) QSKIP("the files must belong to another user");
    WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
    // A yaff font: the tool writes a font only over one of its kind.
    WriteAll(Path("out.yaff"), QBytes(EncodeFontAs(FontFormat::Yaff, SampleFont(6)).value()));
    WriteAll(Path("ress.hqr"), GameArchive(SampleFontBytes(2), 0));
    // Everyone may write the files, and with 0777 below everyone may create files in the folder
    // too, so the saves are not refused for lack of permission and the change of owner is the only
    // thing to report.
    for (const char* name : {"font.ldc", "out.yaff", "ress.hqr"})
        QVERIFY(chmod(Path(name).toLocal8Bit().constData(), 0666) == 0);
    QVERIFY(chmod(dir_.path().toLocal8Bit().constData(), 0777) == 0);
    {
        // The guard is used only to find out whether such a user can get to the folder. It ends
        // with the block, before the tool is started.
        Unprivileged user(dir_.path().toStdString());
        if (!user.active()) QSKIP("no unprivileged user can reach the folder");
    }
    const ToolRun converted = RunToolAsNobody({"convert", Path("font.ldc"), Path("out.yaff")});
    const ToolRun inserted = RunToolAsNobody({"insert", Path("ress.hqr"), Path("font.ldc")});
    // Builds the expected line for one file. The path stands in it twice, and a single arg call
    // fills both places marked %1.
    const auto warning = [&](const QString& name) {
        return QString(
                   "orvexfont-tool: %1: warning: %1 is now owned by you: its owner root could "
                   "not be kept\n")
            .arg(Path(name))
            .toUtf8();
    };
    // Only the start of the output is compared, so other messages may follow the warning.
    QVERIFY2(converted.exitCode == 0 && converted.err.startsWith(warning("out.yaff")),
             converted.err.constData());
    QVERIFY(ReadAll(Path("out.yaff")).startsWith("#"));
    QVERIFY2(inserted.exitCode == 0 && inserted.err.startsWith(warning("ress.hqr")),
             inserted.err.constData());
}

// With --script the text formats carry the characters the codes stand for, and read back
// through the same script to the same font; without it a Unicode font is read as Western.
void ToolCommandsTest::scriptLabelsTheGlyphsByCharacters() {
    const QString archive = Path("ress.hqr");
    const Bytes dense = EncodeFont(testing::DenseFont()).value();
    WriteAll(archive, GameArchive(dense, 0));
    // Extracted without a script, this file is the reference that the ways through BDF and yaff
    // are compared with.
    QCOMPARE(RunTool({"extract", archive, "-o", Path("font.ldc")}).exitCode, 0);

    QCOMPARE(RunTool({"extract", archive, "--script", "Cyrillic", "-o", Path("font.bdf")}).exitCode,
             0);
    const QByteArray bdf = ReadAll(Path("font.bdf"));
    QVERIFY(bdf.contains("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"));
    // Code 198 is 0xC6, which in the Cyrillic script is U+0416, or 1046 in decimal. The glyph's
    // name keeps the font's code while ENCODING gives the character.
    QVERIFY(bdf.contains("STARTCHAR code198\nENCODING 1046\n"));    // Ж
    // The -1 says that the glyph has no character, and the second number keeps its code. Without
    // that number glyph 152 could not return to its place when the file is read back.
    QVERIFY(bdf.contains("STARTCHAR code152\nENCODING -1 152\n"));  // no character there
    QCOMPARE(
        RunTool({"convert", Path("font.bdf"), Path("back.ldc"), "--script", "Cyrillic"}).exitCode,
        0);
    QCOMPARE(ReadAll(Path("back.ldc")), ReadAll(Path("font.ldc")));

    // The same file without --script: the command still succeeds, but the characters that the
    // Western script has no code for are reported.
    const ToolRun western = RunTool({"convert", Path("font.bdf"), Path("western.ldc")});
    QCOMPARE(western.exitCode, 0);
    QVERIFY2(western.err.contains("characters have no code in the Western script"),
             western.err.constData());

    // The script's name is written in lower case here, so its spelling is not bound to capitals.
    QCOMPARE(
        RunTool({"convert", Path("font.ldc"), Path("font.yaff"), "--script", "cyrillic"}).exitCode,
        0);
    QVERIFY(ReadAll(Path("font.yaff")).contains("\n0xc6:\nu+0416:\n"));
    // No --script is needed this time, as the yaff file labels each glyph with its code as well as
    // its character: 0xc6 beside u+0416.
    QCOMPARE(RunTool({"convert", Path("font.yaff"), Path("yaff.ldc")}).exitCode, 0);
    QCOMPARE(ReadAll(Path("yaff.ldc")), ReadAll(Path("font.ldc")));

    // Merged from the Unicode BDF, З comes to the Cyrillic code of З, the rest unchanged.
    WriteAll(Path("into.ldc"), QBytes(EncodeFont(GlyphTable()).value()));
    // 0xC7 is a code of the font, not a character. Through the script it stands for U+0417, and
    // the glyph the BDF has for that character is the one taken.
    QCOMPARE(RunTool({"merge", Path("into.ldc"), Path("font.bdf"), "--codes", "0xC7", "--script",
                      "Cyrillic", "-o", Path("merged.ldc")})
                 .exitCode,
             0);
    GlyphTable expected;
    // The expected glyph comes straight from the archive's font and not through the BDF, so it
    // does not depend on the conversion being tested.
    expected[0xC7] = DecodeFont(dense).value()[0xC7];
    // If this glyph were empty, the expected font would be empty too, and a merge that did nothing
    // would pass.
    QVERIFY(!expected[0xC7].IsEmpty());
    QCOMPARE(ReadAll(Path("merged.ldc")), QBytes(EncodeFont(expected).value()));
}

// Creates the application object that widgets need, since some tests open the editor's window and
// the import dialog.
QTEST_MAIN(ToolCommandsTest)
#include "ToolCommands_test.moc"
