/*
 * Clears a DrawingSurface to a known back colour, grabs it and compares each pixel with the colour
 * its position calls for. The data rows give the ring width and the outer size. The canvas is what
 * the rings leave: 9 by 10 with two rings leaves 5 by 6.
 */
#include <QTest>

#include "ui/common/DrawingSurface.h"

using namespace orvex;

// What a surface shows on screen: its border rings in the palette's dark colour around the
// canvas, pixel for pixel.
class SurfaceBorderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ringsSurroundTheCanvas_data();
    void ringsSurroundTheCanvas();
};

void SurfaceBorderTest::ringsSurroundTheCanvas_data() {
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("outer");
    QTest::newRow("one ring") << 1 << QSize(12, 7);
    QTest::newRow("two rings") << 2 << QSize(9, 10);
    QTest::newRow("no ring") << 0 << QSize(5, 4);
    QTest::newRow("all border") << 1 << QSize(2, 2);
}

void SurfaceBorderTest::ringsSurroundTheCanvas() {
    QFETCH(int, border);
    QFETCH(QSize, outer);
    DrawingSurface surface(nullptr, border);
    surface.SetBackColor(QColor(0x12, 0x34, 0x56));
    surface.SetOuterSize(outer.width(), outer.height());
    surface.Clear();
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.size(), outer);
    // The mask drops alpha, so only red, green and blue are compared.
    const QRgb dark = surface.palette().color(QPalette::Dark).rgb() & 0xFFFFFFu;
    for (int y = 0; y < outer.height(); ++y) {
        for (int x = 0; x < outer.width(); ++x) {
            // With border 2 and width 9, columns 0, 1, 7 and 8 are ring. With border 0 none of the
            // four conditions can hold.
            const bool ring = x < border || y < border || x >= outer.width() - border ||
                              y >= outer.height() - border;
            QCOMPARE(shown.pixel(x, y) & 0xFFFFFFu, ring ? dark : 0x123456u);
        }
    }
}

QTEST_MAIN(SurfaceBorderTest)
#include "SurfaceBorder_test.moc"
