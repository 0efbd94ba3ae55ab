#include <QImage>
#include <QScrollArea>
#include <QTest>
#include <functional>

#include "ui/common/DrawingSurface.h"

using namespace orvex;

// A box includes both of its corners, whichever way round they are given.
class DrawingSurfaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxCoversBothCorners_data() {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QPoint>("opposite");
        QTest::newRow("top left first") << QPoint(1, 1) << QPoint(7, 7);
        QTest::newRow("bottom right first") << QPoint(7, 7) << QPoint(1, 1);
        QTest::newRow("top right first") << QPoint(7, 1) << QPoint(1, 7);
        QTest::newRow("bottom left first") << QPoint(1, 7) << QPoint(7, 1);
    }
    void boxCoversBothCorners() {
        QFETCH(QPoint, corner);
        QFETCH(QPoint, opposite);
        DrawingSurface surface(nullptr, 0);
        surface.SetBackColor(Qt::white);
        surface.SetOuterSize(10, 10);
        surface.Clear();
        surface.Box(corner, opposite, Qt::black);
        int filled = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 1 && x <= 7 && y >= 1 && y <= 7;
                const bool black = surface.PixelAt(x, y) == 0x000000;
                QCOMPARE(black, inside);
                filled += black;
            }
        QCOMPARE(filled, 49);
    }

    // A number prints as text output prints it: a blank stands in place of a plus sign.
    void numbersPrintWithABlankForTheirSign_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << " 0";
        QTest::newRow("255") << 255 << " 255";
        QTest::newRow("-2") << -2 << "-2";
    }
    void numbersPrintWithABlankForTheirSign() {
        QFETCH(int, number);
        QFETCH(QString, text);
        const auto printed = [](const std::function<void(DrawingSurface&)>& print) {
            DrawingSurface surface(nullptr, 0);
            surface.SetOuterSize(80, 30);
            surface.Clear();
            surface.SetTextPosition({10, 5});
            print(surface);
            return surface.Canvas();
        };
        QCOMPARE(printed([&](DrawingSurface& s) { s.PrintNumber(number); }),
                 printed([&](DrawingSurface& s) { s.Print(text); }));
    }

    // Past the whole canvas's size the canvas is a window around the part on show; drawing
    // and reading back go by the surface's own pixels wherever the window stands.
    void aLargeSurfaceHoldsAWindowAroundWhatIsShown() {
        QScrollArea area;
        area.resize(300, 200);
        auto* surface = new DrawingSurface(nullptr, 0);
        surface->SetOuterSize(5000, 3000);
        area.setWidget(surface);
        int paints = 0;
        connect(surface, &DrawingSurface::Paint, this, [&] { ++paints; });
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(surface->InnerWidth(), 5000);
        QVERIFY(qint64(surface->Canvas().width()) * surface->Canvas().height() <=
                DrawingSurface::kWholeCanvasPixels);
        QCOMPARE(surface->CanvasOrigin(), QPoint(0, 0));

        area.ensureVisible(4990, 2990, 0, 0);
        QVERIFY(surface->CanvasRect().contains(QPoint(4990, 2990)));
        QVERIFY(paints > 0);
        surface->Box({4900, 2950}, {4901, 2951}, Qt::black);
        QCOMPARE(surface->PixelAt(4900, 2950), 0x000000u);
        QCOMPARE(surface->PixelAt(4902, 2950), 0xFFFFFFu);
        QCOMPARE(surface->PixelAt(10, 10), 0u);  // not held: outside the window

        // A small scroll stays inside the window and draws nothing again.
        const int before = paints;
        area.ensureVisible(4980, 2985, 0, 0);
        QCOMPARE(paints, before);
    }
};

QTEST_MAIN(DrawingSurfaceTest)
#include "DrawingSurface_test.moc"
