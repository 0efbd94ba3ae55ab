// The glyph editor's tools, undo and redo, the pointer readout and Previous/Next.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <functional>
#include <map>
#include <memory>

#include "support/EditorFixture.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/EditGridPainter.h"
#include "ui/editor/frmEdit.h"

using orvex::frmEdit;
using orvex::Glyph;
using orvex::GlyphTable;
using orvex::PixelGrid;
using orvex::testing::OnSurface;
using orvex::testing::Rows;
using orvex::testing::ShowsWorkGlyph;

namespace {

// Drives the glyph editor with shortcuts, buttons, mouse events and direct handler calls, then
// compares its working glyph, its drawn surface and its boxes with expected values. Each test
// draws a picture as text rows, opens the editor on it and acts on the window. Edits gather in the
// working glyph and the undo stack, and the table is compared separately to show when they get
// out. The editor is dropped after each test, while the glyph table lives on in the test object,
// so a test that needs neighbouring entries fills them before opening.
constexpr int kEntry = 65;

// A glyph drawn as text rows, '#' for ink.
Glyph FromRows(const QStringList& rows) {
    Glyph glyph;
    glyph.Height = std::int16_t(rows.size());
    // The first row sets the width, so later rows must not be longer. For an empty list value(0)
    // gives an empty string, and the glyph is 0 x 0.
    glyph.Width = std::int16_t(rows.value(0).size());
    // Offsets that differ from zero and from each other, so a step that resets or swaps them shows
    // up in a comparison.
    glyph.ScreenX = 1;
    glyph.ScreenY = 2;
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#')) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the test it is named after.
class EditToolsTest : public QObject {
    Q_OBJECT

    GlyphTable table_;
    // Declared after table_, so it is destroyed before it.
    std::unique_ptr<frmEdit> editor_;

    // After this the table's entry equals the given glyph, which is why tests can compare the
    // table with what they passed in.
    frmEdit& Open(const Glyph& glyph, int entry = kEntry) {
        return orvex::testing::ShowEditor(table_, editor_, glyph, entry);
    }

    // Searches by object name through all levels of children. It gives null if no tool button has
    // that name.
    static QToolButton* Tool(frmEdit& editor, const QString& name) {
        return editor.findChild<QToolButton*>(name);
    }

private Q_SLOTS:
    // Runs after every data row as well as every plain test, so no history or zoom carries over.
    // Table entries do carry over.
    void cleanup() { editor_.reset(); }

    void toolsChangeTheWholeGrid_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QStringList>("after");
        // Every tool starts from this 4 x 3 picture, ink on all four edges.
        QTest::newRow("shift left") << "cmdShiftLeft"
                                    << "Alt+Left" << QStringList{".#..", "#...", "##.."};
        QTest::newRow("shift right") << "cmdShiftRight"
                                     << "Alt+Right" << QStringList{".#.#", "..#.", ".###"};
        // The row pushed out is lost and a blank one comes in on the other side: "#.#." disappears
        // and "###." moves from row 2 to row 1. Nothing wraps round.
        QTest::newRow("shift up") << "cmdShiftUp"
                                  << "Alt+Up" << QStringList{".#..", "###.", "...."};
        QTest::newRow("shift down") << "cmdShiftDown"
                                    << "Alt+Down" << QStringList{"....", "#.#.", ".#.."};
        QTest::newRow("flip horizontally") << "cmdFlipHorizontal"
                                           << "Ctrl+Shift+H" << QStringList{".#.#", "..#.", ".###"};
        // The first and last rows change places and the middle one stays.
        QTest::newRow("flip vertically") << "cmdFlipVertical"
                                         << "Ctrl+Shift+V" << QStringList{"###.", ".#..", "#.#."};
        QTest::newRow("invert") << "cmdInvert"
                                << "Ctrl+I" << QStringList{".#.#", "#.##", "...#"};
        QTest::newRow("clear") << "cmdClear"
                               << "Ctrl+Shift+Del" << QStringList{"....", "....", "...."};
    }
    void toolsChangeTheWholeGrid() {
        QFETCH(QString, tool);
        QFETCH(QString, shortcut);
        QFETCH(QStringList, after);
        const Glyph before = FromRows({"#.#.", ".#..", "###."});
        frmEdit& editor = Open(before);
        QToolButton* button = Tool(editor, tool);
        QVERIFY(button);
        // The tooltip must name the shortcut. On failure the message prints the tooltip found.
        QVERIFY2(button->toolTip().contains(shortcut), qPrintable(button->toolTip()));

        // By its shortcut, then undone, then by its button: the same change each time.
        QTest::keySequence(&editor, QKeySequence(shortcut));
        QCOMPARE(Rows(editor.WorkGlyph), after);
        QVERIFY(ShowsWorkGlyph(editor));
        // The whole grid changes as one step, so a single undo has to bring back the full picture.
        QCOMPARE(editor.undoStack->count(), 1);
        editor.cmdUndo->click();
        QCOMPARE(editor.WorkGlyph, before);
        QVERIFY(ShowsWorkGlyph(editor));
        // Undo has restored the first picture, so the button starts from the same cells as the
        // shortcut did.
        button->click();
        QCOMPARE(Rows(editor.WorkGlyph), after);
        // The metrics stay as they were.
        QCOMPARE(editor.WorkGlyph.Width, 4);
        QCOMPARE(editor.WorkGlyph.ScreenX, 1);
        QCOMPARE(editor.WorkGlyph.ScreenY, 2);
        QCOMPARE(table_[kEntry], before);  // nothing reaches the table before OK
    }

    void toolsLeaveCellsBeyondTheSizeAlone() {
        // After an Update to width 0 the old grid stays under the new size: nothing to change.
        Glyph glyph = FromRows({"#.", ".#"});
        // Only the size changes; the 2 x 2 grid keeps its ink. A tool that went by the grid's own
        // size instead of the glyph's would alter it here.
        glyph.Width = 0;
        frmEdit& editor = Open(glyph);
        editor.cmdInvert->click();
        editor.cmdShiftRight->click();
        QCOMPARE(editor.WorkGlyph, glyph);
        QCOMPARE(editor.undoStack->count(), 0);  // a change of nothing is no step
    }

    void eachStepUndoesAndRedoes_data() {
        QTest::addColumn<std::function<void(frmEdit&)>>("step");
        QTest::addColumn<QString>("name");

        // The explicit std::function is needed because a data row checks the type of each value
        // against its column, and a bare lambda has a type of its own.
        QTest::newRow("a stroke, press to release")
            << std::function<void(frmEdit&)>([](frmEdit& editor) {
                   // At 8 pixels a cell, (4, 4) lies in cell (0, 0), (28, 20) in (3, 2) and (28,
                   // 4) in (3, 0). Two moves between press and release must still make one step.
                   QTest::mousePress(editor.picEdit, Qt::LeftButton, {}, OnSurface(4, 4));
                   QTest::mouseMove(editor.picEdit, OnSurface(28, 20));
                   QTest::mouseMove(editor.picEdit, OnSurface(28, 4));
                   QTest::mouseRelease(editor.picEdit, Qt::LeftButton, {}, OnSurface(28, 4));
               })
            << "Stroke";
        QTest::newRow("an erasing stroke") << std::function<void(frmEdit&)>([](frmEdit& editor) {
            // Runs from cell (0, 0) to (2, 2), both inked in the starting picture. An erasing
            // stroke over blank cells would leave the glyph equal and fail the check that it
            // changed.
            QTest::mousePress(editor.picEdit, Qt::RightButton, {}, OnSurface(4, 4));
            QTest::mouseMove(editor.picEdit, OnSurface(20, 20));
            QTest::mouseRelease(editor.picEdit, Qt::RightButton, {}, OnSurface(20, 20));
        }) << "Stroke";
        QTest::newRow("an Update that resizes")
            << std::function<void(frmEdit&)>([](frmEdit& editor) {
                   // Narrower, taller and with a negative X all at once, so undo has to put back
                   // the ink, the surface size and three boxes together.
                   editor.txtWidth->setText(QStringLiteral("2"));
                   editor.txtHeight->setText(QStringLiteral("6"));
                   editor.txtX->setText(QStringLiteral("-4"));
                   editor.cmdUpdate->click();
               })
            << "Update";
        QTest::newRow("an Update to an unappliable size")
            << std::function<void(frmEdit&)>([](frmEdit& editor) {
                   // A height that cannot be applied still changes the glyph, so it counts as a
                   // step and must undo like any other.
                   editor.txtHeight->setText(QStringLiteral("-3"));
                   editor.cmdUpdate->click();
               })
            << "Update";
        QTest::newRow("a tool") << std::function<void(frmEdit&)>([](frmEdit& editor) {
            editor.cmdFlipVertical->click();
        }) << "Flip Vertically";
    }
    void eachStepUndoesAndRedoes() {
        QFETCH(std::function<void(frmEdit&)>, step);
        QFETCH(QString, name);
        frmEdit& editor = Open(FromRows({"#.#.", ".#..", "###."}));
        const Glyph before = editor.WorkGlyph;
        // The widget's size is kept apart from the glyph, since a resize that is undone must also
        // bring the surface back to its old size.
        const QSize surfaceBefore = editor.picEdit->size();

        step(editor);
        const Glyph after = editor.WorkGlyph;
        const QSize surfaceAfter = editor.picEdit->size();
        QVERIFY(after != before);
        QCOMPARE(editor.undoStack->count(), 1);
        // The name in the data row is the text that follows "Undo " in the tooltip.
        QVERIFY(editor.cmdUndo->toolTip().contains(QStringLiteral("Undo ") + name));

        editor.cmdOK->setFocus();  // the boxes keep Ctrl+Z for their own text
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.WorkGlyph, before);
        QCOMPARE(editor.picEdit->size(), surfaceBefore);
        QCOMPARE(editor.txtWidth->text(), QString::number(before.Width));
        QCOMPARE(editor.txtHeight->text(), QString::number(before.Height));
        QCOMPARE(editor.txtX->text(), QString::number(before.ScreenX));
        QVERIFY(ShowsWorkGlyph(editor));

        // Redo answers to two shortcuts. Ctrl+Shift+Z is tried here; the undo further down then
        // gives Ctrl+Y something to redo.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.WorkGlyph, after);
        QCOMPARE(editor.picEdit->size(), surfaceAfter);
        QVERIFY(ShowsWorkGlyph(editor));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.WorkGlyph, after);
        QCOMPARE(editor.txtX->text(), QString::number(after.ScreenX));
    }

    void drawingTakesTheUndoKeysFromTheBoxes() {
        const Glyph loaded = FromRows({"....", "....", "...."});
        frmEdit& editor = Open(loaded);
        editor.txtWidth->setFocus();
        // The typed digit gives the box an undo history of its own. If the box still had the focus
        // after the drawing, Ctrl+Z would take back the digit and leave the new ink.
        QTest::keyClicks(editor.txtWidth, QStringLiteral("9"));
        QTest::mouseClick(editor.picEdit, Qt::LeftButton, {}, OnSurface(12, 12));
        QVERIFY(editor.WorkGlyph != loaded);
        // Sent to whichever widget holds the focus, because where the key lands is what is being
        // tested.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.WorkGlyph, loaded);
    }

    // After Update the keys are the grid's again, so Ctrl+Z undoes the Update rather than the
    // typing in the box it was pressed from.
    void updateGivesTheUndoKeysBackToTheGrid() {
        const Glyph loaded = FromRows({"#...", "....", "...."});
        frmEdit& editor = Open(loaded);
        editor.activateWindow();
        // Keyboard focus takes effect only in an active window, so the focus checks below have to
        // wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.txtWidth->setFocus();
        // With the old text selected, the typed 2 replaces the 4 instead of joining it.
        editor.txtWidth->selectAll();
        QTest::keyClicks(editor.txtWidth, QStringLiteral("2"));
        editor.cmdUpdate->click();  // as its access key does, leaving the focus in the box
        QCOMPARE(editor.WorkGlyph.Width, 2);
        QCOMPARE(QApplication::focusWidget(), editor.picEdit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.WorkGlyph, loaded);
        // The box shows the loaded width again because the Update was undone, not because its own
        // typing was.
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("4"));
    }

    void cancelDropsEveryStep() {
        const Glyph loaded = FromRows({"#.#.", ".#..", "###."});
        orvex::testing::FakePlatform fake;
        // The reply has to be queued before Cancel is clicked. One step, the invert, is still in
        // effect then, so there is work to discard.
        fake.messageReplies.push_back(QMessageBox::Discard);  // at the question Cancel asks
        frmEdit& editor = orvex::testing::ShowEditor(table_, editor_, loaded, kEntry, fake);
        editor.cmdInvert->click();
        editor.cmdShiftDown->click();
        editor.cmdUndo->click();
        editor.cmdCancel->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(table_[kEntry], loaded);

        frmEdit& again = Open(loaded);
        again.cmdInvert->click();
        again.cmdShiftDown->click();
        again.cmdUndo->click();
        again.cmdOK->click();  // OK stores the state on show: inverted, not shifted
        QCOMPARE(Rows(table_[kEntry]), (QStringList{".#.#", "#.##", "...#"}));
    }

    void readoutShowsTheCellUnderThePointer_data() {
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QString>("shown");
        // The y position is 103.4, and 103.4 / 8 is about 12.9. The cell must be found by rounding
        // down, as rounding to the nearest would give 13.
        QTest::newRow("a cell") << QPointF(137 * 8 + 3, 12 * 8 + 7.4) << "x 137, y 12";
        QTest::newRow("the first cell") << QPointF(0, 0) << "x 0, y 0";
        // The last pixel of the last cell: 1599 / 8 rounds down to 199 and 119 / 8 to 14.
        QTest::newRow("the last cell") << QPointF(199 * 8 + 7, 14 * 8 + 7) << "x 199, y 14";
        // 1601 / 8 rounds down to 200, one past the last column, so the readout is empty.
        QTest::newRow("past the width") << QPointF(200 * 8 + 1, 3) << "";
        // Cutting -3 / 8 towards zero would give column 0, so positions left of the grid need to
        // be told apart from the first cell.
        QTest::newRow("left of the grid") << QPointF(-3, 3) << "";
    }
    void readoutShowsTheCellUnderThePointer() {
        QFETCH(QPointF, position);
        QFETCH(QString, shown);
        Glyph glyph;
        glyph.Width = 200;
        glyph.Height = 15;
        glyph.Pixels = PixelGrid(200, 15);
        frmEdit& editor = Open(glyph);
        // Calls the handler directly with a canvas position, which keeps the fraction of a pixel.
        editor.picEdit_MouseMove(Qt::NoButton, position);
        QCOMPARE(editor.lblPointer->text(), shown);
        QCOMPARE(editor.WorkGlyph, glyph);  // a move without a button changes nothing
    }

    // One opening is one session: Previous/Next keep each glyph's work in the editor, the
    // history runs over every glyph visited, and OK hands on the changed glyphs together.
    void aSessionKeepsEveryGlyphUntilOK() {
        table_[kEntry + 1] = FromRows({"##", "##"});
        table_[kEntry + 2] = FromRows({"#"});
        frmEdit& editor = Open(FromRows({"#..", "..."}));
        // Copied once the editor is open, so entry 65 already holds the glyph under test.
        const GlyphTable opened = table_;
        // Collects one map per call, so its length tells how often the editor handed glyphs over.
        QList<std::map<int, Glyph>> stored;
        editor.SetGlyphStore([&](const std::map<int, Glyph>& glyphs) { stored.append(glyphs); });
        QCOMPARE(editor.lblCode->text(), QStringLiteral("Code 65"));

        editor.cmdShiftRight->click();
        QTest::keyClick(&editor, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(editor.EditedEntry(), kEntry + 1);
        QCOMPARE(editor.WorkGlyph, table_[kEntry + 1]);
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("2"));
        // Two cells of 8 pixels plus 3 make 19.
        QCOMPARE(editor.picEdit->size(), QSize(19, 19));
        QVERIFY(ShowsWorkGlyph(editor));
        QCOMPARE(editor.lblCode->text(), QStringLiteral("Code 66"));
        QVERIFY(editor.cmdUndo->isEnabled());  // the shift of 65 is still in the history

        editor.cmdInvert->click();
        editor.cmdPrevious->click();  // back to 65 as it was left, shifted
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{".#.", "..."}));
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("3"));
        QVERIFY(ShowsWorkGlyph(editor));

        // Undo goes back through the session, to whichever glyph each step was taken on.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        // The latest step was the invert on 66, so undo leaves 65 and shows 66, although 65 was on
        // view when the keys were pressed.
        QCOMPARE(editor.EditedEntry(), kEntry + 1);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"##", "##"}));
        QCOMPARE(editor.lblCode->text(), QStringLiteral("Code 66"));
        QVERIFY(ShowsWorkGlyph(editor));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        // The next undo takes back the shift and returns to 65, the glyph it was made on.
        QCOMPARE(editor.EditedEntry(), kEntry);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"#..", "..."}));
        QCOMPARE(editor.txtWidth->text(), QStringLiteral("3"));
        QVERIFY(ShowsWorkGlyph(editor));
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        // The two redos run in the order the steps were made: the shift on 65, then the invert on
        // 66, where the editor ends up.
        QCOMPARE(editor.EditedEntry(), kEntry + 1);
        QCOMPARE(Rows(editor.WorkGlyph), (QStringList{"..", ".."}));

        editor.cmdNext->click();    // visited without a change
        QVERIFY(table_ == opened);  // nothing reached the table on the way
        QVERIFY(stored.isEmpty());

        editor.cmdOK->click();
        QCOMPARE(stored.size(), 1);
        // Entries 65 and 66 are handed over. Entry 67 was only visited, so it is left out.
        QCOMPARE(stored[0].size(), std::size_t(2));
        QCOMPARE(Rows(stored[0].at(kEntry)), (QStringList{".#.", "..."}));
        QCOMPARE(Rows(stored[0].at(kEntry + 1)), (QStringList{"..", ".."}));
        // OK leaves the editor on the glyph last shown, even though that one was not changed.
        QCOMPARE(editor.EditedEntry(), kEntry + 2);
    }

    // The codes run from 0 to 255, so each end blocks one direction.
    void previousAndNextStopAtTheEnds_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("blocked");
        QTest::newRow("0") << 0 << "cmdPrevious";
        QTest::newRow("255") << 255 << "cmdNext";
    }
    void previousAndNextStopAtTheEnds() {
        QFETCH(int, entry);
        QFETCH(QString, blocked);
        frmEdit& editor = Open(FromRows({"#"}), entry);
        int stores = 0;
        editor.SetGlyphStore([&](const std::map<int, Glyph>&) { ++stores; });
        QToolButton* button = Tool(editor, blocked);
        QVERIFY(!button->isEnabled());
        // Goes to the action itself, past the disabled button, and must not move to another entry
        // either.
        button->defaultAction()->trigger();
        editor.cmdOK->setFocus();
        // Presses the key for the blocked direction: Ctrl+PageUp at 0, Ctrl+PageDown at 255.
        QTest::keyClick(&editor, entry == 0 ? Qt::Key_PageUp : Qt::Key_PageDown,
                        Qt::ControlModifier);
        editor.cmdOK->click();
        QCOMPARE(editor.EditedEntry(), entry);
        // With no glyph changed, OK does not call the store at all, not even with an empty map.
        QCOMPARE(stores, 0);
    }
};

// Supplies main with a QApplication. The .moc include that follows is needed because a class with
// Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(EditToolsTest)
#include "EditTools_test.moc"
