// The glyph editor's view: the zoom at both ends, the guides of the line, the live view and
// the reference glyph.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <memory>

#include "charset/CodeTable.h"
#include "charset/Scripts.h"
#include "ops/InkRows.h"
#include "support/EditorFixture.h"
#include "support/FakePlatform.h"
#include "support/SampleFont.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/GlyphScales.h"
#include "ui/editor/frmEdit.h"

using orvex::DrawingSurface;
using orvex::frmEdit;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::BlankGlyph;
using orvex::testing::GlyphFromRows;
using orvex::testing::ShowsWorkGlyph;

namespace {

constexpr int kEntry = 65;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = orvex::kEditGridLineColor;

bool LiveViewShowsWorkGlyph(frmEdit& editor) {
    QImage expected(editor.picLive->Canvas().size(), QImage::Format_RGB32);
    orvex::PaintGlyphScales(expected, editor.WorkGlyph, editor.picLive->BackColor().rgb(),
                            orvex::kEditInkColor);
    return expected == editor.picLive->Canvas();
}

QPoint CellCentre(int x, int y, int zoom) {
    return orvex::testing::OnSurface(x * zoom + zoom / 2, y * zoom + zoom / 2);
}

void TurnWheel(QWidget* widget, QPoint position, int angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, angle),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// A font whose capitals stand on the line's row 12: their lowest ink is row 11.
void PutCapitalsOnRow12(GlyphTable& table) {
    for (int code : {'E', 'H', 'I'}) table[code] = GlyphFromRows({"#.#", "###"}, 0, 10);
}

}  // namespace

class EditViewTest : public QObject {
    Q_OBJECT

    GlyphTable table_;
    std::unique_ptr<frmEdit> editor_;

    frmEdit& Open(const Glyph& glyph, int entry = kEntry) {
        return orvex::testing::ShowEditor(table_, editor_, glyph, entry);
    }

private Q_SLOTS:
    void init() { table_ = GlyphTable(); }
    void cleanup() { editor_.reset(); }

