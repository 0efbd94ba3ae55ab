// The Glyph Table window and the Glyphs menu: the table's choice of glyphs by mouse and keys,
// following the main window, its drawing, and the transforms of the chosen glyphs as steps of
// the font's history, refused whole where the font file could not hold the result.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

#include "charset/Scripts.h"
#include "font/CodeList.h"
#include "support/EditorFixture.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "ui/common/CodeText.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"
#include "ui/main/frmGlyphTable.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;
using orvex::testing::Rows;

namespace {

// Capitals A to Z on one baseline, row 6 from the line's top, as a font of the game has them,
// with the rest of the font blank.
GlyphTable LetterFont() {
    GlyphTable table;
    table.MakeBlank();
    for (int code = 'A'; code <= 'Z'; ++code)
        table[code] = GlyphFromRows({".#.", "#.#", "###", "#.#"}, 0, 2);
    return table;
}

// The main window with its Glyph Table open and active.
struct TableFixture : MainWindowFixture {
    explicit TableFixture(GlyphTable font = LetterFont()) : MainWindowFixture(std::move(font)) {
        window->show();
        window->mnuGlyphsTable->trigger();
        tableWindow = window->GlyphTableWindow;
        if (!tableWindow || !QTest::qWaitForWindowActive(tableWindow))
            qWarning("the Glyph Table is not shown");
    }
    frmGlyphTable* tableWindow = nullptr;

    QPoint CellCentre(int code) const {
        const int border = tableWindow->picTable->Border();
        return tableWindow->Layout().Cell(code).center() + QPoint(border, border);
    }
    void Click(int code, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(tableWindow->picTable, Qt::LeftButton, modifiers, CellCentre(code));
    }
    void Drag(int from, int to) {
        QTest::mousePress(tableWindow->picTable, Qt::LeftButton, {}, CellCentre(from));
        QMouseEvent move(QEvent::MouseMove, CellCentre(to),
                         tableWindow->picTable->mapToGlobal(CellCentre(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tableWindow->picTable, &move);
        QTest::mouseRelease(tableWindow->picTable, Qt::LeftButton, {}, CellCentre(to));
    }
    // The codes chosen, as a list of codes and ranges: "0x41-0x46".
    QString Chosen() const {
        return QString::fromStdString(FormatCodeList(tableWindow->Selection().Codes().Codes()));
    }
    // The table chooses these codes as the user does: a click, then Shift+clicks.
    void Choose(int first, int last) {
        Click(first);
        if (last != first) Click(last, Qt::ShiftModifier);
    }
};

// Whether the part of the table on show is exactly what drawing all of it afresh gives.
bool ShowsTable(const frmGlyphTable& table, const GlyphTable& font) {
    const DrawingSurface& surface = *table.picTable;
    QImage fresh(surface.Canvas().size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    PaintGlyphTableLines(fresh, surface.CanvasOrigin(), table.Layout());
    PaintGlyphTableCells(fresh, surface.CanvasOrigin(), font, table.Layout(),
                         GlyphTableLook{table.Selection().Codes(), table.Selection().Current()},
                         table.Labels(), CodeSet::All());
    const QRect shown =
        surface.visibleRegion().boundingRect().translated(-surface.Border(), -surface.Border()) &
        surface.CanvasRect();
    if (shown.isEmpty()) return false;
    const QRect onCanvas = shown.translated(-surface.CanvasOrigin());
    return fresh.copy(onCanvas) == surface.Canvas().copy(onCanvas);
}

}  // namespace

class GlyphTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step is a click ("click 65", "shift 70", "ctrl 80"), a drag ("drag 65 99") or a key
    // ("Right", "S-Down" with Shift, "C-A" for Ctrl+A).
    void theMouseAndTheKeysChooseCodes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("current");
        QTest::newRow("a click chooses one") << QStringList{"click 65"} << "0x41" << 65;
        QTest::newRow("Shift+click reaches from the anchor")
            << QStringList{"click 65", "shift 70", "shift 60"} << "0x3C-0x41" << 60;
        QTest::newRow("Ctrl+click adds and takes away")
            << QStringList{"click 65", "ctrl 80", "ctrl 65"} << "0x50" << 65;
        QTest::newRow("Shift+click reaches from the last Ctrl+click")
            << QStringList{"click 10", "ctrl 20", "shift 22"} << "0x14-0x16" << 22;
        QTest::newRow("a drag reaches from the press")
            << QStringList{"drag 99 65"} << "0x41-0x63" << 65;
        QTest::newRow("arrows move and choose one")
            << QStringList{"click 65", "Right", "Down"} << "0x52" << 82;
        QTest::newRow("Shift+arrows reach from the anchor")
            << QStringList{"click 65", "S-Right", "S-Right", "S-Down"} << "0x41-0x53" << 83;
        QTest::newRow("Shift+Up reaches back past the anchor")
            << QStringList{"click 65", "S-Up"} << "0x31-0x41" << 49;
        QTest::newRow("End") << QStringList{"click 65", "End"} << "0xFF" << 255;
        QTest::newRow("Shift+Home") << QStringList{"click 65", "S-Home"} << "0x00-0x41" << 0;
        QTest::newRow("steps before the first code stay")
            << QStringList{"click 1", "Left", "Left", "Up"} << "0x00" << 0;
        QTest::newRow("steps past the last code stay")
            << QStringList{"click 250", "Down", "End", "Right"} << "0xFF" << 255;
        QTest::newRow("Ctrl+A chooses all") << QStringList{"click 65", "C-A"} << "0x00-0xFF" << 65;
    }
    void theMouseAndTheKeysChooseCodes() {
        QFETCH(QStringList, steps);
        QFETCH(QString, chosen);
        QFETCH(int, current);
        TableFixture f;
        for (const QString& step : steps) {
            const QStringList words = step.split(u' ');
            if (words[0] == "click") f.Click(words[1].toInt());
            if (words[0] == "shift") f.Click(words[1].toInt(), Qt::ShiftModifier);
            if (words[0] == "ctrl") f.Click(words[1].toInt(), Qt::ControlModifier);
            if (words[0] == "drag") f.Drag(words[1].toInt(), words[2].toInt());
            const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {"Right", {Qt::Key_Right, {}}},
                {"Left", {Qt::Key_Left, {}}},
                {"Up", {Qt::Key_Up, {}}},
                {"Down", {Qt::Key_Down, {}}},
                {"End", {Qt::Key_End, {}}},
                {"S-Right", {Qt::Key_Right, Qt::ShiftModifier}},
                {"S-Up", {Qt::Key_Up, Qt::ShiftModifier}},
                {"S-Down", {Qt::Key_Down, Qt::ShiftModifier}},
                {"S-Home", {Qt::Key_Home, Qt::ShiftModifier}},
                {"C-A", {Qt::Key_A, Qt::ControlModifier}}};
            if (const auto key = keys.find(step); key != keys.end())
                QTest::keyClick(f.tableWindow->picTable, key->second.first, key->second.second);
        }
        QCOMPARE(f.Chosen(), chosen);
        QCOMPARE(f.tableWindow->Selection().Current(), current);
        // The main window went along, and the table draws what it chose.
        QCOMPARE(f.window->CurrentEntry, current);
        QVERIFY(ShowsTable(*f.tableWindow, f.table));
    }

