// The glyph editor dialog, driven offscreen: its canvas is read back pixel by pixel.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "support/EditorFixture.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"

using orvex::DrawingSurface;
using orvex::frmEdit;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::OnSurface;

// QTest::addColumn and QFETCH carry each value in a QVariant, which can only hold a type the
// metatype system knows. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Qt::MouseButtons)

namespace {

// The table entry the editor is opened on. The expected messages spell it out as "Glyph 65", and
// some tests also fill entry kEntry + 1, so a new value means new texts below.
constexpr int kEntry = 65;
// Colours are written without an alpha byte, because they are compared directly with what PixelAt
// returns. A value made with qRgb has 0xFF on top and would not match.
constexpr QRgb kGrey = 0x909090;
constexpr QRgb kBlack = 0x000000;

// A glyph whose ink pattern tells every cell apart from its neighbours.
Glyph PatternGlyph(int width, int height) {
    // X and Y get different values, one of them negative, so boxes that were swapped or lost a
    // sign would show up. ScreenY -2 also lies outside the 0 to 255 the font file holds, so a test
    // that counts warnings has to change it.
    Glyph glyph;
    glyph.Width = std::int16_t(width);
    glyph.Height = std::int16_t(height);
    glyph.ScreenX = 3;
    glyph.ScreenY = -2;
    // The grid is given its size before the loop sets any cell. Its size and the Width and Height
    // fields are separate values, and several tests make them disagree on purpose.
    glyph.Pixels = PixelGrid(width, height);
    // Only the remainders 0, 1 and 2 become ink. Cell (0, 0) gives 0 and is ink, (1, 0) gives 3
    // and is clear, (1, 1) gives 8 % 7 = 1 and is ink. Tests that need a stroke to change
    // something pick their cells by this rule.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if ((x * 3 + y * 5) % 7 < 3) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

// What the editor's canvas must show at (x, y) for glyph: grey lines along the multiples of
// 8 up to Width and Height, black squares in ink cells, the background elsewhere.
QRgb ExpectedPixel(const Glyph& glyph, int x, int y, QRgb background) {
    // The comparison is <=, not <, because n cells need n + 1 lines: Width 7 has lines at 0, 8 and
    // so on up to 56. A vertical line does not depend on y, so it runs the full height of the
    // canvas, even past the last horizontal line.
    const bool verticalLine = x % 8 == 0 && glyph.Width >= 0 && x / 8 <= glyph.Width;
    const bool horizontalLine = y % 8 == 0 && glyph.Height >= 0 && y / 8 <= glyph.Height;
    // Lines are decided before ink, so a black square never covers one. In cell (2, 1), pixel (16,
    // 9) stays grey and (17, 9) is the first that can be black.
    if (verticalLine || horizontalLine) return kGrey;
    const int cellX = x / 8, cellY = y / 8;
    // Ink shows only inside both Width and Height, since the grid can be larger than they say, as
    // after an update to width 0. It can also be smaller, so this relies on IsInk answering false
    // for a cell outside the grid.
    if (cellX < glyph.Width && cellY < glyph.Height && glyph.Pixels.IsInk(cellX, cellY))
        return kBlack;
    return background;
}

// The first pixel where the canvas differs from what it must show, or an empty text.
QString FirstWrongPixel(const frmEdit& editor) {
    // The expectation comes from WorkGlyph as it is now, so this proves that the canvas and the
    // glyph agree, not that the glyph is right. Tests compare WorkGlyph separately for that.
    const DrawingSurface& surface = *editor.picEdit;
    // The mask drops the alpha byte, to match the form PixelAt uses.
    const QRgb background = surface.BackColor().rgb() & 0xFFFFFF;
    for (int y = 0; y < surface.InnerHeight(); ++y)
        for (int x = 0; x < surface.InnerWidth(); ++x) {
            const QRgb expected = ExpectedPixel(editor.WorkGlyph, x, y, background);
            if (surface.PixelAt(x, y) != expected)
                return QStringLiteral("(%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(surface.PixelAt(x, y), 6, 16, QLatin1Char('0'))
                    .arg(expected, 6, 16, QLatin1Char('0'));
        }
    return {};
}

// Lists the x positions of the grey pixels in row y. Pass a row that is not a multiple of 8: on a
// horizontal line every pixel is grey and the list says nothing about the vertical ones.
QList<int> GreyAlongRow(const DrawingSurface& surface, int y) {
    QList<int> found;
    for (int x = 0; x < surface.InnerWidth(); ++x)
        if (surface.PixelAt(x, y) == kGrey) found << x;
    return found;
}

// The same for column x, which likewise must lie between two vertical lines.
QList<int> GreyAlongColumn(const DrawingSurface& surface, int x) {
    QList<int> found;
    for (int y = 0; y < surface.InnerHeight(); ++y)
        if (surface.PixelAt(x, y) == kGrey) found << y;
    return found;
}

// A pixel of the canvas that no repaint would leave red: it shows whether one happened.
void MarkCanvas(DrawingSurface& surface) {
    // Pixel (4, 4) is in the middle of cell (0, 0), away from the lines. The mark is written
    // straight to the canvas, so FirstWrongPixel would report it for as long as it is there.
    surface.Canvas().setPixel(4, 4, qRgb(255, 0, 0));
}
bool CanvasRepainted(const DrawingSurface& surface) {
    // Red without its alpha byte, as PixelAt gives it. The answer means something only after
    // MarkCanvas, and only if the action in between was not aimed at cell (0, 0).
    return surface.PixelAt(4, 4) != 0xFF0000;
}

// Replaces the text of a box by way of key events where it can. The old text is deleted first
// rather than overtyped, because an empty text sends no keys and would otherwise leave the old
// number standing.
void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Tabs and line feeds cannot be typed into a box, only pasted.
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')))
        box->setText(text);
    else
        QTest::keyClicks(box, text);
}

}  // namespace

// QtTest runs every test function and data row on one object of this class. The table therefore
// keeps its contents from one row to the next, and a test must set the entries it compares, while
// the editor is dropped after each row.
class frmEditTest : public QObject {
    Q_OBJECT

