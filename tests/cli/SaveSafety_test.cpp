// orvexfont-tool as a hostile tester meets it: exits and messages that tell the truth, streams
// as outputs, links that another user planted, saves that cannot happen, and message text
// that a terminal shows as text.
#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/FaultInjection.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

QByteArray GameArchive(const Bytes& font) {
    return QBytes(BuildArchive({TestEntry{SampleBytes(300, 1)}, TestEntry{font}}));
}

// A shell script run with the tool's path in $TOOL, for redirections and bytes that a
// process's arguments cannot carry.
ToolRun Shell(const QString& script, bool asNobody = false) {
    const QString withTool =
        QStringLiteral("TOOL='%1'; ").arg(QStringLiteral(ORVEX_TOOL_PATH)) + script;
    if (asNobody)
        return RunProgram(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534",
                                                      "--clear-groups", "bash", "-c", withTool});
    return RunProgram(QStringLiteral("bash"), {"-c", withTool});
}

// A yaff font of the sample font of seed, as the tool writes it.
QByteArray YaffOf(int seed) {
    QTemporaryDir dir(TestTempRoot());
    WriteAll(dir.filePath("font.ldc"), QBytes(SampleFontBytes(seed)));
    RunTool({"convert", dir.filePath("font.ldc"), dir.filePath("font.yaff")});
    return ReadAll(dir.filePath("font.yaff"));
}

bool HasRawControlOrStrayByte(const QByteArray& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    }
    return QString::fromUtf8(text).toUtf8() != text;  // a stray byte does not survive
}

void SetOwner(const QString& path, uid_t uid) {
    QVERIFY2(lchown(path.toLocal8Bit().constData(), uid, gid_t(-1)) == 0, qPrintable(path));
}

void SetMode(const QString& path, mode_t mode) {
    QVERIFY2(chmod(path.toLocal8Bit().constData(), mode) == 0, qPrintable(path));
}

constexpr uid_t kNobody = 65534;
constexpr uid_t kDaemon = 1;

}  // namespace

class SaveSafetyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>(TestTempRoot());
        QVERIFY(dir_->isValid());
        WriteAll(Path("font.ldc"), QBytes(SampleFontBytes(1)));
    }

    void exitsTellTheTruth_data();
    void exitsTellTheTruth();
    void streamsAreOutputsAndInputs();
    void infoColumnsKeepASpaceBetweenLongNumbers();
    void linksAreFollowedOnlyWhereTheSystemWould_data();
    void linksAreFollowedOnlyWhereTheSystemWould();
    void saveThatCannotHappenInAStickyFolderIsRefusedUpFront();
    void messageBodiesAreSafeForATerminal();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // Root runs the tool as itself and as nobody; skipped elsewhere, or where nobody cannot
    // reach the test's folder.
    bool CanStepDown() {
        if (geteuid() != 0) return false;
        SetMode(dir_->path(), 0777);
        Unprivileged user(dir_->path().toStdString());
        return user.active();
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

void SaveSafetyTest::exitsTellTheTruth_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("info into a full disk")
        << "\"$TOOL\" info font.ldc > /dev/full" << 1 << "standard output could not be written";
    QTest::newRow("info --json into a full disk") << "\"$TOOL\" info --json font.ldc > /dev/full"
                                                  << 1 << "standard output could not be written";
    QTest::newRow("check into a full disk")
        << "printf 'AB' > text.txt; \"$TOOL\" check font.ldc --text text.txt --script Western "
           "> /dev/full"
        << 1 << "standard output could not be written";
    QTest::newRow("import --size nan")
        << "\"$TOOL\" import 'DejaVu Sans' --size nan -o out.ldc" << 2 << "is not a number";
    QTest::newRow("standard output appended onto the input")
        << "\"$TOOL\" convert font.ldc - --to yaff >> font.ldc" << 1
        << "standard output is the input font.ldc; nothing was written";
    QTest::newRow("a transform's standard output appended onto its font")
        << "\"$TOOL\" transform font.ldc --bold -o - --to ldc >> font.ldc" << 1
        << "standard output is the input font.ldc; nothing was written";
}

void SaveSafetyTest::exitsTellTheTruth() {
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ToolRun run = Shell("cd '" + dir_->path() + "' && " + script);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    QCOMPARE(ReadAll(Path("font.ldc")), QBytes(SampleFontBytes(1)));
    QVERIFY(!QFile::exists(Path("out.ldc")));
}