    // The main window's code moves the table's current code and keeps what it chose; a double
    // click or Return opens the editor on a code.
    void theTableAndTheMainWindowFollowEachOther() {
        TableFixture f;
        f.Choose(65, 70);
        f.window->cmdNext->click();
        QCOMPARE(f.tableWindow->Selection().Current(), 71);
        QCOMPARE(f.Chosen(), QStringLiteral("0x41-0x46"));
        QVERIFY(f.tableWindow->lblChosen->text().startsWith(CodeName(71)));

        int edited = -1;
        testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
            if (editor) edited = editor->EditedEntry();
        });
        QTest::mouseDClick(f.tableWindow->picTable, Qt::LeftButton, {}, f.CellCentre(0xC6));
        QCOMPARE(edited, 0xC6);
        QCOMPARE(f.window->CurrentEntry, 0xC6);
        testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
            if (editor) edited = editor->EditedEntry();
        });
        QTest::keyClick(f.tableWindow->picTable, Qt::Key_Right);
        QTest::keyClick(f.tableWindow->picTable, Qt::Key_Return);
        QCOMPARE(edited, 0xC7);
    }

    // The cells are laid out for the font's largest placement and size, at 1:1 or 2:1, and the
    // glyphs stand in them at their placement; the tooltip names the code and its character.
    void cellsHoldTheGlyphsAtTheirPlacement() {
        GlyphTable font = LetterFont();
        // A tall I further right: the line box reaches from (0, 1) to (10, 11).
        font['I'] = GlyphFromRows({"#", "#", "#", "#", "#", "#", "#", "#", "#", "#"}, 9, 1);
        TableFixture f(font);
        for (QRadioButton* scale : {f.tableWindow->optScale1, f.tableWindow->optScale2}) {
            scale->click();
            const int s = scale == f.tableWindow->optScale2 ? 2 : 1;
            const GlyphTableLayout& layout = f.tableWindow->Layout();
            QCOMPARE(layout.Scale(), s);
            // 10 x 10 pixels, 20 x 20 at 2:1, in steps of 8.
            const int box = s == 1 ? 16 : 24;
            QCOMPARE(layout.Box('A').size(), QSize(box, box));
            QCOMPARE(layout.Size(),
                     QSize(16 * layout.Pitch().width() + 1, 16 * layout.Pitch().height() + 1));
            QCOMPARE(f.tableWindow->picTable->size(), layout.Size() + QSize(2, 2));
            // Placement (0, 1) is the box's top-left pixel: no glyph reaches the line's top row.
            const QPoint origin = layout.GlyphOrigin('I');
            QCOMPARE(origin, layout.Box('I').topLeft() - QPoint(0, s));
            const auto pixel = [&](QPoint at) {
                return f.tableWindow->picTable->PixelAt(at.x(), at.y());
            };
            QCOMPARE(pixel(origin + QPoint(9 * s, 1 * s)), 0u);
            QCOMPARE(pixel(origin + QPoint(10 * s - 1, 11 * s - 1)), 0u);
            QCOMPARE(pixel(origin + QPoint(9 * s - 1, 1 * s)), 0xFFFFFFu);
            QCOMPARE(pixel(origin + QPoint(10 * s, 11 * s - 1)), 0xFFFFFFu);
            QCOMPARE(pixel(layout.GlyphOrigin('A') + QPoint(1 * s, 2 * s)), 0u);
            QVERIFY(ShowsTable(*f.tableWindow, f.table));
        }
        QHelpEvent help(QEvent::ToolTip, f.CellCentre('A'),
                        f.tableWindow->picTable->mapToGlobal(f.CellCentre('A')));
        QApplication::sendEvent(f.tableWindow->picTable, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("65 (0x41): A, U+0041"));
    }

    // A grid larger than the window scrolls, and shows the cells that come into view as they
    // are now: drawn as they appear, after a step or a change of what is chosen too.
    void aLargeGridShowsWhatScrollingBringsIntoView() {
        GlyphTable font = LetterFont();
        for (int code = 0; code < GlyphTable::kGlyphCount; code += 17)
            font[code] = GlyphFromRows({"#.#", ".#."}, 90, 90);
        TableFixture f(font);
        f.tableWindow->resize(300, 240);
        QTest::qWait(1);
        QScrollBar* across = f.tableWindow->picTableArea->horizontalScrollBar();
        QScrollBar* down = f.tableWindow->picTableArea->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        QVERIFY(ShowsTable(*f.tableWindow, f.table));
        QTest::keyClick(f.tableWindow->picTable, Qt::Key_A, Qt::ControlModifier);
        f.window->mnuGlyphsInvert->trigger();
        for (const auto& [x, y] : {std::pair{across->maximum(), down->maximum()},
                                   std::pair{across->maximum() / 2, 0}, std::pair{0, 0}}) {
            across->setValue(x);
            down->setValue(y);
            QVERIFY(ShowsTable(*f.tableWindow, f.table));
        }
    }

    // A transform of the chosen glyphs is one step named with their count, which undo and
    // redo take back and put in again whole; the table shows each state.
    void aTransformOfTheChosenGlyphsIsOneStep() {
        TableFixture f;
        const GlyphTable before = f.table;
        f.Choose('A', 'Z');
        f.window->mnuGlyphsBold->trigger();
        QCOMPARE(f.document.History().count(), 1);
        QCOMPARE(f.document.History().undoText(), QStringLiteral("Bold (26 glyphs)"));
        QCOMPARE(f.window->mnuEditUndo->text(), QStringLiteral("&Undo Bold (26 glyphs)"));
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            const bool letter = code >= 'A' && code <= 'Z';
            QVERIFY(letter ? f.table[code].Width == 4 : f.table[code] == before[code]);
        }
        QCOMPARE(Rows(f.table['Q']), (QStringList{".##.", "####", "####", "####"}));
        QVERIFY(ShowsTable(*f.tableWindow, f.table));
        const GlyphTable bold = f.table;

        f.window->mnuEditUndo->trigger();
        QVERIFY(testing::SameFont(f.table, before));
        QVERIFY(ShowsTable(*f.tableWindow, f.table));
        f.window->mnuEditRedo->trigger();
        QVERIFY(testing::SameFont(f.table, bold));
        QVERIFY(ShowsTable(*f.tableWindow, f.table));
        // The table's own keys reach the history.
        QTest::keyClick(f.tableWindow->picTable, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(testing::SameFont(f.table, before));
    }

    // Alt and an arrow move the chosen glyphs in the table; without a table on screen the
    // Glyphs menu works on the glyph on show.
    void movesWorkOnTheChosenGlyphsOrTheOneOnShow() {
        TableFixture f;
        f.Choose('A', 'C');
        QTest::keyClick(f.tableWindow->picTable, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(f.document.History().undoText(), QStringLiteral("Move Down (3 glyphs)"));
        for (int code : {'A', 'B', 'C'}) QCOMPARE(f.table[code].ScreenY, 3);
        QCOMPARE(f.table['D'].ScreenY, 2);

        f.tableWindow->close();
        testing::ShowEntry(*f.window, 'Z');
        f.window->mnuGlyphsMoveRight->trigger();
        QCOMPARE(f.document.History().undoText(), QStringLiteral("Move Right (1 glyph)"));
        QCOMPARE(f.table['Z'].ScreenX, 1);
        QCOMPARE(f.table['A'].ScreenX, 0);
    }

    // A result the font file cannot hold refuses the whole step, naming the first glyph that
    // would not fit, and changes nothing.
    void aResultThatCannotBeHeldIsRefusedWhole_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("named");
        QTest::newRow("Move Up past the line's top") << "mnuGlyphsMoveUp"
                                                     << "glyph 67:";
        QTest::newRow("Scale ×3 past 255") << "mnuGlyphsScale3"
                                           << "glyph 67:";
    }
    void aResultThatCannotBeHeldIsRefusedWhole() {
        QFETCH(QString, item);
        QFETCH(QString, named);
        GlyphTable font = LetterFont();
        font['C'] = GlyphFromRows({"#", "#"}, 0, 0);  // ink on the line's top row
        font['C'].Width = 90;
        font['C'].Pixels = PixelGrid(90, 2);
        font['C'].Pixels.Set(0, 0, PixelGrid::kInk);
        font['D'] = font['C'];
        TableFixture f(font);
        f.Choose('A', 'Z');
        f.window->findChild<QAction*>(item)->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QVERIFY2(f.desktop.messages[0].text.contains(named),
                 qPrintable(f.desktop.messages[0].text));
        QVERIFY(f.desktop.messages[0].text.contains(QStringLiteral("nothing changed")));
        QVERIFY(testing::SameFont(f.table, font));
        QCOMPARE(f.document.History().count(), 0);
        QVERIFY(!f.document.HasUnsavedChanges());
    }

    // The transforms that need a number ask for it, with its default; cancelled, nothing
    // changes.
    void theNumbersATransformNeedsAreAsked() {
        TableFixture f;
        f.Choose('A', 'B');
        f.window->mnuGlyphsItalic->trigger();
        QCOMPARE(f.desktop.numberRequests.size(), std::size_t(1));
        QCOMPARE(f.desktop.numberRequests[0].fields.size(), 1);
        QCOMPARE(f.desktop.numberRequests[0].fields[0].value, 4);
        QCOMPARE(f.document.History().count(), 0);

        f.desktop.numberReplies.push_back(QList<int>{0, 1, 2, 0});  // left, top, right, bottom
        f.window->mnuGlyphsExpand->trigger();
        QCOMPARE(f.desktop.numberRequests.back().fields.size(), 4);
        QCOMPARE(f.document.History().undoText(), QStringLiteral("Expand (2 glyphs)"));
        QCOMPARE(Rows(f.table['A']), (QStringList{".....", ".#...", "#.#..", "###..", "#.#.."}));
        QCOMPARE(f.table['A'].ScreenY, 1);  // the ink stays where it stood

        f.Click('C');
        f.desktop.numberReplies.push_back(QList<int>{1});
        f.window->mnuGlyphsSetWidth->trigger();
        QCOMPARE(f.desktop.numberRequests.back().fields[0].value, 3);  // the width on show
        QCOMPARE(Rows(f.table['C']), (QStringList{".", "#", "#", "#"}));
    }

    // The context menu offers the clipboard and the transforms, and works on the glyph under
    // the pointer unless it is among those chosen.
    void theContextMenuWorksOnTheGlyphsUnderIt() {
        TableFixture f;
        f.Choose('A', 'D');
        QTest::mousePress(f.tableWindow->picTable, Qt::RightButton, {}, f.CellCentre('B'));
        QCOMPARE(f.Chosen(), QStringLiteral("0x41-0x44"));
        QTest::mousePress(f.tableWindow->picTable, Qt::RightButton, {}, f.CellCentre('X'));
        QCOMPARE(f.Chosen(), QStringLiteral("0x58"));
        const QList<QAction*> items = f.tableWindow->mnuContext->actions();
        for (QAction* item :
             {f.window->mnuEditCopyGlyph, f.window->mnuEditPasteGlyph, f.window->mnuGlyphsBold,
              f.window->mnuGlyphsSetWidth, f.window->mnuGlyphsMove->menuAction()})
            QVERIFY2(items.contains(item), qPrintable(item->objectName()));
        QVERIFY(!items.contains(f.window->mnuGlyphsTable));
    }
};

QTEST_MAIN(GlyphTableTest)
#include "GlyphTable_test.moc"