    // The cells under the pointer at the smallest and the largest zoom: the last pixel of a
    // cell's square still hits it, the grid line after it hits the next, and a stroke inks
    // the cells between its ends.
    void zoomAtBothEndsStrokesTheRightCells_data() {
        QTest::addColumn<QString>("keys");  // pressed from the default zoom, 8
        QTest::addColumn<int>("zoom");
        QTest::newRow("2, by Ctrl+-") << "Ctrl+-" << 2;
        QTest::newRow("32, by Ctrl++") << "Ctrl++" << 32;
    }
    void zoomAtBothEndsStrokesTheRightCells() {
        QFETCH(QString, keys);
        QFETCH(int, zoom);
        frmEdit& editor = Open(BlankGlyph(7, 9));
        QCOMPARE(editor.Zoom(), 8);
        for (int i = 0; i < 6; ++i) QTest::keySequence(&editor, QKeySequence(keys));
        QCOMPARE(editor.Zoom(), zoom);
        QCOMPARE(editor.spnZoom->value(), zoom);
        QCOMPARE(editor.picEdit->size(), QSize(zoom * 7 + 3, zoom * 9 + 3));

        DrawingSurface& surface = *editor.picEdit;
        editor.picEditArea->ensureVisible(0, 0);
        QTest::mousePress(&surface, Qt::LeftButton, {}, CellCentre(0, 0, zoom));
        QTest::mouseMove(&surface, CellCentre(3, 3, zoom));
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, CellCentre(3, 3, zoom));
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 9; ++j)
                QCOMPARE(editor.WorkGlyph.Pixels.IsInk(i, j), i == j && i <= 3);

        // Pixel positions in canvas coordinates, as the mouse handler takes them.
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(6 * zoom - 1, 8 * zoom + 1));
        editor.picEdit_MouseUp(Qt::LeftButton, QPointF(6 * zoom - 1, 8 * zoom + 1));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(5, 8));
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(6 * zoom, 1));
        editor.picEdit_MouseUp(Qt::LeftButton, QPointF(6 * zoom, 1));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(6, 0));
        // The ink fills the inside of its square, up to the grid lines.
        QCOMPARE(surface.PixelAt(6 * zoom + 1, 1), kBlack);
        QCOMPARE(surface.PixelAt(7 * zoom - 1, zoom - 1), kBlack);
        QCOMPARE(surface.PixelAt(7 * zoom, zoom - 1), kGrey);
        QCOMPARE(surface.PixelAt(6 * zoom + 1, zoom), kGrey);

        orvex::EditGridLook look;
        look.zoom = zoom;
        QVERIFY(ShowsWorkGlyph(editor, look));
        QCOMPARE(editor.undoStack->count(), 3);
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+0")));
        QCOMPARE(editor.Zoom(), 8);
        QVERIFY(ShowsWorkGlyph(editor));
    }

    void theZoomBoxAndTheWheelStepThroughTheZooms() {
        frmEdit& editor = Open(BlankGlyph(60, 60));
        editor.spnZoom->setValue(5);
        QCOMPARE(editor.Zoom(), 5);
        QCOMPARE(editor.picEdit->size(), QSize(303, 303));
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl++")));
        QCOMPARE(editor.Zoom(), 6);  // the next step up from any zoom

        // A notch of the wheel with Ctrl is a step, and the cell under the pointer stays
        // under it; half notches add up. Without Ctrl the wheel does not zoom.
        QWidget* viewport = editor.picEditArea->viewport();
        const QPoint pointer(100, 80);
        const auto cellUnderPointer = [&] {
            const QPoint onCanvas = editor.picEdit->mapFrom(viewport, pointer) - QPoint(1, 1);
            return onCanvas / editor.Zoom();
        };
        const QPoint cell = cellUnderPointer();
        TurnWheel(editor.picEdit, editor.picEdit->mapFrom(viewport, pointer), 120,
                  Qt::ControlModifier);
        QCOMPARE(editor.Zoom(), 8);
        TurnWheel(editor.picEdit, editor.picEdit->mapFrom(viewport, pointer), 60,
                  Qt::ControlModifier);
        QCOMPARE(editor.Zoom(), 8);
        TurnWheel(editor.picEdit, editor.picEdit->mapFrom(viewport, pointer), 60,
                  Qt::ControlModifier);
        QCOMPARE(editor.Zoom(), 12);
        QCOMPARE(editor.spnZoom->value(), 12);
        QCOMPARE(cellUnderPointer(), cell);
        TurnWheel(viewport, pointer, -120, Qt::ControlModifier);
        QCOMPARE(editor.Zoom(), 8);
        TurnWheel(editor.picEdit, editor.picEdit->mapFrom(viewport, pointer), 120, {});
        QCOMPARE(editor.Zoom(), 8);
        QCOMPARE(editor.undoStack->count(), 0);  // the zoom is no edit
    }

    // The zoom is the editor's, not the glyph's: Previous/Next keep it, a new opening starts
    // at 8, and a glyph whose surface would be too large takes the largest zoom that fits.
    void theZoomLastsForTheOpeningAndFitsTheSurface() {
        table_[kEntry + 1] = BlankGlyph(300, 2);
        frmEdit& editor = Open(BlankGlyph(4, 4));
        editor.spnZoom->setValue(32);
        QTest::keyClick(&editor, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(editor.EditedEntry(), kEntry + 1);
        QCOMPARE(editor.Zoom(), 27);
        QCOMPARE(editor.picEdit->width(), 27 * 300 + 3);
        QTest::keyClick(&editor, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(editor.Zoom(), 32);
        QCOMPARE(editor.picEdit->size(), QSize(131, 131));

        // The Part's widest surface, 1023 cells, holds at 8 whatever the zoom asked.
        editor.txtWidth->setText(QStringLiteral("1023"));
        editor.cmdUpdate->click();
        QCOMPARE(editor.Zoom(), 8);
        QCOMPARE(editor.picEdit->width(), 8187);

        frmEdit& again = Open(BlankGlyph(4, 4));
        QCOMPARE(again.Zoom(), 8);
        QCOMPARE(again.spnZoom->value(), 8);
    }

    // At 32 the largest glyph's surface is 8163 pixels square: its canvas holds only what is
    // in view, and follows the view to the last cell.
    void aLargeSurfaceHoldsWhatIsInViewInItsCanvas() {
        Glyph glyph = BlankGlyph(255, 255);
        for (int i = 0; i < 255; i += 3) glyph.Pixels.Set(i, 254 - i, PixelGrid::kInk);
        frmEdit& editor = Open(glyph);
        editor.spnZoom->setValue(32);
        DrawingSurface& surface = *editor.picEdit;
        QCOMPARE(surface.size(), QSize(8163, 8163));
        orvex::EditGridLook look;
        look.zoom = 32;
        QWidget* viewport = editor.picEditArea->viewport();
        const auto inView = [&] {
            return QRect(surface.mapFrom(viewport, QPoint(0, 0)) - QPoint(1, 1), viewport->size());
        };
        const auto holdsTheView = [&] {
            return qint64(surface.Canvas().width()) * surface.Canvas().height() <=
                       DrawingSurface::kWholeCanvasPixels &&
                   surface.CanvasRect().contains(inView() & QRect(0, 0, 8161, 8161));
        };
        QVERIFY(holdsTheView());
        QVERIFY(ShowsWorkGlyph(editor, look));

        editor.picEditArea->ensureVisible(8162, 8162);
        QVERIFY(surface.CanvasOrigin().x() > 7000 && surface.CanvasOrigin().y() > 7000);
        QVERIFY(holdsTheView());
        QVERIFY(ShowsWorkGlyph(editor, look));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, CellCentre(254, 254, 32));
        QVERIFY(editor.WorkGlyph.Pixels.IsInk(254, 254));
        QCOMPARE(surface.PixelAt(254 * 32 + 16, 254 * 32 + 16), kBlack);
        QVERIFY(ShowsWorkGlyph(editor, look));

        // Undone far from the view's first window, and zoomed out to where all of it fits.
        editor.cmdUndo->click();
        QCOMPARE(surface.PixelAt(254 * 32 + 16, 254 * 32 + 16), kWhite);
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+0")));
        QCOMPARE(surface.CanvasRect(), QRect(0, 0, 2041, 2041));
        QVERIFY(ShowsWorkGlyph(editor));
    }

    // The line's top and bottom and the font's baseline, each on the grid line where glyph
    // rows meet the line's rows through ScreenY; off by default, and following an Update.
    void guidesMarkTheLineAndTheBaseline() {
        PutCapitalsOnRow12(table_);
        Glyph glyph = BlankGlyph(5, 16);
        glyph.ScreenY = -2;  // glyph row 2 is the line's row 0
        frmEdit& editor = Open(glyph, 0xC6);
        const DrawingSurface& surface = *editor.picEdit;
        const auto lineAt = [&](int gridLine) { return surface.PixelAt(3, gridLine * 8); };
        QVERIFY(!editor.chkGuides->isChecked());
        QCOMPARE(lineAt(2), kGrey);

        QCOMPARE(editor.chkGuides->text(), QStringLiteral("&Guides"));
        editor.chkGuides->click();
        QCOMPARE(lineAt(2), orvex::kEditLineGuideColor);       // the line's top
        QCOMPARE(lineAt(14), orvex::kEditBaselineGuideColor);  // the capitals' row 12
        for (int line : {0, 1, 3, 13, 15, 16}) QCOMPARE(lineAt(line), kGrey);
        // Across the whole row, over the vertical lines too.
        QCOMPARE(surface.PixelAt(8, 14 * 8), orvex::kEditBaselineGuideColor);
        editor.picEdit_MouseMove(Qt::NoButton, QPointF(12, 14 * 8 + 3));
        QCOMPARE(editor.lblPointer->text(), QStringLiteral("x 1, y 14, line row 12"));

        // 24 rows down the line: the top and the baseline leave the grid, and the line's
        // bottom, below its row 37, falls on grid line 38 - 24 = 14.
        editor.txtY->setText(QStringLiteral("24"));
        editor.cmdUpdate->click();
        QCOMPARE(lineAt(14), orvex::kEditLineGuideColor);  // the line's bottom, row 38
        for (int line = 0; line <= 16; ++line)
            if (line != 14) QCOMPARE(lineAt(line), kGrey);
        editor.cmdUndo->click();
        QCOMPARE(lineAt(2), orvex::kEditLineGuideColor);
        QCOMPARE(lineAt(14), orvex::kEditBaselineGuideColor);

        editor.chkGuides->click();
        QVERIFY(ShowsWorkGlyph(editor));
    }

    void theLiveViewFollowsTheGlyphAsItIsDrawn() {
        frmEdit& editor = Open(GlyphFromRows({"#....", ".....", "....."}));
        const DrawingSurface& live = *editor.picLive;
        QVERIFY(LiveViewShowsWorkGlyph(editor));
        QCOMPARE(live.PixelAt(2, 2), kBlack);  // 1:1 from (2, 2)
        // 2:1 beside it, from (2 + 5 + 6, 2).
        QCOMPARE(live.PixelAt(13, 2), kBlack);
        QCOMPARE(live.PixelAt(14, 3), kBlack);

        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(3 * 8 + 4, 2 * 8 + 4));  // cell (3, 2)
        QCOMPARE(live.PixelAt(2 + 3, 2 + 2), kBlack);
        for (QPoint p : {QPoint(19, 6), QPoint(20, 7)})
            QCOMPARE(live.PixelAt(p.x(), p.y()), kBlack);
        editor.picEdit_MouseMove(Qt::LeftButton, QPointF(4 * 8 + 4, 1 * 8 + 4));  // and (4, 1)
        editor.picEdit_MouseUp(Qt::LeftButton, QPointF(4 * 8 + 4, 1 * 8 + 4));
        QVERIFY(LiveViewShowsWorkGlyph(editor));

        editor.cmdUndo->click();
        QCOMPARE(live.PixelAt(2 + 3, 2 + 2), kWhite);
        QVERIFY(LiveViewShowsWorkGlyph(editor));
        editor.cmdInvert->click();
        QCOMPARE(live.PixelAt(2 + 3, 2 + 2), kBlack);
        QVERIFY(LiveViewShowsWorkGlyph(editor));
        editor.txtWidth->setText(QStringLiteral("2"));
        editor.cmdUpdate->click();
        QVERIFY(LiveViewShowsWorkGlyph(editor));
    }

    void aReferenceCodeIsTypedAsANumberOrACharacter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("decimal") << "86" << true;
        QTest::newRow("hexadecimal") << "0x56" << true;
        QTest::newRow("upper-case hexadecimal") << "0X56" << true;
        QTest::newRow("the character") << "V" << true;
        QTest::newRow("blanks around") << " 86 " << true;
        QTest::newRow("past the last code") << "256" << false;
        QTest::newRow("no digits after 0x") << "0x" << false;
        QTest::newRow("not a number") << "8x6" << false;
        QTest::newRow("two characters") << "VW" << false;
        QTest::newRow("a character the script lacks") << "\u0416" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void aReferenceCodeIsTypedAsANumberOrACharacter() {
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        const Glyph v = GlyphFromRows({"#...#", ".#.#.", "..#.."}, 2, 3);
        table_['V'] = v;
        frmEdit& editor = Open(BlankGlyph(5, 5));
        QVERIFY(!editor.txtReference->isEnabled());
        editor.cboReference->setCurrentIndex(frmEdit::ReferenceCode);
        QVERIFY(editor.txtReference->isEnabled());
        editor.txtReference->setFocus();
        // As typed, in one key's text: the box takes any character so.
        if (!typed.isEmpty())
            QTest::sendKeyEvent(QTest::Click, editor.txtReference, Qt::Key_unknown, typed, {});

        QCOMPARE(editor.ReferenceGlyph().has_value(), shown);
        // A text that names no code says so where the reference would show; none is asked.
        QCOMPARE(editor.lblReferenceNote->text().isEmpty(), shown || typed.isEmpty());
        if (!shown) {
            QVERIFY(ShowsWorkGlyph(editor));
            return;
        }
        QCOMPARE(*editor.ReferenceGlyph(), v);
        // Both on the line: V's cell (0, 0) falls on the edited glyph's (2, 3), faintly.
        const QRgb faint = orvex::kEditReferenceColor;
        QCOMPARE(editor.picEdit->PixelAt(2 * 8 + 4, 3 * 8 + 4), faint);
        QCOMPARE(editor.picEdit->PixelAt(3 * 8 + 4, 4 * 8 + 4), faint);
        QCOMPARE(editor.picEdit->PixelAt(3 * 8 + 4, 3 * 8 + 4), kWhite);
        // Ink hides it, and the reference's own view shows it whole.
        editor.picEdit_MouseDown(Qt::LeftButton, QPointF(2 * 8 + 4, 3 * 8 + 4));
        QCOMPARE(editor.picEdit->PixelAt(2 * 8 + 4, 3 * 8 + 4), kBlack);
        QCOMPARE(editor.picReference->PixelAt(2, 2), kBlack);
        QCOMPARE(editor.picReference->PixelAt(3, 2), kWhite);
        editor.chkReferenceUnder->click();
        QVERIFY(ShowsWorkGlyph(editor));
        editor.chkReferenceUnder->click();
        editor.cboReference->setCurrentIndex(frmEdit::NoReference);
        QVERIFY(!editor.ReferenceGlyph());
        QVERIFY(ShowsWorkGlyph(editor));
    }

    // The translator's model letter: the character the code stands for in the sample
    // script, drawn in the chosen font at its size, its baseline on the font's.
    void anInstalledFontDrawsTheModelLetterOnTheBaseline() {
        PutCapitalsOnRow12(table_);
        orvex::testing::FakePlatform fake;
        frmEdit& editor = Open(BlankGlyph(12, 16), 0xC6);
        editor.SetFontDialog(fake);
        editor.SetSampleScript(orvex::ScriptWithCharSet(204));  // Cyrillic

        // Choosing the source without a font asks for one; cancelled, the choice goes back.
        editor.cboReference->setCurrentIndex(frmEdit::ReferenceFont);
        QCOMPARE(fake.fontRequests, 1);
        QCOMPARE(editor.cboReference->currentIndex(), int(frmEdit::NoReference));
        QVERIFY(!editor.ReferenceGlyph());

        fake.fontReplies.push_back(QFont(QStringLiteral("DejaVu Sans"), 14));
        editor.cmdReferenceFont->click();
        QCOMPARE(editor.cboReference->currentIndex(), int(frmEdit::ReferenceFont));
        QCOMPARE(editor.txtReference->text(), QStringLiteral("\u0416"));  // Zhe at 0xC6
        QVERIFY(editor.ReferenceGlyph());
        const Glyph zhe = *editor.ReferenceGlyph();
        const std::optional<int> lastInk = orvex::LastInkRow(zhe);
        QVERIFY(lastInk);
        QCOMPARE(zhe.ScreenY + *lastInk + 1, 12);
        QVERIFY(!ShowsWorkGlyph(editor));  // faint under the grid

        // The next code's letter comes with the next glyph.
        editor.cmdNext->click();
        QCOMPARE(editor.txtReference->text(), QStringLiteral("\u0417"));
        QVERIFY(!(*editor.ReferenceGlyph() == zhe));
        QCOMPARE(fake.fontRequests, 2);
        QVERIFY(editor.lblReferenceNote->text().isEmpty());

        // A code the script gives no character shows no letter, and the view says why.
        const std::string layout = "0x41 0x0416\n";
        const orvex::Result<orvex::Script> table = orvex::ReadCodeTable(
            {reinterpret_cast<const std::uint8_t*>(layout.data()), layout.size()}, "fan.txt");
        QVERIFY(table);
        editor.SetSampleScript(table.value());
        QVERIFY(!orvex::LastInkRow(*editor.ReferenceGlyph()));
        QCOMPARE(editor.lblReferenceNote->text(),
                 QStringLiteral("Code 199 (0xC7) stands for no character in the fan.txt script"));
    }
};

QTEST_MAIN(EditViewTest)
#include "EditView_test.moc"