// A pipe named by a path (/dev/stdout, a process substitution) takes the output as "-" does;
// "-" as extract's archive is standard input.
void SaveSafetyTest::streamsAreOutputsAndInputs() {
    QCOMPARE(RunTool({"convert", Path("font.ldc"), Path("font.yaff")}).exitCode, 0);
    const QByteArray yaff = ReadAll(Path("font.yaff"));
    const ToolRun toStdout = RunTool({"convert", Path("font.ldc"), "/dev/stdout", "--to", "yaff"});
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, yaff);

    const ToolRun substituted = Shell("cd '" + dir_->path() +
                                      "' && \"$TOOL\" convert font.ldc >(cat > sub.yaff) --to "
                                      "yaff && wait $! ; sleep 0.2");
    QVERIFY2(substituted.exitCode == 0, substituted.err.constData());
    QTRY_COMPARE(ReadAll(Path("sub.yaff")), yaff);

    const QByteArray archive = GameArchive(SampleFontBytes(4));
    WriteAll(Path("ress.hqr"), archive);
    const ToolRun fromStdin = RunTool({"extract", "-", "-o", Path("from-stdin.ldc")}, archive);
    QVERIFY2(fromStdin.exitCode == 0, fromStdin.err.constData());
    QCOMPARE(ReadAll(Path("from-stdin.ldc")), QBytes(SampleFontBytes(4)));
    const ToolRun entry = RunTool({"extract", "-", "--entry", "0", "-o", "/dev/stdout"}, archive);
    QCOMPARE(entry.exitCode, 0);
    QCOMPARE(entry.out, QBytes(SampleBytes(300, 1)));
}

void SaveSafetyTest::infoColumnsKeepASpaceBetweenLongNumbers() {
    // A glyph of 255 x 255 ink pixels has 65025 of them, as wide as its column.
    GlyphTable table;
    Glyph& glyph = table['A'];
    glyph.Width = glyph.Height = 255;
    glyph.Pixels = PixelGrid(255, 255);
    for (int y = 0; y < 255; ++y) glyph.Pixels.FillInk(0, y, 255);
    WriteAll(Path("big.ldc"), QBytes(EncodeFont(table).value()));
    const ToolRun font = RunTool({"info", Path("big.ldc")});
    QCOMPARE(font.exitCode, 0);
    QVERIFY2(font.out.contains("\n  65   255    255       0       0     255 65025\n"),
             font.out.constData());

    // An archive of nine-digit offsets and sizes, sparse on the disk.
    constexpr std::int32_t kFar = 123456789;
    Bytes head(12 + 10, 0);
    PutLong(head, 0, 12);
    PutLong(head, 4, kFar);
    PutLong(head, 8, kFar + 10);
    PutLong(head, 12, kFar - 22);
    PutLong(head, 16, kFar - 22);
    WriteAll(Path("far.hqr"), QBytes(head));
    std::filesystem::resize_file(Path("far.hqr").toStdString(), std::uintmax_t(kFar) + 10);
    const ToolRun archive = RunTool({"info", Path("far.hqr")});
    const QList<QByteArray> lines = archive.out.split('\n');
    QVERIFY2(lines.size() > 2, archive.out.constData());
    QCOMPARE(lines[1].simplified(), QByteArray("0 12 123456767 123456767 stored"));
    QVERIFY2(lines[2].simplified().startsWith("1 123456789 0 0 stored"), lines[2].constData());
}

// A link in a sticky folder that anyone may write to is followed only when it is the user's
// own or the folder owner's, as the system follows links there; any other is refused, and
// the file it points to stays as it was. Before, a link another user planted sent root's save
// into a private folder.
void SaveSafetyTest::linksAreFollowedOnlyWhereTheSystemWould_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<uint>("linkOwner");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<bool>("followed");
    QTest::newRow("root through nobody's link") << "convert" << uint(kNobody) << false << false;
    QTest::newRow("insert by root through nobody's link")
        << "insert" << uint(kNobody) << false << false;
    QTest::newRow("nobody through their own link") << "convert" << uint(kNobody) << true << true;
    QTest::newRow("nobody through the folder owner's link") << "convert" << uint(0) << true << true;
    QTest::newRow("nobody through daemon's link") << "convert" << uint(kDaemon) << true << false;
    QTest::newRow("root through its own link") << "convert" << uint(0) << false << true;
}

