// The glyph editor's rectangle selection: made and moved with the mouse, moved with the
// arrows, copied, cut and pasted, a picture from elsewhere pasted too, each edit one step.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <memory>

#include "support/EditorFixture.h"
#include "support/FakePlatform.h"
#include "support/SampleFont.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/GlyphClipboard.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

using orvex::frmEdit;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::GlyphFromRows;
using orvex::testing::Rows;
using orvex::testing::ShowsWorkGlyph;

namespace {

constexpr int kEntry = 65;

QPointF Centre(int x, int y) {
    return QPointF(x * 8 + 4, y * 8 + 4);
}

// A press at one cell, moves through the others and the release at the last.
void Drag(frmEdit& editor, QList<QPoint> cells) {
    editor.picEdit_MouseDown(Qt::LeftButton, Centre(cells[0].x(), cells[0].y()));
    for (QPoint cell : cells.mid(1))
        editor.picEdit_MouseMove(Qt::LeftButton, Centre(cell.x(), cell.y()));
    editor.picEdit_MouseUp(Qt::LeftButton, Centre(cells.back().x(), cells.back().y()));
}

// The glyph the clipboard holds in our own type.
std::optional<Glyph> ClipboardGlyph() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(orvex::glyphclipboard::kMimeType)) return std::nullopt;
    return orvex::glyphclipboard::Decode(data->data(orvex::glyphclipboard::kMimeType));
}

}  // namespace

class EditSelectionTest : public QObject {
    Q_OBJECT

    GlyphTable table_;
    std::unique_ptr<frmEdit> editor_;
    orvex::testing::FakePlatform fake_;

    frmEdit& Open(const Glyph& glyph) {
        fake_.messages.clear();
        return orvex::testing::ShowEditor(table_, editor_, glyph, kEntry, fake_);
    }

    // The select tool on, and the cells from one corner to the other selected.
    static void Select(frmEdit& editor, QPoint from, QPoint to) {
        if (!editor.cmdSelect->isChecked()) editor.cmdSelect->click();
        Drag(editor, {from, to});
    }

private Q_SLOTS:
    void cleanup() {
        editor_.reset();
        QGuiApplication::clipboard()->clear();
    }

