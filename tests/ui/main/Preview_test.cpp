/*
 * Checks the font preview dialog by reading its picture back pixel by pixel. Each glyph of the
 * test font carries its own code as ink, so a cell can be decoded to the code drawn there and
 * compared with the one the scroll position calls for. The helpers build that font, locate a cell
 * and decode it; the tests then scroll, alter glyphs, press keys or click and look at the result.
 * The last test opens the dialog through the main window instead of building it directly.
 */
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "support/ModalDialog.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmPreview.h"

using namespace orvex;

namespace {

constexpr int kVisibleCells = 21;  // seven rows of three fit the surface
// The alpha byte is zero too, so the comparisons hold only for pixels read without an alpha value.
constexpr QRgb kBlack = 0x000000;

// Glyph c is one row of nine cells: the bits of c in the first eight, a marker in the ninth,
// so each drawn glyph can be read back as the code it belongs to.
GlyphTable CodedFont() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = table[code];
        glyph.Width = 9;
        glyph.Height = 1;
        glyph.Pixels = PixelGrid(9, 1);
        // Lowest bit leftmost: code 5 inks columns 0 and 2, plus the marker in column 8.
        for (int bit = 0; bit < 8; ++bit)
            if (code >> bit & 1) glyph.Pixels.Set(bit, 0, PixelGrid::kInk);
        // Without the marker, code 0 would have no ink and look the same as an empty cell.
        glyph.Pixels.Set(8, 0, PixelGrid::kInk);
    }
    return table;
}

// Top left pixel of a cell's glyph, with cells counted along the rows, three to a row: cell 4 is
// column 1 of row 1, at (140, 100).
QPoint GlyphOrigin(int cell) {
    return {60 + 80 * (cell % 3), 50 + 50 * (cell / 3)};
}

// The code whose glyph stands in the cell, or -1 when no glyph is there.
int CodeInCell(const DrawingSurface& surface, int cell) {
    const QPoint origin = GlyphOrigin(cell);
    // The marker is tested before the bits, so a cell without a glyph gives -1 and not code 0.
    if (surface.PixelAt(origin.x() + 8, origin.y()) != kBlack) return -1;
    int code = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (surface.PixelAt(origin.x() + bit, origin.y()) == kBlack) code |= 1 << bit;
    return code;
}

// Red drawn with smoothed edges on the white surface: full red, the rest at most half.
bool IsRedInk(QRgb pixel) {
    // Blending red into white lifts green and blue equally, so (255, 127, 127) still counts while
    // (255, 128, 128) and plain white do not.
    return qRed(pixel) == 0xFF && qGreen(pixel) == qBlue(pixel) && qGreen(pixel) < 0x80;
}

// Whether red label ink lies in the 30 pixels left of the cell's glyph.
bool HasRedLabel(const DrawingSurface& surface, int cell) {
    const QPoint origin = GlyphOrigin(cell);
    for (int y = origin.y(); y < origin.y() + 20; ++y)
        for (int x = origin.x() - 30; x < origin.x(); ++x)
            if (IsRedInk(surface.PixelAt(x, y))) return true;
    return false;
}

// Read from the picture and not from the scroll bar, so a value that changed without a repaint is
// noticed.
int FirstCode(const frmPreview& preview) {
    return CodeInCell(*preview.picPreview, 0);
}

}  // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once for each
// row.
class PreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensAtTopWithItsLayout();
    void showsTheRowsOfTheScrollValue_data();
    void showsTheRowsOfTheScrollValue();
    void everyWayOfScrollingRepaints_data();
    void everyWayOfScrollingRepaints();
    void glyphsStandInTheirCellsWithoutOffsets();
    void emptyGlyphsLeaveOnlyTheirLabel();
    void escapeAndCloseEndTheDialog_data();
    void escapeAndCloseEndTheDialog();
    void enterKeepsItOpen();
    void reopeningStartsAtTheTop();
};