    GlyphTable table_;
    // Owns the editor on show. The references the tests hold point into it and end with it.
    std::unique_ptr<frmEdit> editor_;

    // Shows the editor on glyph at entry kEntry. Tests that queue replies or read messages call
    // ShowEditor themselves, to pass in a FakePlatform they can reach.
    frmEdit& Open(const Glyph& glyph) {
        return orvex::testing::ShowEditor(table_, editor_, glyph, kEntry);
    }

private Q_SLOTS:
    // QtTest calls this by its name after every test function and data row, also after a failed
    // one, so no window stays open for the next.
    void cleanup() { editor_.reset(); }

    void opensOnTheGlyphOnShow() {
        const Glyph glyph = PatternGlyph(7, 9);
        frmEdit& editor = Open(glyph);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Orvex Font Editor"));
        QCOMPARE(editor.size(), QSize(522, 409));
        QCOMPARE(editor.picEdit->mapTo(&editor, QPoint(0, 0)), QPoint(32, 16));
        // A surface measures 8 pixels a cell plus 3: 7 * 8 + 3 = 59 and 9 * 8 + 3 = 75. All sizes
        // expected in later tests follow this sum.
        QCOMPARE(editor.picEdit->size(), QSize(59, 75));
        QCOMPARE(editor.WorkGlyph, glyph);
        QCOMPARE(editor.txtHeight->text(), QStringLiteral("9"));
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("7"));
        QCOMPARE(editor.txtX->text(), QStringLiteral("3"));
        QCOMPARE(editor.txtY->text(), QStringLiteral("-2"));
        QVERIFY(editor.cmdOK->isDefault());
        QCOMPARE(editor.Label1->text(),
                 QStringLiteral(" Height         Width             X                Y"));
        QCOMPARE(editor.cmdUpdate->text(), QStringLiteral("&Update"));
        QCOMPARE(editor.cmdOK->text(), QStringLiteral("&OK"));
        QCOMPARE(editor.cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(editor.txtY->geometry(), QRect(400, 376, 41, 19));
        QCOMPARE(editor.cmdUpdate->geometry(), QRect(456, 376, 49, 17));

        // A pixel row and column between the lines cross 8 vertical and 10 horizontal lines.
        QCOMPARE(GreyAlongRow(*editor.picEdit, 3), (QList<int>{0, 8, 16, 24, 32, 40, 48, 56}));
        // Height 9 gives ten lines, the last at 9 * 8 = 72.
        QCOMPARE(GreyAlongColumn(*editor.picEdit, 3),
                 (QList<int>{0, 8, 16, 24, 32, 40, 48, 56, 64, 72}));
        QCOMPARE(FirstWrongPixel(editor), QString());
    }

