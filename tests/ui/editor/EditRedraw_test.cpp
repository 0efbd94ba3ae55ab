// What the glyph editor redraws: a changed cell's own square, whole strokes at any speed,
// and the scroll area following a drag.
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <memory>
#include <optional>

#include "support/EditorFixture.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

using orvex::DrawingSurface;
using orvex::frmEdit;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::OnSurface;
using orvex::testing::ShowsWorkGlyph;

namespace {

constexpr int kEntry = 65;
constexpr QRgb kBackground = 0xFFFFFF;

Glyph ScatteredGlyph(int width, int height, int gridColumns, int gridRows) {
    Glyph glyph;
    glyph.Width = std::int16_t(width);
    glyph.Height = std::int16_t(height);
    glyph.Pixels = PixelGrid(gridColumns, gridRows);
    for (int x = 0; x < gridColumns; ++x)
        for (int y = 0; y < gridRows; ++y)
            if ((x * 7 + y * 3) % 5 < 2) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

QImage FullRepaint(const Glyph& glyph, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    orvex::PaintEditGrid(image, glyph, kBackground);
    return image;
}

// Where an image painted only in `area`, over red, differs from the full paint inside the
// area or from the red outside it; empty when nowhere.
QString AreaMismatch(const QImage& image, const QImage& full, const QRect& area) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = area.contains(x, y) ? full.pixel(x, y) : qRgb(255, 0, 0);
            if (image.pixel(x, y) != expected)
                return QStringLiteral("area (%1, %2) %3 x %4, pixel (%5, %6)")
                    .arg(area.left())
                    .arg(area.top())
                    .arg(area.width())
                    .arg(area.height())
                    .arg(x)
                    .arg(y);
        }
    return {};
}

QPoint CellCentre(int x, int y) {
    return OnSurface(x * 8 + 4, y * 8 + 4);
}

// Collects the rectangles the surface is asked to repaint.
class PaintWatch : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

Glyph FilledGlyph(int size, bool ink) {
    Glyph glyph;
    glyph.Width = glyph.Height = std::int16_t(size);
    glyph.Pixels = PixelGrid(size, size);
    if (ink)
        for (int y = 0; y < size; ++y) glyph.Pixels.FillInk(0, y, size);
    return glyph;
}

// A stroke's path from cell to cell, as the pointer passes them.
using CellPath = QList<QPoint>;

// Where the straight segment from `from` to `to` crosses the line of cells `major` along its
// longer direction, in the other direction; nothing when it does not reach that line.
std::optional<double> Crossing(QPoint from, QPoint to, bool alongX, int major) {
    const int a0 = alongX ? from.x() : from.y(), a1 = alongX ? to.x() : to.y();
    const int b0 = alongX ? from.y() : from.x(), b1 = alongX ? to.y() : to.x();
    if (major < std::min(a0, a1) || major > std::max(a0, a1)) return std::nullopt;
    if (a0 == a1) return b0;
    return b0 + double(major - a0) * (b1 - b0) / (a1 - a0);
}

// Checks that the changed cells are exactly a thin line along the path: each step along each
// segment's longer direction that lies in the grid holds a changed cell next to the straight
// line, and no changed cell lies farther from the path than that.
QString LineMismatch(const CellPath& path, const QList<QPoint>& changed, int size) {
    const auto inGrid = [size](double x, double y) {
        return x > -0.5 && y > -0.5 && x < size - 0.5 && y < size - 0.5;
    };
    const auto nearSegment = [](QPoint cell, QPoint from, QPoint to) {
        const bool alongX = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        const std::optional<double> exact =
            Crossing(from, to, alongX, alongX ? cell.x() : cell.y());
        return exact && std::abs((alongX ? cell.y() : cell.x()) - *exact) <= 1.0;
    };
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const QPoint from = path[i], to = path[i + 1];
        const bool alongX = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        const int a0 = alongX ? from.x() : from.y(), a1 = alongX ? to.x() : to.y();
        for (int major = std::min(a0, a1); major <= std::max(a0, a1); ++major) {
            const double minor = *Crossing(from, to, alongX, major);
            if (!inGrid(alongX ? major : minor, alongX ? minor : major)) continue;
            const bool found = std::any_of(changed.begin(), changed.end(), [&](QPoint cell) {
                return (alongX ? cell.x() : cell.y()) == major &&
                       std::abs((alongX ? cell.y() : cell.x()) - minor) <= 1.0;
            });
            if (!found)
                return QStringLiteral("segment %1: nothing changed at %2 %3")
                    .arg(i)
                    .arg(alongX ? "column" : "row")
                    .arg(major);
        }
    }
    for (QPoint cell : changed) {
        bool near = false;
        for (qsizetype i = 0; i + 1 < path.size() && !near; ++i)
            near = nearSegment(cell, path[i], path[i + 1]);
        if (!near)
            return QStringLiteral("cell (%1, %2) is off the path").arg(cell.x()).arg(cell.y());
    }
    return QString();
}