void PreviewTest::opensAtTopWithItsLayout() {
    const GlyphTable table = CodedFont();
    frmPreview preview(table, nullptr);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Font Preview"));
    QCOMPARE(preview.size(), QSize(361, 481));
    QCOMPARE(preview.picPreview->geometry(), QRect(16, 24, 305, 393));
    QCOMPARE(preview.VScroll->geometry(), QRect(336, 24, 17, 393));
    QCOMPARE(preview.cmdClose->geometry(), QRect(128, 440, 81, 33));
    QCOMPARE(preview.cmdClose->text(), QStringLiteral("&Close"));
    QCOMPARE(preview.VScroll->minimum(), 0);
    // 256 codes in threes take 86 rows, numbered 0 to 85, so the maximum lies one row past the
    // last code.
    QCOMPARE(preview.VScroll->maximum(), 86);
    QCOMPARE(preview.VScroll->singleStep(), 1);
    // A page is three rows although seven are visible, so neighbouring pages share four rows.
    QCOMPARE(preview.VScroll->pageStep(), 3);
    QCOMPARE(preview.VScroll->value(), 0);
    // Drawn at once, before any paint of the window.
    QCOMPARE(FirstCode(preview), 0);
}

void PreviewTest::showsTheRowsOfTheScrollValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("firstCode");  // -1: nothing drawn at all

    QTest::newRow("top: codes 0 to 20 visible") << 0 << 0;
    QTest::newRow("one row down") << 1 << 3;
    QTest::newRow("85: code 255 alone") << 85 << 255;
    QTest::newRow("86: past the last code") << 86 << -1;
}

void PreviewTest::showsTheRowsOfTheScrollValue() {
    QFETCH(int, value);
    QFETCH(int, firstCode);
    const GlyphTable table = CodedFont();
    frmPreview preview(table, nullptr);
    preview.VScroll->setValue(value);
    const DrawingSurface& surface = *preview.picPreview;

    for (int cell = 0; cell < kVisibleCells; ++cell) {
        const int code = firstCode < 0 ? -1 : firstCode + cell;
        // Cells past the last code stay empty: at scroll value 85, cell 0 expects 255 and cell 1,
        // which would be 256, expects -1.
        const int expected = code > 255 ? -1 : code;
        QCOMPARE(CodeInCell(surface, cell), expected);
        QCOMPARE(HasRedLabel(surface, cell), expected >= 0);
    }
    if (firstCode < 0) {
        // Comparing the whole canvas also catches stray ink outside the places the cell helpers
        // look at. The blank image takes the canvas's size and format because images that differ
        // in either are unequal.
        const QImage blank = [&] {
            QImage image(surface.Canvas().size(), surface.Canvas().format());
            image.fill(surface.BackColor());
            return image;
        }();
        QCOMPARE(surface.Canvas(), blank);
    }
}

void PreviewTest::everyWayOfScrollingRepaints_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("arrow key") << "Down" << 1;
    QTest::newRow("page key") << "PageDown" << 3;
    QTest::newRow("dragging the thumb") << "drag" << 85;
    // One wheel notch moves the bar by the system's line count, in single steps of one row, so the
    // expected row is asked for and not fixed.
    QTest::newRow("wheel over the picture") << "wheel" << QApplication::wheelScrollLines();
}

void PreviewTest::everyWayOfScrollingRepaints() {
    QFETCH(QString, how);
    QFETCH(int, expectedRow);
    const GlyphTable table = CodedFont();
    frmPreview preview(table, nullptr);

    if (how == "Down") {
        QTest::keyClick(preview.VScroll, Qt::Key_Down);
    } else if (how == "PageDown") {
        QTest::keyClick(preview.VScroll, Qt::Key_PageDown);
    } else if (how == "drag") {
        // Without tracking only the thumb moves while it is held: the picture follows it
        // all the same.
        preview.VScroll->setTracking(false);
        preview.VScroll->setSliderDown(true);
        preview.VScroll->setSliderPosition(85);
        // The value is still 0 here, so the final check on code 255 can pass only if the picture
        // followed the thumb.
        QCOMPARE(preview.VScroll->value(), 0);
    } else {
        const QPointF inside(100, 100);
        // An angle of -120 is one notch towards the user.
        QWheelEvent wheel(inside, preview.picPreview->mapToGlobal(inside), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.picPreview, &wheel);
        QCOMPARE(preview.VScroll->value(), expectedRow);
    }
    // Three codes to a row, so row 85 begins with code 255.
    QCOMPARE(FirstCode(preview), 3 * expectedRow);
}

