// Capturing a character drawn on the import's canvas into a glyph.
#include <QtTest>

#include "render/GlyphCapture.h"
#include "render/ImportRun.h"

using orvex::CaptureCanvasGlyph;
using orvex::Glyph;
using orvex::Placement;

namespace {
constexpr QRgb kBlack = 0xFF000000u;

// Both ends are included: Column(3, 5, 12) gives eight points. A range whose end lies before its
// start gives none.
QList<QPoint> Column(int x, int fromY, int toY) {
    QList<QPoint> points;
    for (int y = fromY; y <= toY; ++y) points << QPoint(x, y);
    return points;
}

QList<QPoint> Row(int y, int fromX, int toX) {
    QList<QPoint> points;
    for (int x = fromX; x <= toX; ++x) points << QPoint(x, y);
    return points;
}

// Turns canvas points into glyph cells. Cell (0, 0) of a standard glyph is canvas pixel (1, 1),
// hence a shift of (-1, -1); a professional glyph that starts at ink row 5 needs (-1, -5).
QList<QPoint> Shifted(const QList<QPoint>& points, int dx, int dy) {
    QList<QPoint> moved;
    for (const QPoint& point : points) moved << point + QPoint(dx, dy);
    return moved;
}

// Walks row by row, left to right, which is the order Before defines, so the result can be
// compared with a sorted list directly.
QList<QPoint> InkCells(const Glyph& glyph) {
    QList<QPoint> cells;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) cells << QPoint(x, y);
    return cells;
}

bool Before(const QPoint& a, const QPoint& b) {
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}
}  // namespace

class GlyphCaptureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the _data slot first, then calls the test of the same name once for each row it
    // added.
    void capturesTheDrawing_data();
    void capturesTheDrawing();
    void anythingButPureWhiteIsInk();
};

void GlyphCaptureTest::capturesTheDrawing_data() {
    QTest::addColumn<QList<QPoint>>("ink");
    QTest::addColumn<bool>("professional");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("screenY");
    QTest::addColumn<QList<QPoint>>("cells");

    QTest::newRow("space, standard") << QList<QPoint>{} << false << 1 << 1 << 0 << QList<QPoint>{};
    QTest::newRow("space, professional")
        << QList<QPoint>{} << true << 1 << 8 << 0 << QList<QPoint>{};

    // Column 0 and row 0 count for the extent but never reach the glyph.
    const QList<QPoint> edges = {{0, 5}, {4, 0}, {7, 12}};
    // The largest x, 7, and the largest y, 12, give a 7 x 12 glyph. Of the three points only (7,
    // 12) lies off both column 0 and row 0, and it becomes cell (6, 11).
    QTest::newRow("column 0 and row 0, standard")
        << edges << false << 7 << 12 << 0 << QList<QPoint>{{6, 11}};

    const QList<QPoint> stem = Column(3, 5, 12);
    // Professional placement drops the blank rows on top: rows 5 to 12 leave a height of 12 - 5 +
    // 1 = 8, and ScreenY = 5 - 1 = 4 keeps the place.
    QTest::newRow("first ink row 5, professional")
        << stem << true << 3 << 8 << 4 << Shifted(stem, -1, -5);
    // Standard placement keeps those blank rows: the height stays 12, ScreenY stays 0 and the ink
    // begins at cell row 4.
    QTest::newRow("first ink row 5, standard")
        << stem << false << 3 << 12 << 0 << Shifted(stem, -1, -1);
    QTest::newRow("first ink row 1, professional")
        << Column(3, 1, 12) << true << 3 << 12 << 0 << Column(2, 0, 11);
    // Ink in row 0 gives the same glyph as ink from row 1 down: the point in row 0 is lost and
    // ScreenY does not fall below 0.
    QTest::newRow("first ink row 0, professional")
        << Column(3, 0, 12) << true << 3 << 12 << 0 << Column(2, 0, 11);

    // Ink on a single row is not cropped: the height stays 40 with ScreenY 0, where cropping at
    // the first ink row would give height 1 and ScreenY 39.
    QTest::newRow("one-row dash, professional")
        << Row(40, 2, 9) << true << 9 << 40 << 0 << Row(39, 1, 8);

    // The right-most column is the stroke's only column: its top row is still found.
    QTest::newRow("one-pixel-wide stroke, professional")
        << Column(5, 10, 20) << true << 5 << 11 << 9 << Column(4, 0, 10);

    // A drawing larger than the surface is cut at its right and bottom edges.
    QTest::newRow("ink at the far corner, standard")
        << QList<QPoint>{{166, 78}} << false << 166 << 78 << 0 << QList<QPoint>{{165, 77}};
}

void GlyphCaptureTest::capturesTheDrawing() {
    QFETCH(QList<QPoint>, ink);
    QFETCH(bool, professional);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, screenY);
    QFETCH(QList<QPoint>, cells);

    QImage canvas = orvex::NewImportCanvas();
    // The far-corner row relies on this size: (166, 78) is the last pixel of a 167 x 79 canvas.
    QCOMPARE(canvas.size(), QSize(167, 79));
    canvas.fill(Qt::white);
    for (const QPoint& point : ink) canvas.setPixel(point, kBlack);
    const Glyph glyph =
        CaptureCanvasGlyph(canvas, professional ? Placement::Professional : Placement::Standard);

    QCOMPARE(int(glyph.Width), width);
    QCOMPARE(int(glyph.Height), height);
    QCOMPARE(int(glyph.ScreenX), 0);
    QCOMPARE(int(glyph.ScreenY), screenY);
    // The grid must match the glyph's size exactly. InkCells looks only inside Width x Height, so
    // it would not notice surplus columns or rows.
    QCOMPARE(glyph.Pixels.Columns(), width);
    QCOMPARE(glyph.Pixels.Rows(), height);
    QList<QPoint> expected = cells;
    // QCOMPARE on lists is sensitive to order, so the expected cells are put into the order
    // InkCells yields.
    std::sort(expected.begin(), expected.end(), Before);
    QCOMPARE(InkCells(glyph), expected);
}

void GlyphCaptureTest::anythingButPureWhiteIsInk() {
    // A smoothed grey edge is ink; the canvas is only read.
    QImage canvas = orvex::NewImportCanvas();
    canvas.fill(Qt::white);
    // One step below white in each channel, the faintest grey there is. At (2, 3) it sets the
    // extent to 2 x 3 and becomes cell (1, 2).
    canvas.setPixel(2, 3, 0xFFFEFEFEu);
    // QImage shares its pixels until one copy is written to, so this copy would keep the old ones
    // if the capture changed the canvas.
    const QImage before = canvas;
    const Glyph glyph = CaptureCanvasGlyph(canvas, Placement::Standard);

    QCOMPARE(int(glyph.Width), 2);
    QCOMPARE(int(glyph.Height), 3);
    QCOMPARE(int(glyph.ScreenX), 0);
    QCOMPARE(InkCells(glyph), (QList<QPoint>{{1, 2}}));
    QCOMPARE(glyph.Pixels.Rows(), 3);
    QCOMPARE(canvas, before);
}

QTEST_MAIN(GlyphCaptureTest)
#include "GlyphCapture_test.moc"