// What the canvas must show at (x, y) for a glyph in a look, worked out pixel by pixel: the
// selection's outline over everything, then the horizontal lines (in a guide's colour where
// one lies), the vertical lines, and inside a cell its ink, the reference, the selection's
// tint or the background.
QRgb LookPixel(const Glyph& glyph, const orvex::EditGridLook& look, int x, int y) {
    const int z = look.zoom;
    const QRect cells(0, 0, std::max<int>(glyph.Width, 0), std::max<int>(glyph.Height, 0));
    const QRect selected = look.selection & cells;
    if (!selected.isEmpty()) {
        const int left = selected.left() * z, right = (selected.right() + 1) * z;
        const int top = selected.top() * z, bottom = (selected.bottom() + 1) * z;
        const bool onSide = (x == left || x == right) && y >= top && y <= bottom;
        const bool onEdge = (y == top || y == bottom) && x >= left && x <= right;
        if (onSide || onEdge) return orvex::kEditSelectionColor;
    }
    if (y % z == 0 && glyph.Height >= 0 && y / z <= glyph.Height) {
        QRgb color = orvex::kEditGridLineColor;
        for (const orvex::EditGuide& guide : look.guides)
            if (guide.gridLine == y / z) color = guide.color;
        return color;
    }
    if (x % z == 0 && glyph.Width >= 0 && x / z <= glyph.Width) return orvex::kEditGridLineColor;
    const QPoint cell(x / z, y / z);
    if (!cells.contains(cell)) return look.background;
    if (glyph.Pixels.IsInk(cell.x(), cell.y())) return orvex::kEditInkColor;
    const QPoint inReference = cell - look.referenceOffset;
    if (look.reference && inReference.x() >= 0 && inReference.y() >= 0 &&
        inReference.x() < look.reference->Width && inReference.y() < look.reference->Height &&
        look.reference->Pixels.IsInk(inReference.x(), inReference.y()))
        return orvex::kEditReferenceColor;
    if (selected.contains(cell)) return orvex::kEditSelectedCellColor;
    return look.background;
}

}  // namespace

class EditRedrawTest : public QObject {
    Q_OBJECT

    GlyphTable table_;
    std::unique_ptr<frmEdit> editor_;

    frmEdit& Open(const Glyph& glyph) {
        return orvex::testing::ShowEditor(table_, editor_, glyph, kEntry);
    }

private Q_SLOTS:
    void cleanup() { editor_.reset(); }

