// The save's progress bar: it follows the font writer, yet is handed its values and drawn on
// screen only once a frame and at the end.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArchiveBuilder.h"
#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/FramePacedDisplay.h"

namespace orvex {

using testing::MainWindowFixture;

namespace {

// Counts the paints of a widget and notes the value a progress bar showed at the last one.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QProgressBar& bar) : bar_(bar) { bar.installEventFilter(this); }
    int paints = 0;
    int lastPaintedValue = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints, lastPaintedValue = bar_.value();
        return false;
    }

private:
    QProgressBar& bar_;
};

// A bar state as the bar holds it when its value changes.
struct BarState {
    int value, minimum, maximum;
    bool operator==(const BarState&) const = default;
};

GlyphTable FontOfHeights(std::initializer_list<int> heights) {
    GlyphTable table;
    table.MakeBlank();
    int code = 0;
    for (int height : heights) {
        Glyph& glyph = table[code++];
        glyph.Width = 3;
        glyph.Height = height;
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    }
    return table;
}

}  // namespace

class SaveProgressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString Path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void init() { dir_ = std::make_unique<QTemporaryDir>(testing::TestTempRoot()); }

    void barEndsInTheWritersFinalState_data() {
        QTest::addColumn<bool>("toArchive");
        QTest::newRow("Save") << false;
        QTest::newRow("Save To Archive") << true;
    }
    void barEndsInTheWritersFinalState() {
        QFETCH(bool, toArchive);
        MainWindowFixture f;
        f.Load(FontOfHeights({3, 1, 0, 5, 2}));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QProgressBar& bar = *f.window->ProgressBar1;
        std::vector<BarState> seen;
        connect(&bar, &QProgressBar::valueChanged, this, [&](int value) {
            seen.push_back({value, bar.minimum(), bar.maximum()});
        });
        PaintCounter counter(bar);

        QString file = Path("font.ldc");
        if (toArchive) {
            file = Path("ress.hqr");
            const testing::Bytes font = testing::SampleFontBytes(1);
            const testing::Bytes archive = testing::BuildArchive(
                {testing::TestEntry{testing::SampleBytes(40, 1)}, testing::TestEntry{font}});
            testing::WriteAll(file, testing::QBytes(archive));
        }
        f.desktop.fileReplies.push_back(file);
        (toArchive ? f.window->mnuFileSaveAr : f.window->mnuFileSave)->trigger();

        QVERIFY(f.desktop.messages.empty());
        // The last glyph of more than one row is 2 rows high: the writer ends at 0 of 0 .. 1.
        QCOMPARE(bar.value(), 0);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 1);
        for (const BarState& state : seen) {
            QVERIFY(state.value >= state.minimum && state.value <= state.maximum);
            QVERIFY(state.maximum <= 4);
        }
        // The final state is on screen at the next frame.
        QTRY_VERIFY(counter.paints >= 1);
        QCOMPARE(counter.lastPaintedValue, 0);
    }

    // A font of 65280 rows sets as many values; drawing each one would cost a round trip to
    // the window system.
    void barIsDrawnAtMostOnceAFrame() {
        MainWindowFixture f;
        GlyphTable tall = FontOfHeights({});
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            Glyph& glyph = tall[code];
            glyph.Width = 2;
            glyph.Height = 255;
            glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        }
        f.Load(tall);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        PaintCounter counter(*f.window->ProgressBar1);
        int changes = 0;
        connect(f.window->ProgressBar1, &QProgressBar::valueChanged, this, [&] { ++changes; });

        f.desktop.fileReplies.push_back(Path("tall.ldc"));
        QElapsedTimer elapsed;
        elapsed.start();
        f.window->mnuFileSave->trigger();
        const qint64 frames = elapsed.elapsed() / FramePacedDisplay::kFrame.count();

        QVERIFY(QFile::exists(Path("tall.ldc")));
        // Neither handing the bar a value nor drawing it happens more than once a frame.
        QVERIFY2(changes <= frames + 2,
                 qPrintable(QStringLiteral("%1 values in %2 frames").arg(changes).arg(frames)));
        QVERIFY2(
            counter.paints <= frames + 2,
            qPrintable(QStringLiteral("%1 paints in %2 frames").arg(counter.paints).arg(frames)));
        QCOMPARE(f.window->ProgressBar1->value(), 0);
        QTRY_COMPARE(counter.lastPaintedValue, 0);
    }

    // Handed the change that first moves it at once, then handed and drawn once a frame, then
    // shown with the final state.
    void displayDrawsOnFramesAndAtTheEnd() {
        QProgressBar bar;
        bar.setRange(0, 1000);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintCounter counter(bar);
        std::chrono::steady_clock::time_point now{};
        int state = 0;
        int presented = 0;
        {
            FramePacedDisplay display(
                bar, [&] { return bar.setValue(state), ++presented, true; }, [&] { return now; });
            for (int ms = 0; ms <= 100; ++ms) {
                now = std::chrono::steady_clock::time_point{std::chrono::milliseconds(ms)};
                state = ms + 1;
                display.Changed();
                if (ms == 0) QCOMPARE(bar.value(), 1);
            }
            QCOMPARE(presented, 7);       // at 0, 16, 32, 48, 64, 80 and 96 ms
            QCOMPARE(counter.paints, 6);  // all but the first
            QCOMPARE(counter.lastPaintedValue, 97);
        }
        QCOMPARE(presented, 8);
        QCOMPARE(bar.value(), 101);
        QVERIFY(bar.updatesEnabled());
        QTRY_COMPARE(counter.lastPaintedValue, 101);
    }

    // A bar whose window does not draw at the moment stays as its window has it.
    void displayLeavesAWindowThatDoesNotDrawAlone() {
        QWidget window;
        auto* bar = new QProgressBar(&window);
        window.setUpdatesEnabled(false);
        {
            FramePacedDisplay display(*bar, [bar] { return bar->setValue(50), true; });
            display.Changed();
            QCOMPARE(bar->value(), 50);
        }
        window.setUpdatesEnabled(true);
        QVERIFY(bar->updatesEnabled());
    }
};

}  // namespace orvex

QTEST_MAIN(orvex::SaveProgressTest)
#include "SaveProgress_test.moc"