// The sample line places glyphs by their offsets; the preview draws each at its cell as it is.
void PreviewTest::glyphsStandInTheirCellsWithoutOffsets() {
    GlyphTable table = CodedFont();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        // If the offsets were applied, the marker would leave the pixel where it is looked for and
        // the cell would read as -1.
        table[code].ScreenX = 5;
        table[code].ScreenY = 7;
    }
    frmPreview preview(table, nullptr);
    for (int cell = 0; cell < kVisibleCells; ++cell)
        QCOMPARE(CodeInCell(*preview.picPreview, cell), cell);
}

void PreviewTest::emptyGlyphsLeaveOnlyTheirLabel() {
    GlyphTable table = CodedFont();
    // The pixel grids keep their ink; only the stated size makes these two glyphs empty, once by
    // zero and once by a negative number.
    table[1].Width = 0;
    table[2].Height = -3;
    frmPreview preview(table, nullptr);
    for (int cell : {1, 2}) {
        QCOMPARE(CodeInCell(*preview.picPreview, cell), -1);
        QVERIFY(HasRedLabel(*preview.picPreview, cell));
    }
    // The next glyph keeps its own cell, so empty ones are not closed up.
    QCOMPARE(CodeInCell(*preview.picPreview, 3), 3);
}

void PreviewTest::escapeAndCloseEndTheDialog_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Close button") << false;
}

void PreviewTest::escapeAndCloseEndTheDialog() {
    QFETCH(bool, byEscape);
    const GlyphTable table = CodedFont();
    frmPreview preview(table, nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Keys go to the focused child, as they would from a user, or to the dialog itself when no
    // child has the focus.
    if (byEscape)
        QTest::keyClick(preview.focusWidget() ? preview.focusWidget() : &preview, Qt::Key_Escape);
    else
        QTest::mouseClick(preview.cmdClose, Qt::LeftButton);
    QVERIFY(!preview.isVisible());
}

void PreviewTest::enterKeepsItOpen() {
    const GlyphTable table = CodedFont();
    frmPreview preview(table, nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Enter wherever the focus is: the scroll bar it opens with, and the Close button itself.
    for (QWidget* target :
         {static_cast<QWidget*>(preview.VScroll), static_cast<QWidget*>(preview.cmdClose)}) {
        target->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            QVERIFY(preview.isVisible());
        }
    }
    // Checked while Close was the last to be given the focus, since an auto-default button in a
    // dialog becomes the default on gaining it and would then answer Enter.
    QVERIFY(!preview.cmdClose->isDefault());
}

void PreviewTest::reopeningStartsAtTheTop() {
    FontDocument document(CodedFont());
    testing::FakePlatform desktop;
    frmMain window(document, desktop.platform());

    for (int opening = 0; opening < 2; ++opening) {
        // Starting from -1 makes the comparisons fail if the dialog never opens.
        int valueAtOpening = -1;
        int firstCodeAtOpening = -1;
        // Set up before the click, because the dialog is handled while the click is still running.
        // The values are compared outside, as a failed QCOMPARE in here would leave only the
        // lambda.
        testing::OnNextModal<frmPreview>([&](frmPreview* preview) {
            if (!preview) return;
            valueAtOpening = preview->VScroll->value();
            firstCodeAtOpening = FirstCode(*preview);
            // Leaves the first dialog scrolled down, so the second opening would show any position
            // carried over.
            preview->VScroll->setValue(60);
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        window.cmdPreview->click();
        QCOMPARE(valueAtOpening, 0);
        QCOMPARE(firstCodeAtOpening, 0);
    }
}

QTEST_MAIN(PreviewTest)
#include "Preview_test.moc"