    void anyAreaPaintsAsTheFullRepaint_data() {
        QTest::addColumn<Glyph>("glyph");
        QTest::addColumn<QSize>("canvas");

        QTest::newRow("7 x 9") << ScatteredGlyph(7, 9, 7, 9) << QSize(57, 73);
        QTest::newRow("canvas wider than the glyph") << ScatteredGlyph(5, 4, 5, 4) << QSize(90, 40);
        QTest::newRow("canvas cutting cells") << ScatteredGlyph(40, 30, 40, 30) << QSize(61, 45);
        QTest::newRow("grid larger than the size") << ScatteredGlyph(3, 2, 9, 9) << QSize(41, 41);
        QTest::newRow("negative width") << ScatteredGlyph(-3, 5, 5, 5) << QSize(20, 41);
        QTest::newRow("no rows") << ScatteredGlyph(6, 0, 6, 1) << QSize(49, 1);
    }
    void anyAreaPaintsAsTheFullRepaint() {
        QFETCH(Glyph, glyph);
        QFETCH(QSize, canvas);
        const QImage full = FullRepaint(glyph, canvas);
        QRandomGenerator random(7);
        for (int i = 0; i < 200; ++i) {
            const int left = random.bounded(-10, canvas.width() + 5);
            const int top = random.bounded(-10, canvas.height() + 5);
            const QRect area(left, top, random.bounded(1, 30), random.bounded(1, 30));
            // A canvas of something else, of which only the area is painted.
            QImage image(canvas, QImage::Format_RGB32);
            image.fill(qRgb(255, 0, 0));
            orvex::PaintEditGridArea(image, glyph, kBackground, area);
            const QString mismatch = AreaMismatch(image, full, area);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
    }

    // Every zoom and every layer a look adds: the full paint shows the model's pixels, and any
    // area painted alone shows the full paint's.
    void everyLookPaintsAsItsModel() {
        const Glyph reference = ScatteredGlyph(6, 7, 6, 7);
        struct Case {
            const char* name;
            Glyph glyph;
            orvex::EditGridLook look;
            QSize canvas;
        };
        const auto look = [&](int zoom, std::vector<orvex::EditGuide> guides, bool withReference,
                              QPoint offset, QRect selection) {
            orvex::EditGridLook made;
            made.zoom = zoom;
            made.background = kBackground;
            made.guides = std::move(guides);
            made.reference = withReference ? &reference : nullptr;
            made.referenceOffset = offset;
            made.selection = selection;
            return made;
        };
        const QRgb green = orvex::kEditLineGuideColor, red = orvex::kEditBaselineGuideColor;
        const Case cases[] = {
            {"zoom 2", ScatteredGlyph(7, 9, 7, 9), look(2, {}, false, {}, {}), QSize(15, 19)},
            {"zoom 32 with guides in and out of the grid", ScatteredGlyph(5, 4, 5, 4),
             look(32, {{0, green}, {3, red}, {-1, green}, {9, green}}, false, {}, {}),
             QSize(161, 129)},
            {"zoom 5 with every layer, canvas wider than the glyph", ScatteredGlyph(9, 8, 9, 8),
             look(5, {{2, green}, {2, red}}, true, QPoint(1, -2), QRect(1, 1, 4, 3)),
             QSize(70, 41)},
            {"selection of the whole glyph over a guide", ScatteredGlyph(4, 3, 4, 3),
             look(3, {{0, red}, {3, green}}, false, {}, QRect(0, 0, 4, 3)), QSize(13, 10)},
            {"selection reaching past the glyph", ScatteredGlyph(6, 5, 6, 5),
             look(4, {}, true, QPoint(-3, 2), QRect(3, 2, 9, 9)), QSize(25, 21)},
            {"negative width", ScatteredGlyph(-3, 5, 5, 5),
             look(6, {{1, red}}, true, {}, QRect(0, 0, 2, 2)), QSize(20, 31)},
        };
        QRandomGenerator random(11);
        for (const Case& c : cases) {
            QImage full(c.canvas, QImage::Format_RGB32);
            full.fill(qRgb(255, 0, 0));
            orvex::PaintEditGrid(full, c.glyph, c.look);
            for (int y = 0; y < c.canvas.height(); ++y)
                for (int x = 0; x < c.canvas.width(); ++x)
                    QVERIFY2((full.pixel(x, y) & 0xFFFFFF) == LookPixel(c.glyph, c.look, x, y),
                             qPrintable(QStringLiteral("%1: pixel (%2, %3)")
                                            .arg(QLatin1String(c.name))
                                            .arg(x)
                                            .arg(y)));
            for (int i = 0; i < 50; ++i) {
                const QRect area(random.bounded(-5, c.canvas.width()),
                                 random.bounded(-5, c.canvas.height()), random.bounded(1, 40),
                                 random.bounded(1, 40));
                QImage image = full;
                image.fill(qRgb(255, 0, 0));
                orvex::PaintEditGridArea(image, c.glyph, c.look, area);
                const QString mismatch = AreaMismatch(image, full, area);
                QVERIFY2(mismatch.isEmpty(),
                         qPrintable(QLatin1String(c.name) + QLatin1String(": ") + mismatch));
            }
        }
    }

    void aChangedCellRepaintsItsSquareOnly() {
        frmEdit& editor = Open(ScatteredGlyph(255, 255, 255, 255));
        DrawingSurface& surface = *editor.picEdit;
        QTest::qWait(50);  // the first paint of the opening goes by
        PaintWatch watch;
        surface.installEventFilter(&watch);
        const bool wasInk = editor.WorkGlyph.Pixels.IsInk(3, 2);

        QTest::mouseClick(&surface, wasInk ? Qt::RightButton : Qt::LeftButton, {},
                          CellCentre(3, 2));
        QTRY_VERIFY(!watch.painted.isEmpty());

        QCOMPARE(editor.WorkGlyph.Pixels.IsInk(3, 2), !wasInk);
        QVERIFY(ShowsWorkGlyph(editor));
        // The cell's square, (24, 16) to (31, 23) of the canvas, inside the border.
        QCOMPARE(watch.painted.boundingRect(), QRect(25, 17, 8, 8));
        surface.removeEventFilter(&watch);
    }

    // A click or drag that leaves every cell as it was repaints nothing, not even the cells
    // under the pointer.
    void aStrokeThatChangesNothingRepaintsNothing_data() {
        QTest::addColumn<bool>("ink");
        QTest::addColumn<CellPath>("path");
        QTest::newRow("a second right click") << false << CellPath{{2, 1}};
        QTest::newRow("a second left click") << true << CellPath{{2, 1}};
        QTest::newRow("inking a drag over ink") << true << CellPath{{2, 1}, {5, 3}, {9, 3}};
    }
    void aStrokeThatChangesNothingRepaintsNothing() {
        QFETCH(bool, ink);
        QFETCH(CellPath, path);
        frmEdit& editor = Open(FilledGlyph(20, ink));
        DrawingSurface& surface = *editor.picEdit;
        const Qt::MouseButton button = ink ? Qt::LeftButton : Qt::RightButton;
        QTest::mouseClick(&surface, button, {}, CellCentre(path[0].x(), path[0].y()));
        QTest::qWait(50);  // the paints of the opening and of that first click go by

        // Marks inside every cell on the path that any redraw of the cell would paint over.
        QImage& canvas = surface.Canvas();
        for (QPoint cell : path) canvas.setPixel(cell * 8 + QPoint(3, 3), qRgb(255, 0, 0));
        PaintWatch watch;
        surface.installEventFilter(&watch);
        QTest::mousePress(&surface, button, {}, CellCentre(path[0].x(), path[0].y()));
        for (QPoint cell : path) QTest::mouseMove(&surface, CellCentre(cell.x(), cell.y()));
        QTest::mouseRelease(&surface, button, {}, CellCentre(path.back().x(), path.back().y()));
        QTest::qWait(50);
        surface.removeEventFilter(&watch);

        QVERIFY2(
            watch.painted.isEmpty(),
            qPrintable(QStringLiteral("repainted %1 rectangles").arg(watch.painted.rectCount())));
        for (QPoint cell : path) QCOMPARE(canvas.pixel(cell * 8 + QPoint(3, 3)), qRgb(255, 0, 0));
        QVERIFY(editor.WorkGlyph == FilledGlyph(20, ink));
    }

    // Strokes as the pointer makes them, with the mouse events far apart: every cell between
    // two positions changes, in the grid, and no other.
    void aStrokeJoinsItsPositions_data() {
        QTest::addColumn<bool>("erase");
        QTest::addColumn<CellPath>("path");
        QTest::newRow("diagonal") << false << CellPath{{1, 1}, {10, 5}};
        QTest::newRow("steep diagonal, upwards") << false << CellPath{{3, 18}, {7, 2}};
        // Out past the right edge and back in lower down: the two legs inside the grid.
        QTest::newRow("leaving and re-entering the grid")
            << false << CellPath{{12, 2}, {29, 6}, {11, 14}};
        QTest::newRow("erasing across a jump") << true << CellPath{{2, 3}, {15, 9}};
        QTest::newRow("erasing out and back in") << true << CellPath{{4, 17}, {9, 25}, {18, 12}};
    }
    void aStrokeJoinsItsPositions() {
        QFETCH(bool, erase);
        QFETCH(CellPath, path);
        constexpr int kSize = 20;
        frmEdit& editor = Open(FilledGlyph(kSize, erase));
        DrawingSurface& surface = *editor.picEdit;
        const Qt::MouseButton button = erase ? Qt::RightButton : Qt::LeftButton;

        QTest::mousePress(&surface, button, {}, CellCentre(path[0].x(), path[0].y()));
        for (QPoint cell : path.mid(1)) QTest::mouseMove(&surface, CellCentre(cell.x(), cell.y()));
        QTest::mouseRelease(&surface, button, {}, CellCentre(path.back().x(), path.back().y()));

        QList<QPoint> changed;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (editor.WorkGlyph.Pixels.IsInk(x, y) != erase) changed << QPoint(x, y);
        const QString mismatch = LineMismatch(path, changed, kSize);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(ShowsWorkGlyph(editor));
        QCOMPARE(editor.undoStack->count(), 1);  // the stroke is one step
    }

    void onlyAnUpdateOfTheSizeRepaintsInFull() {
        frmEdit& editor = Open(ScatteredGlyph(7, 9, 7, 9));
        QImage& canvas = editor.picEdit->Canvas();
        canvas.setPixel(4, 4, qRgb(255, 0, 0));  // a mark that any full repaint paints over

        editor.txtX->setText(QStringLiteral("5"));
        editor.cmdUpdate->click();
        QCOMPARE(editor.WorkGlyph.ScreenX, 5);
        QCOMPARE(canvas.pixel(4, 4), qRgb(255, 0, 0));

        editor.txtWidth->setText(QStringLiteral("6"));
        editor.cmdUpdate->click();
        QVERIFY(ShowsWorkGlyph(editor));
    }

    void aQuickStrokeInksEveryCellOfItsLine_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("corner to corner") << QPoint(0, 0) << QPoint(254, 254);
        QTest::newRow("shallow, right to left") << QPoint(250, 60) << QPoint(3, 10);
        QTest::newRow("steep") << QPoint(100, 0) << QPoint(140, 254);
        QTest::newRow("along a row") << QPoint(1, 200) << QPoint(253, 200);
    }
    void aQuickStrokeInksEveryCellOfItsLine() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Glyph blank;
        blank.Width = blank.Height = 255;
        blank.Pixels = PixelGrid(255, 255);
        frmEdit& editor = Open(blank);