    void mouseSetsTheCellUnderIt_data() {
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("cell");  // (-1, -1): no cell changes

        const Qt::MouseButtons left = Qt::LeftButton, right = Qt::RightButton;
        // 17 / 8 = 2 and 9 / 8 = 1, so the position falls in the first pixel inside cell (2, 1).
        QTest::newRow("left inks (2, 1)") << left << QPointF(17, 9) << QPoint(2, 1);
        QTest::newRow("right erases (2, 1)") << right << QPointF(17, 9) << QPoint(2, 1);
        // The division by 8 drops the fraction towards zero, so -1 to -7 all land in cell 0 and -8
        // is the first to give -1. A floor division would put -5 outside and fail this row.
        QTest::newRow("-5 falls into column 0") << left << QPointF(-5, 20) << QPoint(0, 2);
        QTest::newRow("-7 falls into row 0") << left << QPointF(20, -7) << QPoint(2, 0);
        QTest::newRow("-8 is outside") << left << QPointF(-8, 20) << QPoint(-1, -1);
        // Positions are rounded to whole pixels before the division, and a half goes to the even
        // neighbour: -7.5 becomes -8, 7.5 and 8.5 both become 8, and 6.5 becomes 6. Rounding
        // halves up would turn 8.5 into 9, which is still column 1, but 6.5 into 7.
        QTest::newRow("-7.5 rounds to -8") << left << QPointF(-7.5, 20) << QPoint(-1, -1);
        QTest::newRow("7.5 rounds to 8") << left << QPointF(7.5, 4) << QPoint(1, 0);
        QTest::newRow("8.5 rounds to 8") << left << QPointF(8.5, 4) << QPoint(1, 0);
        QTest::newRow("6.5 rounds to 6") << left << QPointF(6.5, 4) << QPoint(0, 0);
        // 57 / 8 = 7, and the last column of a glyph 7 wide is 6.
        QTest::newRow("past the last column") << left << QPointF(57, 4) << QPoint(-1, -1);
        // Neither number fits an int, so the position has to be ruled out without a plain
        // conversion, which would be undefined in C++.
        QTest::newRow("far away") << left << QPointF(1e12, -1e12) << QPoint(-1, -1);
        // Left and right each act only when held alone. A mere test for the left bit would paint
        // here.
        QTest::newRow("both buttons") << (left | right) << QPointF(17, 9) << QPoint(-1, -1);
        QTest::newRow("middle button")
            << Qt::MouseButtons(Qt::MiddleButton) << QPointF(17, 9) << QPoint(-1, -1);
        QTest::newRow("no button") << Qt::MouseButtons() << QPointF(17, 9) << QPoint(-1, -1);
    }
    void mouseSetsTheCellUnderIt() {
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(QPointF, position);
        QFETCH(QPoint, cell);
        // Every cell starts opposite to what a left-button press paints, except for the
        // right button, which needs ink to erase.
        Glyph glyph = PatternGlyph(7, 9);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 9; ++y)
                glyph.Pixels.Set(x, y, buttons == Qt::RightButton ? PixelGrid::kInk : 0);
        frmEdit& editor = Open(glyph);

        // The handler is called directly and without a press before it, so a move with a button
        // held has to paint by itself.
        editor.picEdit_MouseMove(buttons, position);

        Glyph expected = glyph;
        // The exact stored values are pinned, -1 for ink and 0 for clear, not just what IsInk
        // says. Rows whose cell is (-1, -1) skip this and expect the glyph untouched.
        if (cell.x() >= 0)
            expected.Pixels.Set(cell.x(), cell.y(), buttons == Qt::LeftButton ? -1 : 0);
        // Whole glyphs are compared, so a change to a neighbouring cell or to a metric fails as
        // well.
        QCOMPARE(editor.WorkGlyph, expected);
        QCOMPARE(FirstWrongPixel(editor), QString());
        QCOMPARE(table_[kEntry], glyph);  // nothing reaches the table before OK
    }

    void pressAndDragPaintAndErase() {
        frmEdit& editor = Open(PatternGlyph(7, 9));
        // Row 1 is cleared because the pattern has ink in it: cell (3, 1) gives (9 + 5) % 7 = 0.
        // Left as it was, that cell would pass the check for a gapless drag without being painted.
        for (int x = 0; x < 7; ++x) editor.WorkGlyph.Pixels.Set(x, 1, 0);
        // The cells were changed behind the editor's back, so the canvas has to be redrawn by hand
        // before it can match WorkGlyph.
        editor.picEdit_Paint();
        DrawingSurface& surface = *editor.picEdit;

        QTest::mousePress(&surface, Qt::LeftButton, {}, OnSurface(17, 9));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(2, 1));
        // The square fills the cell's inside from (17, 9) to (23, 15) and no more.
        QCOMPARE(surface.PixelAt(17, 9), kBlack);
        QCOMPARE(surface.PixelAt(23, 15), kBlack);
        QCOMPARE(surface.PixelAt(16, 9), kGrey);
        QCOMPARE(surface.PixelAt(24, 15), kGrey);
        QCOMPARE(surface.PixelAt(17, 8), kGrey);
        QCOMPARE(surface.PixelAt(23, 16), kGrey);