void SaveSafetyTest::linksAreFollowedOnlyWhereTheSystemWould() {
    QFETCH(QString, command);
    QFETCH(uint, linkOwner);
    QFETCH(bool, asNobody);
    QFETCH(bool, followed);
    if (!CanStepDown()) QSKIP("needs root, and a user nobody who can reach the test's folder");
    QVERIFY(QDir().mkpath(Path("shared")) && QDir().mkpath(Path("private")));
    SetMode(Path("shared"), 01777);
    SetMode(Path("private"), 0777);
    const bool archive = command == "insert";
    const QString precious = Path(archive ? "private/ress.hqr" : "private/precious.yaff");
    const QByteArray former = archive ? GameArchive(SampleFontBytes(2)) : YaffOf(2);
    WriteAll(precious, former);
    SetMode(precious, 0666);
    const QString link = Path(archive ? "shared/ress.hqr" : "shared/out.yaff");
    QVERIFY(QFile::link(precious, link));
    SetOwner(link, linkOwner);

    const QStringList arguments = archive ? QStringList{"insert", link, Path("font.ldc")}
                                          : QStringList{"convert", Path("font.ldc"), link};
    const ToolRun run = asNobody ? RunToolAsNobody(arguments) : RunTool(arguments);
    QVERIFY(QFileInfo(link).isSymLink());
    if (followed) {
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(ReadAll(precious) != former);
        if (!archive) QCOMPARE(ReadAll(precious), YaffOf(1));
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("is a link that another user made in the shared folder"),
             run.err.constData());
    QCOMPARE(ReadAll(precious), former);
    QCOMPARE(QDir(Path("private")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(QDir(Path("shared")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// In a sticky folder a user who owns neither the file nor the folder may write the file but
// not put another in its place: the save is refused before it makes anything, however often
// it is tried (each try used to leave one more backup name of the archive). The folder's odd
// name reaches the terminal escaped.
void SaveSafetyTest::saveThatCannotHappenInAStickyFolderIsRefusedUpFront() {
    if (!CanStepDown()) QSKIP("needs root, and a user nobody who can reach the test's folder");
    const QString shared = Path("sh\x1b[2Jared");
    QVERIFY(QDir().mkpath(shared));
    SetMode(shared, 01777);
    const QByteArray archive = GameArchive(SampleFontBytes(2));
    WriteAll(shared + "/ress.hqr", archive);
    const QByteArray former = YaffOf(2);
    WriteAll(shared + "/font.yaff", former);
    for (const char* name : {"/ress.hqr", "/font.yaff"}) SetMode(shared + name, 0666);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ToolRun inserted =
            RunToolAsNobody({"insert", shared + "/ress.hqr", Path("font.ldc")});
        const ToolRun converted =
            RunToolAsNobody({"convert", Path("font.ldc"), shared + "/font.yaff"});
        for (const ToolRun& run : {inserted, converted}) {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains("in the sticky folder") &&
                         run.err.contains("where only a file's owner and the folder's owner may "
                                          "replace it"),
                     run.err.constData());
            QVERIFY2(!HasRawControlOrStrayByte(run.err), run.err.constData());
        }
    }
    struct stat info {};
    QCOMPARE(stat((shared + "/ress.hqr").toLocal8Bit().constData(), &info), 0);
    QCOMPARE(info.st_nlink, nlink_t(1));
    QCOMPARE(ReadAll(shared + "/ress.hqr"), archive);
    QCOMPARE(ReadAll(shared + "/font.yaff"), former);
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Every byte a message prints is text: a name in the message's body is escaped as the one
// before the colon is, and so is a name that a note of the save quotes.
void SaveSafetyTest::messageBodiesAreSafeForATerminal() {
    const ToolRun missing =
        Shell("cd '" + dir_->path() +
              "' && \"$TOOL\" convert font.ldc \"nodir/ro$(printf '\\377').ldc\"");
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains("cannot write $'nodir/ro\\xff.ldc'"), missing.err.constData());
    QVERIFY2(!HasRawControlOrStrayByte(missing.err), missing.err.constData());

    if (!CanStepDown()) QSKIP("the file must belong to another user");
    const QString odd = Path("odd\nname.yaff");
    WriteAll(odd, YaffOf(2));
    SetMode(odd, 0666);
    const ToolRun noted = RunToolAsNobody({"convert", Path("font.ldc"), odd});
    QVERIFY2(noted.exitCode == 0, noted.err.constData());
    QVERIFY2(noted.err.contains("odd\\nname.yaff' is now owned by you"), noted.err.constData());
    // One line for each note (the owner, the group), each a message of the tool's.
    for (const QByteArray& line : noted.err.trimmed().split('\n'))
        QVERIFY2(line.startsWith("orvexfont-tool: $'"), noted.err.constData());
    QVERIFY(!HasRawControlOrStrayByte(noted.err));
}

QTEST_GUILESS_MAIN(SaveSafetyTest)
#include "SaveSafety_test.moc"