        // Only the two ends arrive, as when the pointer outruns the event queue.
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(from * 8 + QPoint(4, 4)));
        editor.picEdit_MouseMove(Qt::LeftButton, QPointF(to * 8 + QPoint(4, 4)));
        editor.picEdit_MouseUp(Qt::LeftButton, QPointF(to * 8 + QPoint(4, 4)));

        // Along the longer direction, each step holds one ink cell, the one nearest the
        // straight line; no other cell is inked.
        const bool alongX = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        int inked = 0;
        for (int x = 0; x < 255; ++x)
            for (int y = 0; y < 255; ++y) inked += editor.WorkGlyph.Pixels.IsInk(x, y);
        QCOMPARE(inked, steps + 1);
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double exactX = from.x() + t * (to.x() - from.x());
            const double exactY = from.y() + t * (to.y() - from.y());
            bool found = false;
            for (int j = 0; j < 255 && !found; ++j) {
                const int x = alongX ? int(std::lround(exactX)) : j;
                const int y = alongX ? j : int(std::lround(exactY));
                if (!editor.WorkGlyph.Pixels.IsInk(x, y)) continue;
                found = true;
                QVERIFY2(std::abs((alongX ? y - exactY : x - exactX)) <= 0.5 + 1e-9,
                         qPrintable(QStringLiteral("cell (%1, %2)").arg(x).arg(y)));
            }
            QVERIFY2(found, qPrintable(QStringLiteral("no ink at step %1").arg(i)));
        }
        QVERIFY(ShowsWorkGlyph(editor));
        QCOMPARE(editor.undoStack->count(), 1);  // the stroke is one step
    }

    void aStrokeLeavingTheGridStopsAtItsEdge() {
        Glyph blank;
        blank.Width = blank.Height = 20;
        blank.Pixels = PixelGrid(20, 20);
        frmEdit& editor = Open(blank);
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(84, 84));     // cell (10, 10)
        editor.picEdit_MouseMove(Qt::LeftButton, QPointF(1e12, 84));   // far to the right
        editor.picEdit_MouseMove(Qt::LeftButton, QPointF(84, -1e12));  // and far above
        for (int x = 0; x < 20; ++x) QCOMPARE(editor.WorkGlyph.Pixels.IsInk(x, 10), x >= 10);
        QVERIFY(ShowsWorkGlyph(editor));
    }

    void aDragPastTheVisiblePartScrollsAfterThePointer() {
        frmEdit& editor = Open(ScatteredGlyph(255, 255, 255, 255));
        QScrollArea& area = *editor.picEditArea;
        QCOMPARE(area.horizontalScrollBar()->value(), 0);
        QCOMPARE(area.verticalScrollBar()->value(), 0);

        QTest::mousePress(editor.picEdit, Qt::LeftButton, {}, CellCentre(2, 2));
        const QPoint beyond = CellCentre(120, 90);  // right of and below the visible part
        QVERIFY(!area.viewport()->rect().contains(editor.picEdit->mapTo(area.viewport(), beyond)));
        QTest::mouseMove(editor.picEdit, beyond);

        QVERIFY(area.horizontalScrollBar()->value() > 0);
        QVERIFY(area.verticalScrollBar()->value() > 0);
        QVERIFY(area.viewport()->rect().contains(editor.picEdit->mapTo(area.viewport(), beyond)));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(120, 90));
        QTest::mouseRelease(editor.picEdit, Qt::LeftButton, {}, beyond);

        // A button-less move over the grid scrolls nothing.
        const int scrolled = area.horizontalScrollBar()->value();
        editor.picEdit_MouseMove(Qt::NoButton, QPointF(8 * 250, 8 * 250));
        QCOMPARE(area.horizontalScrollBar()->value(), scrolled);
    }
};

QTEST_MAIN(EditRedrawTest)
#include "EditRedraw_test.moc"
