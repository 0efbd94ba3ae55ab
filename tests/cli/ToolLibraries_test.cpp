// Which libraries orvexfont-tool loads: the commands that need no drawing with installed fonts
// start without Qt and without the font configuration, and import loads both through its
// plugin, found only where it belongs. libpng and zlib come, through the codecs plugin, only
// with a PNG or gzip file.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

// The run with the dynamic loader naming on standard error every library it loads, those
// loaded with dlopen included.
ToolRun RunTracingLibraries(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_DEBUG", "files");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class ToolLibrariesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(2)));
        WriteAll(
            Path("ress.hqr"),
            QBytes(BuildArchive({TestEntry{SampleBytes(300, 1)}, TestEntry{SampleFontBytes(3)}})));
        WriteAll(Path("text.txt"), "HALLO WELT\n");
        for (const char* name : {"font.bdf", "font.png", "font.fnt"})
            QCOMPARE(RunTool({"convert", Path("font.ldc"), Path(name)}).exitCode, 0);
    }

    void coreCommandsLoadNoQt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("version") << QStringList{"--version"};
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("info") << QStringList{"info", "@/font.ldc"};
        QTest::newRow("info --json of an archive") << QStringList{"info", "@/ress.hqr", "--json"};
        QTest::newRow("extract") << QStringList{"extract", "@/ress.hqr", "-o", "@/out.ldc"};
        QTest::newRow("insert") << QStringList{"insert", "@/ress.hqr", "@/font.bdf"};
        QTest::newRow("convert BDF to yaff") << QStringList{"convert", "@/font.bdf", "@/out.yaff"};
        QTest::newRow("convert to a PNG sheet")
            << QStringList{"convert", "@/font.ldc", "@/out.png"};
        QTest::newRow("convert a PNG sheet") << QStringList{"convert", "@/font.png", "@/out.ldc"};
        QTest::newRow("convert BMFont") << QStringList{"convert", "@/font.fnt", "@/out.bdf"};
        QTest::newRow("merge") << QStringList{"merge", "@/font.ldc", "@/font.png",  "--codes",
                                              "65-70", "-o",         "@/merged.ldc"};
        QTest::newRow("check") << QStringList{"check",      "@/font.ldc", "--text",
                                              "@/text.txt", "--script",   "Western"};
        QTest::newRow("transform") << QStringList{"transform", "@/font.bdf", "--codes",    "65",
                                                  "--bold",    "-o",         "@/bold.yaff"};
        QTest::newRow("render") << QStringList{"render", "@/font.ldc", "HALLO", "-o", "@/r.png"};
    }
    void coreCommandsLoadNoQt() {
        QFETCH(QStringList, arguments);
        for (QString& argument : arguments) argument.replace("@/", dir_.path() + "/");
        const ToolRun run = RunTracingLibraries(ORVEX_TOOL_PATH, arguments);
        QVERIFY2(run.exitCode == 0 || (arguments[0] == "check" && run.exitCode == 1), run.err);
        QVERIFY2(run.err.contains("libc.so"), "the loader's trace is missing");
        QVERIFY2(!run.err.contains("libQt"), run.err);
        // Nor the font configuration that only import asks: its libraries slow every start.
        QVERIFY2(!run.err.contains("libfontconfig"), run.err);
        // Nor the hash library: only the window tells whether a file changed under it.
        QVERIFY2(!run.err.contains("libnettle"), run.err);
        const bool images =
            arguments.join(' ').contains(".png") || arguments.join(' ').contains(".fnt");
        QVERIFY2(run.err.contains("libpng16") == images, run.err);
        QVERIFY2(run.err.contains("libz.so") == images, run.err);
    }

    // The trace sees a library that the plugin brings, so the test above would see one too.
    void importLoadsQtThroughItsPlugin() {
        const ToolRun run = RunTracingLibraries(
            ORVEX_TOOL_PATH, {"import", "DejaVu Sans", "--codes", "65", "--into", Path("font.ldc"),
                              "-o", Path("imported.ldc")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.contains("libQt6Gui"));
    }

    // A tool without its plugin, or beside one that anyone may change, says so and fails; the
    // other commands do not need it.
    void importNeedsItsOwnPlugin() {
        QVERIFY(QDir().mkpath(Path("alone")));
        const QString tool = Path("alone/orvexfont-tool");
        QVERIFY(QFile::copy(ORVEX_TOOL_PATH, tool));
        const QStringList import{"import", "DejaVu Sans", "-o", Path("alone/i.ldc")};
        const ToolRun missing = RunProgram(tool, import);
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains("import: orvexfont-tool-import.so is not installed in " +
                                      Path("alone").toUtf8()),
                 missing.err);
        QCOMPARE(RunProgram(tool, {"info", Path("font.ldc")}).exitCode, 0);

        const QString plugin = Path("alone/orvexfont-tool-import.so");
        QVERIFY(QFile::copy(QFileInfo(ORVEX_TOOL_PATH).dir().filePath("orvexfont-tool-import.so"),
                            plugin));
        QVERIFY(QFile::setPermissions(plugin, QFile::permissions(plugin) | QFile::WriteOther));
        const ToolRun open = RunProgram(tool, import);
        QCOMPARE(open.exitCode, 1);
        QVERIFY2(open.err.contains("the plugin is refused: any user may change it"), open.err);
        QVERIFY(!QFile::exists(Path("alone/i.ldc")));

        QVERIFY(QFile::setPermissions(plugin, QFile::permissions(plugin) & ~QFile::WriteOther));
        QCOMPARE(RunProgram(tool, import).exitCode, 0);
    }

    // Without its codecs plugin the tool still reads and writes the other formats, and says
    // what is missing for a PNG sheet.
    void imagesNeedTheCodecsPlugin() {
        QVERIFY(QDir().mkpath(Path("bare")));
        const QString tool = Path("bare/orvexfont-tool");
        QVERIFY(QFile::copy(ORVEX_TOOL_PATH, tool));
        const ToolRun png = RunProgram(tool, {"convert", Path("font.png"), Path("bare/a.ldc")});
        QCOMPARE(png.exitCode, 1);
        QVERIFY2(png.err.contains("PNG images and gzip files cannot be read or written: "
                                  "orvexfont-tool-codecs.so is not installed in " +
                                  Path("bare").toUtf8()),
                 png.err);
        QVERIFY(!QFile::exists(Path("bare/a.ldc")));
        QCOMPARE(RunProgram(tool, {"convert", Path("font.bdf"), Path("bare/b.yaff")}).exitCode, 0);

        QVERIFY(QFile::copy(QFileInfo(ORVEX_TOOL_PATH).dir().filePath("orvexfont-tool-codecs.so"),
                            Path("bare/orvexfont-tool-codecs.so")));
        QCOMPARE(RunProgram(tool, {"convert", Path("font.png"), Path("bare/a.ldc")}).exitCode, 0);
        QCOMPARE(RunProgram(tool, {"convert", Path("font.ldc"), Path("bare/c.bdf.gz")}).exitCode,
                 0);
        QCOMPARE(RunProgram(tool, {"info", Path("bare/c.bdf.gz")}).exitCode, 0);
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_{TestTempRoot()};
};

QTEST_MAIN(ToolLibrariesTest)
#include "ToolLibraries_test.moc"
