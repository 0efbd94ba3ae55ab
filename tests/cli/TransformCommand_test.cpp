// orvexfont-tool transform on real files: the operations in the order given, the codes not
// chosen kept byte for byte, the edit in place, and what it refuses.
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "font/FontFile.h"
#include "formats/FontFormats.h"
#include "ops/Transforms.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"
#include "ui/common/FsPath.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

using Operation = std::function<Result<GlyphChanges>(const GlyphTable&, const CodeSet&)>;

// A sample font with digits standing on row 12 and letters at 0xC0 standing two rows lower.
GlyphTable Font() {
    GlyphTable table = SampleFont(3);
    // Three rows from Y 9 end at 9 + 3 = 12. The refusal rows of this test count on X 1 and Y 9,
    // so changing either number changes the messages they expect.
    for (int code = '0'; code <= '9'; ++code) table[code] = GlyphFromRows({"##", "#.", "##"}, 1, 9);
    // Three rows from Y 11 end at 11 + 3 = 14. The blank top row gives --crop something to cut,
    // and makes a vertical flip show in the bitmap.
    for (int code = 0xC0; code < 0xC4; ++code)
        table[code] = GlyphFromRows({"...", "#.#", ".#."}, 0, 11);
    return table;
}

// The format comes from the path, so one helper reads back both the .ldc and the .yaff results. It
// is dereferenced unchecked: pass only paths whose format is known.
GlyphTable Read(const QString& path) {
    return ReadFontFileAs(*FontFormatOf(FsPath(path)), FsPath(path)).value();
}

// The block of a code in a font file the writer packed, as the file holds it.
QByteArray Block(const QByteArray& file, int code) {
    // The file starts with a table of 32-bit little-endian offsets, one per code: the entry of
    // code 66 is at byte 4 * 66 = 264.
    const auto offset = [&](int entry) {
        return qFromLittleEndian<qint32>(file.constData() + 4 * entry);
    };
    // The length is the distance to the next code's offset, which holds only while blocks lie in
    // code order with no gap between them.
    return file.mid(offset(code), offset(code + 1) - offset(code));
}

}  // namespace

class TransformCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Removing out.ldc keeps an
    // earlier run's result from being taken for this one's, and font.ldc is written anew because a
    // row may name it as its output.
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(Path("out.ldc"));
        QVERIFY(WriteFontFileAs(FontFormat::Ldc, FsPath(Path("font.ldc")), Font()));
    }

    // Each command line gives what the core's transforms give, one after the other in its
    // order (scaling before and after a move differ).
    void appliesTheOperationsInTheOrderGiven() {
        const CodeSet all = CodeSet::All();
        const CodeSet letters(std::vector<unsigned char>{0xC0, 0xC1, 0xC2, 0xC3});
        const auto scale2 = [](auto& t, auto& c) { return ScaleGlyphs(t, c, 2); };
        const auto moveRight = [](auto& t, auto& c) { return MoveGlyphs(t, c, 1, 0); };
        const auto flipH = [](auto& t, auto& c) { return FlipGlyphs(t, c, FlipAxis::Horizontal); };
        // Scaling multiplies the placement too, so a digit at X 1 ends at 1 * 2 + 1 = 3 in the
        // first case and at (1 + 1) * 2 = 4 in the second. The third case repeats --bold, which
        // must run both before and after the flip.
        const struct {
            QStringList arguments;
            CodeSet codes;
            std::vector<Operation> operations;
        } cases[] = {
            {{"--scale", "2", "--move", "1,0"}, all, {scale2, moveRight}},
            {{"--move", "1,0", "--scale", "2"}, all, {moveRight, scale2}},
            {{"--bold", "--flip", "h", "--bold"}, all, {BoldGlyphs, flipH, BoldGlyphs}},
            {{"--codes", "0xC0-0xC3", "--align-baseline", "--italic", "--crop"},
             letters,
             {AlignToBaseline, [](auto& t, auto& c) { return ItalicGlyphs(t, c, 4); }, CropGlyphs}},
            {{"--codes", "65,0xC0", "--expand", "0,0,2,3", "--invert", "--width", "9", "--clear"},
             CodeSet(std::vector<unsigned char>{65, 0xC0}),
             {[](auto& t, auto& c) {
                  // The margins stand in the order of the command line, left, top, right, bottom:
                  // two columns on the right and three rows below.
                  return ExpandGlyphs(t, c, {0, 0, 2, 3});
              },
              InvertGlyphs, [](auto& t, auto& c) { return SetGlyphWidth(t, c, 9); }, ClearGlyphs}},
        };
        for (const auto& c : cases) {
            const ToolRun run = RunTool(
                QStringList{"transform", Path("font.ldc"), "-o", Path("out.ldc")} + c.arguments);
            QVERIFY2(run.exitCode == 0, run.err.constData());
            GlyphTable expected = Font();
            // Each operation computes its changes from the table the earlier ones left, so they
            // must be applied before the next one runs.
            for (const Operation& operation : c.operations)
                ApplyChanges(expected, operation(expected, c.codes).value());
            QVERIFY2(SameFont(Read(Path("out.ldc")), expected), qPrintable(c.arguments.join(u' ')));
        }
    }

    // The codes not chosen keep their blocks to the byte; in place, FONT itself is rewritten,
    // here as yaff read and written back.
    void keepsTheOtherCodesAndEditsInPlace() {
        const ToolRun run = RunTool({"transform", Path("font.ldc"), "--codes", "0xC0-0xC3,66",
                                     "--bold", "--move", "0,2", "-o", Path("out.ldc")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QByteArray before = ReadAll(Path("font.ldc"));
        const QByteArray after = ReadAll(Path("out.ldc"));
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            const bool chosen = code == 66 || (code >= 0xC0 && code <= 0xC3);
            // A chosen block must differ and any other must be equal. Blocks are compared one by
            // one because a glyph that changes size can shift the offsets of those after it.
            QVERIFY2((Block(after, code) == Block(before, code)) != chosen,
                     qPrintable(QString::number(code)));
        }

        QVERIFY(WriteFontFileAs(FontFormat::Yaff, FsPath(Path("font.yaff")), Font()));
        const ToolRun inPlace = RunTool({"transform", Path("font.yaff"), "--codes", "0xC0",
                                         "--flip", "v", "-o", Path("font.yaff")});
        QVERIFY2(inPlace.exitCode == 0, inPlace.err.constData());
        GlyphTable expected = Font();
        // The flip reverses the rows inside the bitmap, blank row included, and leaves the
        // placement at 0, 11.
        expected[0xC0] = GlyphFromRows({".#.", "#.#", "..."}, 0, 11);
        QVERIFY(SameFont(Read(Path("font.yaff")), expected));
    }

    // A result the font file cannot hold, and a mistake in the command line, write nothing and
    // leave FONT as it was, even in place.
    void refusesWholeAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        // 1 stands for a result the font cannot hold, 2 for a mistake in the command line.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The digit at X 1 goes to 1 + 255 = 256, while a letter at X 0 would just fit at 255.
        QTest::newRow("placement past 255")
            << QStringList{"--bold", "--move", "255,0"} << 1
            << "@/font.ldc: --move: glyph 48: Screen X is 256, and the font file holds only 0 to "
               "255";
        // 0xC1 would fit at 11 - 10 = 1, but 48 lands at 9 - 10 = -1, and one such glyph refuses
        // the whole edit.
        QTest::newRow("ink above the line's top, in place")
            << QStringList{"--codes", "0xC1,48", "--move", "0,-10", "-o", "@/font.ldc"} << 1
            << "@/font.ldc: --move: glyph 48: Screen Y is -1";
        // Cropping leaves the digit at Y 9, as its ink reaches all four edges; scaling then gives
        // 9 * 30 = 270.
        QTest::newRow("a later operation")
            << QStringList{"--crop", "--scale", "30"} << 1 << "--scale: glyph 48: Screen Y is 270";
        QTest::newRow("no operation") << QStringList{} << 2 << "give at least one operation";
        QTest::newRow("a bad step") << QStringList{"--move", "1"} << 2
                                    << "--move: \"1\" is no step DX,DY (each -255 to 255)";
        QTest::newRow("an empty step")
            << QStringList{"--move", ""} << 2 << "--move: an empty value is not allowed";
        QTest::newRow("empty codes")
            << QStringList{"--codes", "", "--bold"} << 2 << "--codes: \"\" is no code";
        QTest::newRow("margins") << QStringList{"--expand", "1,2,3"} << 2
                                 << "--expand: \"1,2,3\" is no list of margins L,T,R,B";
        QTest::newRow("a flip") << QStringList{"--flip", "d"} << 2 << "--flip: d not in {h,v}";
        QTest::newRow("a scale") << QStringList{"--scale", "0"} << 2 << "--scale";
        // The row brings its own -o, so the test adds no default output and the empty value
        // reaches the tool.
        QTest::newRow("no output") << QStringList{"--bold", "-o", ""} << 2 << "--output";
    }
    void refusesWholeAndWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString at = dir_.path() + "/";
        if (!arguments.contains("-o")) arguments << "-o" << Path("out.ldc");
        for (QString& argument : arguments) argument.replace("@/", at);
        // Read before the run, since the in-place row names this very file as its output.
        const QByteArray font = ReadAll(Path("font.ldc"));

        const ToolRun run = RunTool(QStringList{"transform", Path("font.ldc")} + arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message.replace("@/", at)),
                 run.err.constData());
        QVERIFY(!QFile::exists(Path("out.ldc")));
        QCOMPARE(ReadAll(Path("font.ldc")), font);
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_{TestTempRoot()};
};

QTEST_MAIN(TransformCommandTest)
#include "TransformCommand_test.moc"