        // The drag goes from cell (2, 1) to (4, 1), then to (5, 1). No event falls in column 3,
        // which makes the check on (3, 1) below a test of the joining.
        QTest::mouseMove(&surface, OnSurface(33, 12));
        QTest::mouseMove(&surface, OnSurface(41, 12));
        // The release ends the left stroke, so the right click that follows begins one of its own.
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, OnSurface(41, 12));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(4, 1));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(5, 1));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(3, 1));  // joined: a quick drag leaves no gap
        QCOMPARE(FirstWrongPixel(editor), QString());

        QTest::mouseClick(&surface, Qt::RightButton, {}, OnSurface(17, 9));
        QVERIFY(!editor.WorkGlyph.Pixels.IsInk(2, 1));
        QCOMPARE(FirstWrongPixel(editor), QString());

        // Erasing a transparent cell again changes nothing and repaints nothing.
        MarkCanvas(surface);
        // The cell was erased just above, so the red mark has to survive this click.
        QTest::mouseClick(&surface, Qt::RightButton, {}, OnSurface(17, 9));
        QVERIFY(!CanvasRepainted(surface));
        // A change redraws its own cell and leaves the rest of the canvas alone.
        QTest::mouseClick(&surface, Qt::LeftButton, {}, OnSurface(17, 9));
        // The same mark is still in place. Since it sits in cell (0, 0), it survives the painting
        // of (2, 1) only if the rest was left alone.
        QVERIFY(!CanvasRepainted(surface));
        // Checked as a single pixel, because the red mark would make FirstWrongPixel fail from
        // here on.
        QCOMPARE(surface.PixelAt(17, 9), kBlack);
    }

    void updateReadsNumbersLeniently_data() {
        QTest::addColumn<QString>("typed");
        // 3 in this column means that the number was refused and the old value kept. Text with no
        // number in it is not refused: it counts as 0.
        QTest::addColumn<int>("taken");  // ScreenX starts at 3

        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("negative") << "-12" << -12;
        QTest::newRow("plus sign") << "+7" << 7;
        // Blanks are skipped wherever they stand, so they join digits instead of ending the
        // number: " 1 2 " is 12.
        QTest::newRow("blanks anywhere") << " 1 2 " << 12;
        QTest::newRow("tab and line feed") << "\t4\n2" << 42;
        QTest::newRow("blank after sign") << "- 5" << -5;
        // Fractions round to the nearest whole number and halves go to the even one, so 2.5 gives
        // 2 while 3.5 gives 4.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        QTest::newRow("-2.5 to even") << "-2.5" << -2;
        QTest::newRow("leading point") << ".6" << 1;
        QTest::newRow("exponent") << "1.5e1" << 15;
        QTest::newRow("signed exponent") << "250E-1" << 25;
        // An exponent letter with no digits after it is ignored, and the 3 before it still counts.
        QTest::newRow("bare exponent letter") << "3e" << 3;
        // Reading stops at the first character that cannot continue the number, and what came
        // before is kept.
        QTest::newRow("digits then letters") << "12abc" << 12;
        QTest::newRow("stops at a second sign") << "12-3" << 12;
        QTest::newRow("comma is not a point") << "1,5" << 1;
        QTest::newRow("letters alone") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("hexadecimal") << "&H1F" << 31;
        QTest::newRow("hexadecimal lower case") << "&hff" << 255;
        QTest::newRow("octal") << "&O17" << 15;
        // 8 is no octal digit, so only 17 is read, which is 1 * 8 + 7 = 15.
        QTest::newRow("octal stops at 8") << "&o178" << 15;
        QTest::newRow("ampersand alone") << "&" << 0;
        // Without H or O after the ampersand nothing is read, not even the digits that follow.
        QTest::newRow("ampersand, no base") << "&17" << 0;
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("smallest") << "-32768" << -32768;
        // The range is checked after rounding. -32768.5 goes to the even -32768, which fits, while
        // 32767.5 goes to 32768, which does not.
        QTest::newRow("-32768.5 rounds in range") << "-32768.5" << -32768;
        QTest::newRow("40 000 leaves it") << "40000" << 3;
        QTest::newRow("32767.5 rounds out of range") << "32767.5" << 3;
        QTest::newRow("-32769 leaves it") << "-32769" << 3;
        // Hexadecimal is not wrapped to 16 bits: &HFFFF counts as 65535 and is refused, where
        // wrapping would have given -1.
        QTest::newRow("&HFFFF is 65535") << "&HFFFF" << 3;
        QTest::newRow("huge exponent") << "1e999" << 3;
        // Too small for a double, this counts as 0 and is taken, unlike 1e999, which is refused
        // for its size.
        QTest::newRow("tiny exponent") << "1e-999" << 0;
        // Four hundred nines are beyond the largest double, about 1.8e308, so reading them must
        // not depend on the value being finite.
        QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << 3;
    }
    void updateReadsNumbersLeniently() {
        QFETCH(QString, typed);
        QFETCH(int, taken);
        frmEdit& editor = Open(PatternGlyph(7, 9));
        TypeInto(editor.txtX, typed);

        editor.cmdUpdate->click();

        QCOMPARE(int(editor.WorkGlyph.ScreenX), taken);
        // Update writes the box anew with the number in force: "12abc" becomes "12", and a refused
        // "40000" goes back to "3".
        QCOMPARE(editor.txtX->text(), QString::number(taken));
        QCOMPARE(editor.WorkGlyph.Width, 7);  // the other boxes are read back unchanged
        QCOMPARE(editor.WorkGlyph.ScreenY, -2);
    }

    void updateResizesTheGrid_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("takenWidth");
        QTest::addColumn<int>("takenHeight");
        QTest::addColumn<QSize>("surface");
        QTest::addColumn<QSize>("grid");

        // The columns surface and grid are separate because they follow different rules: each side
        // of the surface is kept or changed on its own, while the grid is resized as a whole or
        // not at all.
        QTest::newRow("6 x 10 drops a column, adds a row")
            << "6"
            << "10" << 6 << 10 << QSize(51, 83) << QSize(6, 10);
        QTest::newRow("grows both ways") << "10"
                                         << "12" << 10 << 12 << QSize(83, 99) << QSize(10, 12);
        QTest::newRow("shrinks both ways") << "2"
                                           << "3" << 2 << 3 << QSize(19, 27) << QSize(2, 3);
        // With no cells across, the surface shrinks to 0 * 8 + 3 = 3, but the grid keeps all its 7
        // x 9 cells, so the ink is not lost.
        QTest::newRow("width 0 keeps the grid") << "0"
                                                << "9" << 0 << 9 << QSize(3, 75) << QSize(7, 9);
        // Unlike 0, a negative size leaves that side of the surface at its old 75 pixels.
        QTest::newRow("negative height keeps the grid and the surface's height")
            << "7"
            << "-4" << 7 << -4 << QSize(59, 75) << QSize(7, 9);
        // 4096 * 8 + 3 = 32771 is past 32767, the largest 16-bit number. Only the surface's width
        // is held back: its height still goes to 2 * 8 + 3 = 19, and the grid takes all 4096
        // columns.
        QTest::newRow("a width whose surface overflows keeps the surface's width")
            << "4096"
            << "2" << 4096 << 2 << QSize(59, 19) << QSize(4096, 2);
        // 1023 * 8 + 3 = 8187, the greatest width that the surface itself takes.
        QTest::newRow("the widest surface there is")
            << "1023"
            << "1" << 1023 << 1 << QSize(8187, 11) << QSize(1023, 1);
        // 4095 * 8 + 3 = 32763 would still fit 16 bits, so this row meets the lower limit of the
        // surface and not the overflow.
        QTest::newRow("a width past the widest surface keeps the surface's width")
            << "4095"
            << "1" << 4095 << 1 << QSize(59, 11) << QSize(4095, 1);
        QTest::newRow("out of range leaves the size")
            << "40000"
            << "9" << 7 << 9 << QSize(59, 75) << QSize(7, 9);
    }
    void updateResizesTheGrid() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, takenWidth);
        QFETCH(int, takenHeight);
        QFETCH(QSize, surface);
        QFETCH(QSize, grid);
        const Glyph loaded = PatternGlyph(7, 9);
        frmEdit& editor = Open(loaded);
        // Both boxes are filled before the one click, so Update has to take the new width and
        // height together.
        TypeInto(editor.txtWidth, width);
        TypeInto(editor.txtHeight, height);

        editor.cmdUpdate->click();

        const Glyph& edited = editor.WorkGlyph;
        QCOMPARE(int(edited.Width), takenWidth);
        QCOMPARE(int(edited.Height), takenHeight);
        QCOMPARE(editor.txtWidth->text(), QString::number(takenWidth));
        QCOMPARE(editor.txtHeight->text(), QString::number(takenHeight));
        QCOMPARE(editor.picEdit->size(), surface);
        // For cells beyond the loaded 7 x 9, the loop below relies on IsInk of the loaded glyph
        // being false outside its grid. That is how it expects added cells to be transparent.
        QCOMPARE(QSize(edited.Pixels.Columns(), edited.Pixels.Rows()), grid);
        // Anchored at the top-left corner: kept cells as they were, new ones transparent.
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                QCOMPARE(edited.Pixels.IsInk(x, y), loaded.Pixels.IsInk(x, y));
        QCOMPARE(FirstWrongPixel(editor), QString());
    }

    void loadsAnyMetricsWithoutMisdrawing_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("surface");

        // On loading, a negative size gives a side of 3 pixels, as 0 does. In an update it keeps
        // the side there was.
        QTest::newRow("negative width") << -3 << 5 << QSize(3, 43);
        QTest::newRow("negative height") << 4 << -1 << QSize(35, 3);
        // 32767 cells would need 262139 pixels, so this side too is expected at 3.
        QTest::newRow("extremes") << 32767 << -32768 << QSize(3, 3);
        QTest::newRow("beyond the file's range") << 300 << 2 << QSize(2403, 19);
    }
    void loadsAnyMetricsWithoutMisdrawing() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, surface);
        // The grid stays 5 x 5 whatever the metrics say, so drawing has to cope with a Width far
        // beyond the cells there are, such as 300, and with one below zero.
        Glyph glyph = PatternGlyph(5, 5);
        glyph.Width = std::int16_t(width);
        glyph.Height = std::int16_t(height);
        frmEdit& editor = Open(glyph);

        QCOMPARE(editor.picEdit->size(), surface);
        QCOMPARE(editor.txtWidth->text(), QString::number(width));
        QCOMPARE(editor.txtHeight->text(), QString::number(height));
        QCOMPARE(FirstWrongPixel(editor), QString());
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(9, 9));  // a cell of the 5 x 5 grid
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(1, 1));
        QCOMPARE(FirstWrongPixel(editor), QString());
    }

    void blankGlyphShowsNoCellsButHasOne() {
        Glyph blank;
        blank.Pixels = PixelGrid(1, 1);
        frmEdit& editor = Open(blank);
        // No width and no height leave 3 x 3 pixels with a single crossing of lines at (0, 0).
        QCOMPARE(editor.picEdit->size(), QSize(3, 3));
        QCOMPARE(editor.picEdit->PixelAt(0, 0), kGrey);

        // The press counts against the 1 x 1 grid and not against Width and Height, so it inks
        // cell (0, 0) although that cell is not drawn. The pixel therefore stays grey below.
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(0, 0));

        QVERIFY(editor.WorkGlyph.Pixels.IsInk(0, 0));
        QCOMPARE(editor.picEdit->PixelAt(0, 0), kGrey);
    }

    void largestGlyphIsEditableToItsLastCell() {
        frmEdit& editor = Open(PatternGlyph(255, 255));
        // 255 is the largest size the font file holds, and 255 * 8 + 3 = 2043.
        QCOMPARE(editor.picEdit->size(), QSize(2043, 2043));
        QCOMPARE(FirstWrongPixel(editor), QString());
        // The controls below stay where they are; the surface scrolls above them.
        QCOMPARE(editor.cmdOK->geometry(), QRect(24, 360, 81, 33));
        QVERIFY(editor.picEditArea->geometry().bottom() < editor.Label1->geometry().top());

        // 254 * 8 + 4 = 2036 is the middle of the last cell in both directions.
        const QPoint lastCell = OnSurface(254 * 8 + 4, 254 * 8 + 4);
        // The cell is scrolled into view first, as a user would have to do, and the scroll bars
        // then show that it was out of view.
        editor.picEditArea->ensureVisible(lastCell.x(), lastCell.y());
        QVERIFY(editor.picEditArea->horizontalScrollBar()->value() > 0);
        QVERIFY(editor.picEditArea->verticalScrollBar()->value() > 0);
        // The button is chosen so that the click always changes the cell. With this pattern (762 +
        // 1270) % 7 = 2, so the cell is ink and the right button erases it.
        const bool wasInk = editor.WorkGlyph.Pixels.IsInk(254, 254);
        QTest::mouseClick(editor.picEdit, wasInk ? Qt::RightButton : Qt::LeftButton, {}, lastCell);
        QCOMPARE(editor.WorkGlyph.Pixels.IsInk(254, 254), !wasInk);
        QCOMPARE(editor.picEdit->PixelAt(254 * 8 + 4, 254 * 8 + 4),
                 wasInk ? 0xFFFFFFu & editor.picEdit->BackColor().rgb() : kBlack);
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");

        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Enter in a box") << "enter" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Esc") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
    }
    // However the editor closes, the glyphs of the whole session go together: OK stores the
    // work on every glyph visited, Cancel, Esc and the close box drop all of it once the user
    // says Discard.
    void closing() {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        const Glyph loaded = PatternGlyph(7, 9), next = PatternGlyph(4, 4);
        // The neighbour is put into the table before the editor opens, so that Next has a known
        // glyph to load.
        table_[kEntry + 1] = next;
        orvex::testing::FakePlatform fake;
        // Queued for every row, though only those that drop the work should use it. The message
        // count at the end shows whether a question was asked.
        fake.messageReplies.push_back(QMessageBox::Discard);
        frmEdit& editor = orvex::testing::ShowEditor(table_, editor_, loaded, kEntry, fake);
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(4, 4));
        editor.picEdit_MouseDown(Qt::RightButton, QPointF(12, 4));
        // Copied before Next, which replaces WorkGlyph with the neighbouring glyph.
        const Glyph edited = editor.WorkGlyph;
        editor.cmdNext->click();
        // Position (12, 4) is cell (1, 0), clear in the pattern, so this stroke makes a real
        // change.
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(12, 4));
        editor.picEdit_MouseUp(Qt::LeftButton, QPointF(12, 4));
        const Glyph editedNext = editor.WorkGlyph;
        QVERIFY(editedNext != next);
        // Typed but not applied: only Update takes the boxes.
        TypeInto(editor.txtWidth, QStringLiteral("3"));
        // If OK took the boxes, the stored neighbour would have Width 3 and ScreenX 9 and no
        // longer equal editedNext.
        TypeInto(editor.txtX, QStringLiteral("9"));

        if (how == "ok") editor.cmdOK->click();
        // Return in a box reaches OK because OK is the default button of the dialog.
        if (how == "enter") QTest::keyClick(editor.txtX, Qt::Key_Return);
        if (how == "cancel") editor.cmdCancel->click();
        if (how == "escape") QTest::keyClick(editor.txtX, Qt::Key_Escape);
        if (how == "close") editor.close();

        QVERIFY(!editor.isVisible());
        QCOMPARE(table_[kEntry], stored ? edited : loaded);
        QCOMPARE(table_[kEntry + 1], stored ? editedNext : next);
        QCOMPARE(editor.result(), stored ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(fake.messages.size(), std::size_t(stored ? 0 : 1));
    }

    void droppingChangesAsksFirst_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("asked");  // empty: the editor closes at once
        // Every way of dropping the work is crossed with every kind of change, so all three have
        // to ask by the same rule.
        for (const char* how : {"cancel", "escape", "close"}) {
            QTest::addRow("%s, nothing done", how) << how << "none"
                                                   << "";
            QTest::addRow("%s, a stroke undone", how) << how << "undone"
                                                      << "";
            // A visit alone is no change: what counts is how many glyphs differ, not how many were
            // shown.
            QTest::addRow("%s, a glyph visited, none changed", how) << how << "visited"
                                                                    << "";
            QTest::addRow("%s, one glyph", how) << how << "one"
                                                << "Discard the changes to 1 glyph?";
            QTest::addRow("%s, two glyphs", how) << how << "two"
                                                 << "Discard the changes to 2 glyphs?";
            // The button is still down when the editor is closed, and the unfinished stroke has to
            // count already.
            QTest::addRow("%s, in the middle of a stroke", how)
                << how << "stroke"
                << "Discard the changes to 1 glyph?";
        }
    }
    // A session that changed a glyph is dropped only when the user says so: Keep Editing, the
    // default, goes back to the work as it was; a session that changed nothing closes at once.
    void droppingChangesAsksFirst() {
        QFETCH(QString, how);
        QFETCH(QString, change);
        QFETCH(QString, asked);
        const Glyph loaded = PatternGlyph(7, 9), next = PatternGlyph(4, 4);
        table_[kEntry + 1] = next;
        orvex::testing::FakePlatform fake;
        frmEdit& editor = orvex::testing::ShowEditor(table_, editor_, loaded, kEntry, fake);
        // Press and release together make one finished stroke, which a single Undo takes back.
        const auto stroke = [&](Qt::MouseButton button, QPointF at) {
            editor.picEdit_MouseDown(button, at);
            editor.picEdit_MouseUp(button, at);
        };
        if (change == "undone") {
            // Cell (0, 0) is ink in the pattern, so erasing it is a change. The stroke on the
            // neighbour inks (1, 0), which is clear there.
            stroke(Qt::RightButton, QPointF(4, 4));
            editor.cmdUndo->click();
        }
        if (change == "visited") editor.cmdNext->click();
        if (change == "one" || change == "two") stroke(Qt::RightButton, QPointF(4, 4));
        if (change == "two") {
            editor.cmdNext->click();
            stroke(Qt::LeftButton, QPointF(12, 4));
        }
        if (change == "stroke") editor.picEdit_MouseDown(Qt::RightButton, QPointF(4, 4));
        QCOMPARE(table_[kEntry], loaded);
        // A copy, not a reference, because it has to outlast the Undo and Redo below.
        const Glyph shown = editor.WorkGlyph;
        const auto close = [&] {
            if (how == "cancel") editor.cmdCancel->click();
            if (how == "escape") QTest::keyClick(editor.txtX, Qt::Key_Escape);
            if (how == "close") editor.close();
        };

        // No reply is queued for this first attempt, and the editor has to stay open. Discard is
        // queued only before the second.
        close();
        if (asked.isEmpty()) {
            QVERIFY(fake.messages.empty());
            QVERIFY(!editor.isVisible());
            return;
        }
        QCOMPARE(fake.messages.size(), std::size_t(1));
        // Read only before the second attempt to close, which may add to the list and move its
        // elements.
        const orvex::MessageRequest& question = fake.messages.front();
        QCOMPARE(question.text, asked);
        QCOMPARE(question.buttons, QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        using Caption = std::pair<QMessageBox::StandardButton, QString>;
        QCOMPARE(question.captions, (QList<Caption>{{QMessageBox::Discard, "&Discard"},
                                                    {QMessageBox::Cancel, "&Keep Editing"}}));
        // Keep Editing, the default: the session goes on where it was.
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.WorkGlyph, shown);
        // Undo still has the stroke to take back, so keeping the session also kept its history.
        editor.cmdUndo->click();
        QVERIFY(!(editor.WorkGlyph == shown));

        // Brings the change back. Without it the glyph would again be as loaded in the rows with
        // one change, and the second attempt would close without asking.
        editor.cmdRedo->click();
        fake.messageReplies.push_back(QMessageBox::Discard);
        close();
        QVERIFY(!editor.isVisible());
        QCOMPARE(table_[kEntry], loaded);
        QCOMPARE(table_[kEntry + 1], next);
    }

    // The editor takes any 16-bit value, as before, but says at once, with the limit, when
    // the font file cannot hold it.
    void updateWarnsOfValuesTheFileCannotHold_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");  // empty: no message

        QTest::newRow("Width 300") << "txtWidth"
                                   << "300"
                                   << "Glyph 65: Width is 300, and the font file holds only 0 "
                                      "to 255.";
        QTest::newRow("Height -1") << "txtHeight"
                                   << "-1"
                                   << "Glyph 65: Height is -1, and the font file holds only 0 "
                                      "to 255.";
        QTest::newRow("X 256") << "txtX"
                               << "256"
                               << "Glyph 65: Screen X is 256, and the font file holds only 0 to "
                                  "255.";
        QTest::newRow("Y -40") << "txtY"
                               << "-40"
                               << "Glyph 65: Screen Y is -40, and the font file holds only 0 to "
                                  "255.";
        // 255 and 0 are the two ends of the range and belong to it, so neither may warn.
        QTest::newRow("Width 255") << "txtWidth"
                                   << "255"
                                   << "";
        QTest::newRow("Height 0") << "txtHeight"
                                  << "0"
                                  << "";
    }
    void updateWarnsOfValuesTheFileCannotHold() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        orvex::testing::FakePlatform fake;
        Glyph fits = PatternGlyph(7, 9);
        // The pattern's ScreenY of -2 is itself outside the file's range and would add a warning
        // to every row.
        fits.ScreenY = 2;
        frmEdit& editor = orvex::testing::ShowEditor(table_, editor_, fits, kEntry, fake);
        // The box is looked up by its object name, so the names in the data have to match those
        // set in the dialog.
        TypeInto(editor.findChild<QLineEdit*>(box), typed);
        editor.cmdUpdate->click();

        QCOMPARE(editor.findChild<QLineEdit*>(box)->text(), typed);  // taken all the same
        if (said.isEmpty()) {
            QVERIFY(fake.messages.empty());
            return;
        }
        QCOMPARE(fake.messages.size(), std::size_t(1));
        QCOMPARE(fake.messages[0].title, QStringLiteral("Orvex Font Editor"));
        QCOMPARE(fake.messages[0].icon, QMessageBox::Warning);
        // Only the start is compared, so the message may go on after the limit.
        QVERIFY2(fake.messages[0].text.startsWith(said), qPrintable(fake.messages[0].text));
    }

    void okStoresWhatUpdateTook() {
        const Glyph loaded = PatternGlyph(7, 9);
        frmEdit& editor = Open(loaded);
        editor.cmdOK->click();
        QCOMPARE(table_[kEntry], loaded);  // no change stores the glyph as loaded

        // This goes through the same editor_, so the first reference must not be used from here
        // on.
        frmEdit& again = Open(loaded);
        TypeInto(again.txtWidth, QStringLiteral("0"));
        TypeInto(again.txtY, QStringLiteral("300"));
        again.cmdUpdate->click();
        again.cmdOK->click();
        // Only the two metrics differ from the loaded glyph: width 0 leaves the grid at 7 x 9 with
        // its ink.
        Glyph expected = loaded;
        expected.Width = 0;
        expected.ScreenY = 300;  // beyond the file's range: Save is where that is refused
        QCOMPARE(table_[kEntry], expected);
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(frmEditTest)
#include "frmEdit_test.moc"