    // The select tool's left button chooses cells and changes none; without the tool the
    // buttons paint as ever.
    void theSelectToolChoosesCellsWithoutPainting() {
        const Glyph glyph = GlyphFromRows({"#....", ".....", "....#"});
        frmEdit& editor = Open(glyph);
        QTest::keyClick(editor.picEdit, Qt::Key_S);
        QVERIFY(editor.cmdSelect->isChecked());
        Drag(editor, {{3, 2}, {2, 1}, {1, 0}});
        QCOMPARE(editor.SelectedCells(), QRect(1, 0, 3, 3));
        QCOMPARE(editor.WorkGlyph, glyph);
        QCOMPARE(editor.undoStack->count(), 0);
        // The outline lies on the grid lines around the cells, their inside tinted.
        QCOMPARE(editor.picEdit->PixelAt(8, 12), orvex::kEditSelectionColor);
        QCOMPARE(editor.picEdit->PixelAt(32, 20), orvex::kEditSelectionColor);
        QCOMPARE(editor.picEdit->PixelAt(12, 24), orvex::kEditSelectionColor);
        QCOMPARE(editor.picEdit->PixelAt(12, 4), orvex::kEditSelectedCellColor);
        QCOMPARE(editor.picEdit->PixelAt(4, 4), orvex::kEditInkColor);

        // Dragging from outside the glyph selects the part of the rectangle on it.
        Drag(editor, {{7, 4}, {3, 1}});
        QCOMPARE(editor.SelectedCells(), QRect(3, 1, 2, 2));
        // The right button and Ctrl+Shift+A drop it.
        editor.picEdit_MouseDown(Qt::RightButton, Centre(0, 0));
        QVERIFY(editor.SelectedCells().isEmpty());
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(editor.SelectedCells(), QRect(0, 0, 5, 3));
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+Shift+A")));
        QVERIFY(editor.SelectedCells().isEmpty());
        QVERIFY(ShowsWorkGlyph(editor));

        editor.cmdSelect->click();
        Drag(editor, {{1, 1}, {2, 1}});
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"#....", ".##..", "....#"}));
    }

    // Dragged, the selection carries its picture over other ink without harming it, and one
    // drag is one step.
    void aDraggedSelectionCarriesItsPicture() {
        const Glyph glyph = GlyphFromRows({"##....", "##..#.", "....#.", "......"});
        frmEdit& editor = Open(glyph);
        Select(editor, {0, 0}, {1, 1});
        // Over the ink at column 4 and on to its right.
        Drag(editor, {{0, 0}, {2, 1}, {3, 1}, {4, 2}});
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"......", "....#.", "....##", "....##"}));
        QCOMPARE(editor.SelectedCells(), QRect(4, 2, 2, 2));
        QCOMPARE(editor.undoStack->count(), 1);
        QCOMPARE(editor.undoStack->undoText(), QStringLiteral("Move Selection"));
        QVERIFY(!ShowsWorkGlyph(editor));  // the outline shows

        // Back over it: the ink it passed is still there.
        Drag(editor, {{4, 2}, {3, 2}, {1, 1}});
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"......", ".##.#.", ".##.#.", "......"}));
        editor.cmdUndo->click();
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"......", "....#.", "....##", "....##"}));
        editor.cmdUndo->click();
        QCOMPARE(editor.WorkGlyph, glyph);
        QCOMPARE(editor.SelectedCells(), QRect(0, 0, 2, 2));
        editor.cmdRedo->click();
        QCOMPARE(editor.SelectedCells(), QRect(4, 2, 2, 2));

        // Dropped where it shows, and OK stores that.
        editor.cmdSelect->click();
        QVERIFY(editor.SelectedCells().isEmpty());
        QVERIFY(ShowsWorkGlyph(editor));
        editor.cmdOK->click();
        QCOMPARE(Rows(table_[kEntry]), (QStringList{"......", "....#.", "....##", "....##"}));
    }

    // Each arrow is a step of one cell; at the edge some of the selection stays on the glyph,
    // and a step that moves nothing is not taken.
    void theArrowsMoveTheSelection() {
        frmEdit& editor = Open(GlyphFromRows({"#..", "...", "..."}));
        Select(editor, {0, 0}, {0, 0});
        editor.picEdit->setFocus();
        QTest::keyClick(editor.picEdit, Qt::Key_Right);
        QTest::keyClick(editor.picEdit, Qt::Key_Down);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"...", ".#.", "..."}));
        QCOMPARE(editor.undoStack->count(), 2);
        for (int i = 0; i < 4; ++i) QTest::keyClick(editor.picEdit, Qt::Key_Right);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"...", "..#", "..."}));
        QCOMPARE(editor.undoStack->count(), 3);

        // Alt+arrows stay the whole glyph's shift, taking the selection's picture along.
        QTest::keyClick(editor.picEdit, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"..#", "...", "..."}));
        QVERIFY(editor.SelectedCells().isEmpty());
    }

    void copyCutAndPasteGoThroughTheClipboard() {
        frmEdit& editor = Open(GlyphFromRows({".#..", "###.", "...."}, 3, 5));
        Select(editor, {0, 0}, {1, 1});
        QTest::keySequence(&editor, QKeySequence::Copy);
        // The part keeps its place on the line, and any pixel editor takes its picture.
        const std::optional<Glyph> copied = ClipboardGlyph();
        QVERIFY(copied);
        QCOMPARE(*copied, GlyphFromRows({".#", "##"}, 3, 5));
        QCOMPARE(
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(),
            QSize(2, 2));
        QCOMPARE(editor.undoStack->count(), 0);

        QTest::keySequence(&editor, QKeySequence::Cut);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"....", "..#.", "...."}));
        QCOMPARE(editor.undoStack->undoText(), QStringLiteral("Cut"));

        // Pasted into the selection's corner, floating: it can be moved on before it drops.
        Select(editor, {2, 1}, {2, 1});
        QTest::keySequence(&editor, QKeySequence::Paste);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"....", "..##", "..##"}));
        QCOMPARE(editor.SelectedCells(), QRect(2, 1, 2, 2));
        QTest::keyClick(editor.picEdit, Qt::Key_Up);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"...#", "..##", "...."}));
        QCOMPARE(editor.undoStack->count(), 3);  // cut, paste, move
        editor.cmdUndo->click();
        editor.cmdUndo->click();
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"....", "..#.", "...."}));

        // Without a selection, copy takes the whole glyph, as the main window's copy does.
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+Shift+A")));
        QTest::keySequence(&editor, QKeySequence::Copy);
        QCOMPARE(*ClipboardGlyph(), editor.WorkGlyph);

        // In a text box the keys are the box's own.
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        editor.txtWidth->setFocus();
        editor.txtWidth->selectAll();
        QTest::keySequence(editor.txtWidth, QKeySequence::Paste);
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("12"));
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"....", "..#.", "...."}));
    }

    // A picture from another program pastes as its dark pixels; a glyph too small for it
    // grows to hold it, and the step undoes whole.
    void aPicturePastesIntoAGlyphThatGrowsToHoldIt() {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(2, 1, qRgb(40, 40, 90));
        QGuiApplication::clipboard()->setImage(picture);
        Glyph empty;
        empty.Pixels = PixelGrid(1, 1);
        empty.ScreenY = 4;
        frmEdit& editor = Open(empty);

        editor.cmdPaste->click();
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"#..", "..#"}));
        QCOMPARE(editor.WorkGlyph.ScreenY, 4);
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("3"));
        QCOMPARE(editor.txtHeight->text(), QStringLiteral("2"));
        QCOMPARE(editor.picEdit->size(), QSize(27, 19));
        QVERIFY(editor.cmdSelect->isChecked());
        QCOMPARE(editor.undoStack->undoText(), QStringLiteral("Paste"));

        editor.cmdUndo->click();
        QCOMPARE(editor.WorkGlyph, empty);
        QCOMPARE(editor.picEdit->size(), QSize(3, 3));
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("0"));
        QVERIFY(fake_.messages.empty());
    }

    // What cannot be pasted says why, and changes nothing.
    void aPasteThatCannotBeHeldIsRefused_data() {
        QTest::addColumn<QImage>("picture");  // a null one: an empty clipboard
        QTest::addColumn<QString>("said");
        QImage wide(250, 3, QImage::Format_RGB32);
        wide.fill(Qt::black);
        QTest::newRow("past the font file's 255 columns") << wide << "at most 255 x 255";
        QTest::newRow("nothing to paste") << QImage() << "holds no glyph or picture";
    }
    void aPasteThatCannotBeHeldIsRefused() {
        QFETCH(QImage, picture);
        QFETCH(QString, said);
        if (picture.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setImage(picture);
        const Glyph glyph = GlyphFromRows({"#.........", "..........", ".........#"});
        frmEdit& editor = Open(glyph);
        Select(editor, {9, 2}, {9, 2});

        QTest::keySequence(&editor, QKeySequence::Paste);

        QCOMPARE(fake_.messages.size(), std::size_t(1));
        QVERIFY2(fake_.messages[0].text.contains(said), qPrintable(fake_.messages[0].text));
        QCOMPARE(editor.WorkGlyph, glyph);
        QCOMPARE(editor.undoStack->count(), 0);
    }
};

QTEST_MAIN(EditSelectionTest)
#include "EditSelection_test.moc"
