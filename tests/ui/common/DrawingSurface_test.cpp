#include <QImage>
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
};

QTEST_MAIN(DrawingSurfaceTest)
#include "DrawingSurface_test.moc"
