// A glyph's ink plotted into an image: only ink cells change, and cells off the image are
// cut off, wherever the glyph is placed.
#include <QTest>

#include "render/GlyphInk.h"

using namespace orvex;

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF000000;

// 5 x 4 cells, ink on every cell whose coordinates sum to an even number.
Glyph Checkerboard() {
    Glyph glyph;
    glyph.Width = 5;
    glyph.Height = 4;
    glyph.Pixels = PixelGrid(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if ((x + y) % 2 == 0) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

}  // namespace

class GlyphInkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plotsOnlyTheInkThatLandsOnTheImage_data() {
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("inside") << QPoint(2, 1);
        QTest::newRow("off the left and top") << QPoint(-2, -3);
        QTest::newRow("off the right and bottom") << QPoint(5, 4);
        QTest::newRow("wholly off") << QPoint(-9, 20);
    }
    void plotsOnlyTheInkThatLandsOnTheImage() {
        QFETCH(QPoint, origin);
        const Glyph glyph = Checkerboard();
        QImage image(7, 6, QImage::Format_ARGB32);
        image.fill(kPaper);
        PlotGlyphInk(image, origin.x(), origin.y(), glyph, kInk);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool ink = glyph.Pixels.IsInk(x - origin.x(), y - origin.y()) &&
                                 x - origin.x() < glyph.Width && y - origin.y() < glyph.Height;
                QCOMPARE(image.pixel(x, y), ink ? kInk : kPaper);
            }
    }

    void anEmptyGlyphPlotsNothing() {
        Glyph glyph = Checkerboard();
        glyph.Height = 0;
        QImage image(7, 6, QImage::Format_RGB32);
        image.fill(kPaper);
        PlotGlyphInk(image, 0, 0, glyph, kInk);
        QCOMPARE(image.pixel(0, 0), kPaper);
    }
};

QTEST_GUILESS_MAIN(GlyphInkTest)
#include "GlyphInk_test.moc"
