// The main window's frame, controls and menus, the glyph browser and the sample line.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "ui/common/DrawingSurface.h"
#include "ui/main/frmGlyphTable.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;

namespace {

// PixelAt gives colours without an alpha byte, so these constants leave it out too; a value from
// QColor::rgb() carries alpha 0xFF and must be masked with 0xFFFFFF before it is compared with
// one.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kCyan = 0xC0FFFF;
constexpr QRgb kYellow = 0xFFFF80;

// The ink pixels of a surface, as "x,y" strings, within a rectangle.
QStringList InkIn(const DrawingSurface& surface, QRect area, QRgb background) {
    // The pixels come row by row, left to right within a row, and the expected lists must be
    // written in that order because QStringList compares element by element.
    QStringList ink;
    // Clipping lets a caller pass a control's outer size without reading beyond the inner area. A
    // rectangle wholly outside the surface becomes empty and gives an empty list, just as an area
    // without ink does.
    area &= QRect(0, 0, surface.InnerWidth(), surface.InnerHeight());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (surface.PixelAt(x, y) != background) ink << QStringLiteral("%1,%2").arg(x).arg(y);
    return ink;
}

// The top-left ink pixel of each glyph drawn on the sample line (glyphs are one solid block).
QList<QPoint> GlyphCorners(const DrawingSurface& surface) {
    // Each solid block yields exactly one corner, found in reading order. A glyph with holes or a
    // ragged edge could yield several, and two blocks that touch side by side would count as one,
    // so the test glyph must avoid both.
    QList<QPoint> corners;
    for (int y = 0; y < surface.InnerHeight(); ++y)
        for (int x = 0; x < surface.InnerWidth(); ++x) {
            const bool ink = surface.PixelAt(x, y) != kCyan;
            // The test for x > 0 comes first so that no pixel left of the surface is read; a block
            // that starts in column 0 still counts, as the joined second line needs.
            const bool leftInk = x > 0 && surface.PixelAt(x - 1, y) != kCyan;
            const bool upInk = y > 0 && surface.PixelAt(x, y - 1) != kCyan;
            if (ink && !leftInk && !upInk) corners << QPoint(x, y);
        }
    return corners;
}

// Claims a key for one of the window's controls or items; a key claimed twice is a clash.
void Claim(QMap<QString, QString>& claimed, const QKeySequence& key, const QString& owner,
           QStringList& clashes) {
    // A text without an ampersand has an empty mnemonic. Without this return, two such texts would
    // share the empty name and be reported as a clash.
    if (key.isEmpty()) return;
    // The portable form spells a key the same on every platform and in every language, so "Ctrl+N"
    // can be looked up later as a literal. The first owner keeps the key, and each later claimant
    // is reported against that one.
    const QString name = key.toString(QKeySequence::PortableText);
    if (claimed.contains(name))
        clashes << QStringLiteral("%1: %2 and %3").arg(name, claimed[name], owner);
    else
        claimed[name] = owner;
}

// A menu's items each have their own access key within the menu, the submenus' too; their
// shortcuts go to the window's keys.
void ClaimMenuKeys(const QMenu& menu, QMap<QString, QString>& windowKeys, QStringList& clashes) {
    // This map is new in each call, so a submenu reached by the recursion may reuse its parent's
    // letters, while windowKeys and clashes are passed through and gather from all levels.
    QMap<QString, QString> accessKeys;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QKeySequence accessKey = QKeySequence::mnemonic(item->text());
        // An item without an access key is reported through the same list, so one check at the end
        // covers both faults. The Claim that follows ignores the empty key.
        if (accessKey.isEmpty())
            clashes << QStringLiteral("%1 (%2) has no access key")
                           .arg(item->objectName(), item->text());
        Claim(accessKeys, accessKey, item->objectName(), clashes);
        // This goes through the whole list of shortcuts, since an alternative shortcut can clash
        // as well as the primary one that shortcut() returns.
        for (const QKeySequence& shortcut : item->shortcuts())
            Claim(windowKeys, shortcut, item->objectName(), clashes);
        if (item->menu()) ClaimMenuKeys(*item->menu(), windowKeys, clashes);
    }
}

}  // namespace

// Checks the main window by driving its controls, actions and signals and then reading back texts,
// geometry and single pixels of its drawing surfaces. QtTest runs each private slot as a test, and
// a slot whose name ends in _data fills the table for the test of the same name. Every test builds
// its own MainWindowFixture, so glyphs, the current entry and the check box start afresh and the
// tests need no order among themselves.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionNamesVersionAndSite() {
        MainWindowFixture f;
        QCOMPARE(f.window->windowTitle(),
                 QStringLiteral("Orvex Font - Version 2.7.5 - https://orvexfont.example.org"));
        QCOMPARE(f.window->objectName(), QStringLiteral("frmMain"));
    }

    void clientAreaIsFixed() {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->client->size(), QSize(497, 321));
        // Equal minimum and maximum sizes are what keep the user from resizing the frame; the size
        // check alone would pass for a window that could still be stretched.
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
        QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // The export and import filters are made from the table of formats; their texts for the
    // formats written and read stay these, and formats added later come after them.
    void exchangeFiltersNameTheFormats() {
        // Splitting a filter at the bars gives descriptions and patterns in turn, so three formats
        // take six elements.
        const QStringList formats{"BDF fonts", "*.bdf",           "yaff fonts",
                                  "*.yaff",    "PNG font sheets", "*.png"};
        QCOMPARE(frmMain::kExportFilter.split(u'|').mid(0, 6), formats);
        const QStringList import = frmMain::kImportFilter.split(u'|');
        // Ten is the least possible: two elements for the combined entry, six for the three
        // formats and two for All Files. A failed check leaves the test, so the indexing below
        // cannot run past the end of a short list.
        QVERIFY2(import.size() >= 10, qPrintable(frmMain::kImportFilter));
        // Only the beginning and the end of the combined description are fixed, because a format
        // added later lengthens its middle; the pattern below is likewise checked by its beginning
        // alone.
        QVERIFY(import[0].startsWith(QStringLiteral("BDF, yaff")) &&
                import[0].endsWith(QStringLiteral(" fonts")));
        QVERIFY(import[1].startsWith(QStringLiteral("*.bdf;*.yaff;*.png")));
        QCOMPARE(import.mid(2, 6), formats);
        QCOMPARE(import.mid(import.size() - 2), (QStringList{"All Files", "*.*"}));
    }

    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // The rectangles are x, y, width and height within the client area. An empty caption marks
        // a control that shows no text or, for lblInfo, one whose text is left out of this
        // comparison.
        QTest::newRow("picPreview") << "picPreview" << QRect(160, 0, 153, 113) << "";
        QTest::newRow("lblInfo") << "lblInfo" << QRect(328, 8, 137, 73) << "";
        QTest::newRow("picScroll") << "picScroll" << QRect(112, 120, 257, 17) << "";
        QTest::newRow("cmdPrevious") << "cmdPrevious" << QRect(320, 88, 73, 25) << "< &Previous";
        QTest::newRow("cmdNext") << "cmdNext" << QRect(400, 88, 73, 25) << "&Next >";
        QTest::newRow("cmdEdit") << "cmdEdit" << QRect(160, 144, 73, 25) << "E&dit...";
        QTest::newRow("cmdPreview") << "cmdPreview" << QRect(240, 144, 73, 25) << "P&review";
        QTest::newRow("Check1") << "Check1" << QRect(320, 144, 153, 17) << "Font is for Arabic";
        QTest::newRow("Label2") << "Label2" << QRect(8, 176, 97, 17) << "Progress:";
        QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(112, 176, 361, 17) << "";
        QTest::newRow("Label1") << "Label1" << QRect(8, 200, 105, 17) << "Enter your text here:";
        QTest::newRow("txtTest") << "txtTest" << QRect(112, 200, 361, 19)
                                 << "This is a sample text...";
        QTest::newRow("picTest") << "picTest" << QRect(8, 224, 481, 89) << "";
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        MainWindowFixture f;
        auto* control = f.window->client->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        // The text stays empty for a control that is neither button, label nor edit, which matches
        // the empty caption of the picture areas and the progress bar.
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
        // The text of lblInfo depends on the current entry, so it is left to the tests that select
        // one.
        if (auto* label = qobject_cast<QLabel*>(control); label && name != "lblInfo")
            text = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
        QCOMPARE(text, caption);
    }

    // The File menu: the specified items in their order, with the exchange commands in a group
    // of their own before the separator above Exit, which ends the menu.
    void fileMenuEndsWithExit() {
        MainWindowFixture f;
        QStringList items;
        // Each item becomes "name=text shortcut", with a dash for a separator's text, so one list
        // comparison covers order, names, captions and keys together.
        for (QAction* item : f.window->mnuFile->actions())
            items << item->objectName() + "=" + (item->isSeparator() ? "-" : item->text()) +
                         (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString());
        // The numbers in the separators' names do not follow their places: mnuFileBar2 is the last
        // one, directly above Exit.
        QCOMPARE(items, (QStringList{
                            "mnuFileNew=&New Ctrl+N", "mnuFileOpen=&Open Ctrl+O",
                            "mnuFileSave=&Save Ctrl+S", "mnuFileBar1=-",
                            "mnuFileOpenAr=O&pen From Archive", "mnuFileSaveAr=S&ave To Archive",
                            "mnuFileBar3=-", "mnuFileExport=E&xport... Ctrl+E",
                            "mnuFileImportFromFile=&Import From File... Ctrl+I",
                            "mnuFileMergeFromFile=&Merge From File... Ctrl+M", "mnuFileBar4=-",
                            "mnuFileRecent=Recent &Files", "mnuFileBar2=-", "mnuFileExit=&Exit"}));
    }

    // The specified items, in their order; commands added to the other menus come after them,
    // behind a separator, each with its shortcut or as a submenu. Menus of their own that
    // issues added stand between them (glyphsMenuStandsBetweenEditAndHelp).
    void menusHoldTheirItemsInOrder() {
        const QStringList specified{"mnuFile=&File",
                                    "mnuFileNew=&New Ctrl+N",
                                    "mnuFileOpen=&Open Ctrl+O",
                                    "mnuFileSave=&Save Ctrl+S",
                                    "mnuFileBar1=-",
                                    "mnuFileOpenAr=O&pen From Archive",
                                    "mnuFileSaveAr=S&ave To Archive",
                                    "mnuFileBar2=-",
                                    "mnuFileExit=&Exit",
                                    "mnuEdit=&Edit",
                                    "mnuEditEditThisItem=&Edit this item",
                                    "mnuEditImport=&Import from font...",
                                    "mnuHelp=&Help",
                                    "mnuHelpVisitHomePage=&Visit our home page",
                                    "mnuHelpCheckForUpdates=&Check for updates",
                                    "mnuHelpAbout=&About"};
        // The equals sign makes the whole name count, so mnuFileOpen is not taken for
        // mnuFileOpenAr. Only the name is matched here; a specified item with a changed caption or
        // shortcut still passes and is caught by the comparison of whole lines.
        const auto IsSpecified = [&](const QString& name) {
            return std::any_of(specified.begin(), specified.end(),
                               [&](const QString& line) { return line.startsWith(name + "="); });
        };
        MainWindowFixture f;
        QStringList seen;
        for (QAction* menuAction : f.window->menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            // A menu that is not in the list, such as mnuGlyphs, is passed over here and has its
            // own test.
            if (!IsSpecified(menu->objectName())) continue;
            seen << menu->objectName() + "=" + menu->title();
            // Set at the first line that is not specified, and from then on nothing more of this
            // menu is recorded. A specified item that slipped behind the additions is therefore
            // missing from seen, and the final comparison fails.
            bool added = false;
            for (QAction* item : menu->actions()) {
                // The File menu's additions stand before Exit (fileMenuEndsWithExit).
                if (menu == f.window->mnuFile && !IsSpecified(item->objectName())) continue;
                const QString line =
                    item->objectName() + "=" + (item->isSeparator() ? "-" : item->text()) +
                    (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString());
                // The first unlisted line must be the separator that opens the additions. A
                // specified item whose text was altered also lands here and fails at once, with
                // its line as the message.
                if (!added && !specified.contains(line)) {
                    added = true;
                    QVERIFY2(item->isSeparator(), qPrintable(line));
                }
                if (!added)
                    seen << line;
                else
                    QVERIFY2(item->isSeparator() || item->menu() || !item->shortcut().isEmpty(),
                             qPrintable(line));
            }
        }
        QCOMPARE(seen, specified);
    }

    // The Glyphs menu stands between Edit and Help: the Glyph Table, then the transforms, each
    // with its access key, the moves with Alt and an arrow.
    void glyphsMenuStandsBetweenEditAndHelp() {
        MainWindowFixture f;
        QStringList menus;
        for (QAction* menuAction : f.window->menuBar()->actions())
            menus << menuAction->menu()->objectName() + "=" + menuAction->menu()->title();
        QCOMPARE(menus, (QStringList{"mnuFile=&File", "mnuEdit=&Edit", "mnuGlyphs=&Glyphs",
                                     "mnuHelp=&Help"}));
        QStringList items;
        for (QAction* item : f.window->mnuGlyphs->actions()) {
            items << item->objectName() + "=" + (item->isSeparator() ? "-" : item->text()) +
                         (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString());
            // Items of a submenu are indented by two spaces, so they cannot be mistaken for items
            // of the menu itself. Only one level is followed.
            if (QMenu* submenu = item->menu())
                for (QAction* inner : submenu->actions())
                    items << "  " + inner->objectName() + "=" + inner->text() +
                                 (inner->shortcut().isEmpty() ? ""
                                                              : " " + inner->shortcut().toString());
        }
        QCOMPARE(items, (QStringList{"mnuGlyphsTable=Glyph &Table Ctrl+T",
                                     "mnuGlyphsBar1=-",
                                     "mnuGlyphsMove=&Move",
                                     "  mnuGlyphsMoveUp=&Up Alt+Up",
                                     "  mnuGlyphsMoveDown=&Down Alt+Down",
                                     "  mnuGlyphsMoveLeft=&Left Alt+Left",
                                     "  mnuGlyphsMoveRight=&Right Alt+Right",
                                     "mnuGlyphsAlignBaseline=&Align to Baseline",
                                     "mnuGlyphsBar2=-",
                                     "mnuGlyphsBold=&Bold",
                                     "mnuGlyphsItalic=&Italic...",
                                     "mnuGlyphsScale=&Scale",
                                     "  mnuGlyphsScale2=&Double (×2)",
                                     "  mnuGlyphsScale3=&Triple (×3)",
                                     "  mnuGlyphsScaleHalf=&Half (×½)",
                                     "mnuGlyphsCrop=C&rop",
                                     "mnuGlyphsExpand=&Expand...",
                                     "mnuGlyphsBar3=-",
                                     "mnuGlyphsFlip=&Flip",
                                     "  mnuGlyphsFlipHorizontal=&Horizontally",
                                     "  mnuGlyphsFlipVertical=&Vertically",
                                     "mnuGlyphsInvert=In&vert",
                                     "mnuGlyphsClear=C&lear",
                                     "mnuGlyphsSetWidth=Set &Width..."}));
    }

    // One key, one command: an access key is unique within its menu, and the menu bar's and
    // the controls' access keys and every shortcut are unique across the window.
    void accessKeysAndShortcutsAreUnique() {
        MainWindowFixture f;
        // Maps each key to the control or item that claimed it first. Menu titles, button and
        // label mnemonics and all shortcuts share it, because they compete in the same window;
        // items' access keys do not go in here.
        QMap<QString, QString> windowKeys;
        QStringList clashes;
        for (QAction* menuAction : f.window->menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            // The title's key goes to the window, since Alt and its letter open the menu from
            // anywhere in it.
            Claim(windowKeys, QKeySequence::mnemonic(menu->title()), menu->objectName(), clashes);
            ClaimMenuKeys(*menu, windowKeys, clashes);
        }
        for (QAbstractButton* button : f.window->client->findChildren<QAbstractButton*>())
            Claim(windowKeys, QKeySequence::mnemonic(button->text()), button->objectName(),
                  clashes);
        // The Glyph Table's context menu holds its own item and the Glyphs menu's.
        f.window->mnuGlyphsTable->trigger();
        // The context menu repeats actions already claimed above, so it needs a map of its own; in
        // windowKeys a repeated shortcut such as Alt+Left would count as a clash with itself.
        QMap<QString, QString> tableKeys;
        ClaimMenuKeys(*f.window->GlyphTableWindow->mnuContext, tableKeys, clashes);
        for (QLabel* label : f.window->client->findChildren<QLabel*>())
            if (label->buddy())
                Claim(windowKeys, QKeySequence::mnemonic(label->text()), label->objectName(),
                      clashes);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
        // The check sees the items it guards.
        QCOMPARE(windowKeys.value(QStringLiteral("Ctrl+N")), QStringLiteral("mnuFileNew"));
        QCOMPARE(windowKeys.value(QStringLiteral("Alt+P")), QStringLiteral("cmdPrevious"));
        QCOMPARE(windowKeys.value(QStringLiteral("Alt+G")), QStringLiteral("mnuGlyphs"));
        QCOMPARE(windowKeys.value(QStringLiteral("Alt+Left")), QStringLiteral("mnuGlyphsMoveLeft"));
    }

    void emptyTableShowsOnlyTheEntryText() {
        MainWindowFixture f;
        QCOMPARE(
            f.window->lblInfo->text(),
            QStringLiteral("Entry: 0\r\nWidth: 0\r\nHeight: 0\r\nScreen X: 0\r\nScreen Y: 0\r\n"));
        const DrawingSurface& view = *f.window->picPreview;
        QVERIFY(!InkIn(view, QRect(50, 10, 60, 20), kWhite).isEmpty());  // "Entry: 0"
        // Everything below the text, from row 35 down, must be blank: an empty entry draws no
        // pixel at (50, 50), where a glyph would stand.
        QVERIFY(InkIn(view, QRect(0, 35, view.InnerWidth(), view.InnerHeight() - 35), kWhite)
                    .isEmpty());
        // The text stands with its top-left corner at (50, 10), as the view's own font sets it.
        DrawingSurface expected(nullptr, view.Border());
        // The second surface takes its border, colours, font and size from the view, so the two
        // canvases can be compared whole and the result does not depend on which font the machine
        // has.
        expected.SetBackColor(view.BackColor());
        expected.SetForeColor(view.ForeColor());
        expected.SetSurfaceFont(view.SurfaceFont());
        expected.SetOuterSize(view.width(), view.height());
        expected.Clear();
        expected.SetTextPosition({50, 10});
        expected.Print(QStringLiteral("Entry: 0"));
        QCOMPARE(view.Canvas(), expected.Canvas());
    }

    void glyphViewDrawsTheGlyphAt50And50WithoutOffsets() {
        MainWindowFixture f;
        f.Put(3, GlyphFromRows({"#.", ".#"}, 7, -2));
        testing::ShowEntry(*f.window, 3);
        const DrawingSurface& view = *f.window->picPreview;
        // With the offsets 7 and -2 applied, the pixels would be at 57,48 and 58,49. The area
        // searched includes those places, so a shifted glyph would show up as wrong ink and not
        // merely as missing ink.
        QCOMPARE(InkIn(view, QRect(40, 40, 30, 30), kWhite), (QStringList{"50,50", "51,51"}));
        QCOMPARE(
            f.window->lblInfo->text(),
            QStringLiteral("Entry: 3\r\nWidth: 2\r\nHeight: 2\r\nScreen X: 7\r\nScreen Y: -2\r\n"));
    }

    void stripMarksTheEntryInRed() {
        MainWindowFixture f;
        testing::ShowEntry(*f.window, 255);
        const DrawingSurface& strip = *f.window->picScroll;
        // There is one column more than there are entries: entry 255 marks column 255, while the
        // last column is 256.
        QCOMPARE(strip.InnerWidth(), 257);
        for (int y = 0; y < strip.InnerHeight(); ++y) QCOMPARE(strip.PixelAt(255, y), kRed);
        QCOMPARE(strip.PixelAt(254, 5), kYellow);
    }

    void stripFollowsTheLeftButtonOnly_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("entry");
        // A position halfway between two columns goes to the even one, so 12.5 gives 12 and 13.5
        // gives 14; rounding halves upward would give 13 for the first.
        QTest::newRow("left 12.5 to even") << int(Qt::LeftButton) << 12.5 << 12;
        QTest::newRow("left 13.5 to even") << int(Qt::LeftButton) << 13.5 << 14;
        QTest::newRow("drag past the right end") << int(Qt::LeftButton) << 300.0 << 255;
        QTest::newRow("drag past the left end") << int(Qt::LeftButton) << -5.0 << 0;
        // An expected 100 means that nothing happened, since the test starts from entry 100. The
        // left button must be the only one held: left and right together change nothing either.
        QTest::newRow("right button") << int(Qt::RightButton) << 40.0 << 100;
        QTest::newRow("both buttons") << int(Qt::LeftButton | Qt::RightButton) << 40.0 << 100;
        QTest::newRow("no button") << 0 << 40.0 << 100;
    }
    void stripFollowsTheLeftButtonOnly() {
        QFETCH(int, buttons);
        QFETCH(double, x);
        QFETCH(int, entry);
        MainWindowFixture f;
        f.window->CurrentEntry = 100;
        // Emitting the signal directly allows fractional positions and ones beyond the strip's
        // ends, and needs no window on screen.
        Q_EMIT f.window->picScroll->MouseMove(Qt::MouseButtons(buttons), QPointF(x, 8));
        QCOMPARE(f.window->CurrentEntry, entry);
    }

    void realClicksOnTheStripSelectTheColumn() {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::mouseClick(f.window->picScroll, Qt::LeftButton, {}, QPoint(65, 8));
        QCOMPARE(f.window->CurrentEntry, 65);
        QCOMPARE(f.window->picScroll->PixelAt(65, 3), kRed);
        // The right click is aimed at another column, so a strip that followed it would move the
        // entry to 20.
        QTest::mouseClick(f.window->picScroll, Qt::RightButton, {}, QPoint(20, 8));
        QCOMPARE(f.window->CurrentEntry, 65);
    }

    void nextAndPreviousStopAtTheEndsWithoutRepainting() {
        MainWindowFixture f;
        f.window->CurrentEntry = 254;
        f.window->cmdNext->click();
        QCOMPARE(f.window->CurrentEntry, 255);
        f.window->picPreview->Clear();  // a repaint would draw "Entry: 255" again
        f.window->cmdNext->click();
        QCOMPARE(f.window->CurrentEntry, 255);
        // The cleared view must still be blank, which shows that the click at the end drew
        // nothing. The rectangle is the control's outer size, and InkIn cuts it to the inner area.
        QVERIFY(InkIn(*f.window->picPreview, QRect(0, 0, 153, 113), kWhite).isEmpty());

        f.window->CurrentEntry = 1;
        f.window->cmdPrevious->click();
        QCOMPARE(f.window->CurrentEntry, 0);
        f.window->picPreview->Clear();
        f.window->cmdPrevious->click();
        QCOMPARE(f.window->CurrentEntry, 0);
        QVERIFY(InkIn(*f.window->picPreview, QRect(0, 0, 153, 113), kWhite).isEmpty());
    }

    void newMakesTheBlankFontAndKeepsTheEntry() {
        MainWindowFixture f;
        f.Put(9, GlyphFromRows({"###"}));
        f.window->CurrentEntry = 9;
        f.window->mnuFileNew->trigger();
        // A blank glyph has a grid of 1 by 1 pixels although its four numbers are 0, which is why
        // the info text reads "Width: 0" and not 1.
        QCOMPARE(f.table[9], (Glyph{PixelGrid(1, 1), 0, 0, 0, 0}));
        QCOMPARE(f.window->CurrentEntry, 9);
        QVERIFY(f.window->lblInfo->text().startsWith("Entry: 9\r\nWidth: 0"));
    }

    void sampleLineSetsGlyphsByTheirMetrics_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QList<QPoint>>("corners");
        // The first glyph starts at column 2, and its screen Y of 3 gives the row. The next stands
        // at 2 + 7 + 2 = 11, or at 2 + 7 = 9 when joined, as the gap of 2 falls away.
        QTest::newRow("AA") << "AA" << false << QList<QPoint>{{2, 3}, {11, 3}};
        QTest::newRow("AA joined") << "AA" << true << QList<QPoint>{{2, 3}, {9, 3}};
        // The space moves the line on by 8 with or without joining: 11 + 8 = 19 here and 9 + 8 =
        // 17 joined.
        QTest::newRow("A A") << "A A" << false << QList<QPoint>{{2, 3}, {19, 3}};
        QTest::newRow("A A joined") << "A A" << true << QList<QPoint>{{2, 3}, {17, 3}};
        QTest::newRow("A@A") << "A@A" << false << QList<QPoint>{{2, 3}, {2, 41}};
        QTest::newRow("A@A joined") << "A@A" << true << QList<QPoint>{{2, 3}, {0, 41}};
        QTest::newRow("empty") << "" << false << QList<QPoint>{};
        // The Chinese character has no code in the page and takes no room at all, so the second A
        // stands at 11 just as in "AA".
        QTest::newRow("no code in the page")
            << QString::fromUtf8("A\u4E2DA") << false << QList<QPoint>{{2, 3}, {11, 3}};
    }
    void sampleLineSetsGlyphsByTheirMetrics() {
        QFETCH(QString, text);
        QFETCH(bool, joined);
        QFETCH(QList<QPoint>, corners);
        MainWindowFixture f;
        // Width 7 with a transparent last column, so that joined glyphs stay apart.
        f.Put(65, GlyphFromRows({"######.", "######."}, 0, 3));
        // click() emits clicked as a user's tick does, which setChecked() would not. It comes
        // before the text is set, so the line is laid out with the joining already in force.
        if (joined) f.window->Check1->click();
        QCOMPARE(f.window->Check1->isChecked(), joined);
        f.window->txtTest->setText(text);
        QCOMPARE(GlyphCorners(*f.window->picTest), corners);
    }

    void sampleLineCarriesScreenXAlongTheLine() {
        MainWindowFixture f;
        // B covers columns 1 and 2 and so falls on the first C, leaving three ink pixels of four.
        // If the -4 moved B alone and not the rest of the line, the last C would stand at 5 + 2 +
        // 2 = 9.
        f.Put(66, GlyphFromRows({"##"}, -4, 0));
        f.Put(67, GlyphFromRows({"#"}, 0, 0));
        f.window->txtTest->setText("CBC");
        // C at 2; B at 2+1+2-4 = 1; C at 1+2+2 = 5.
        QCOMPARE(InkIn(*f.window->picTest, QRect(0, 0, 20, 1), kCyan),
                 (QStringList{"1,0", "2,0", "5,0"}));
    }

    void westernCharactersMapToTheirCodes() {
        MainWindowFixture f;
        f.Put(0xE9, GlyphFromRows({"#"}));        // é in the Western code page
        f.Put(0x80, GlyphFromRows({"#"}, 1, 0));  // the euro sign
        f.window->txtTest->setText(QString::fromUtf8("\u00E9\u20AC"));
        // The é is one pixel wide at column 2, and the euro sign follows at 2 + 1 + 2 + 1 = 6, the
        // last 1 being its screen X. The é has the same number in Unicode, so it is the euro sign
        // that shows a real mapping to the code page.
        QCOMPARE(InkIn(*f.window->picTest, QRect(0, 0, 20, 1), kCyan), (QStringList{"2,0", "6,0"}));
    }

    void tickingTwiceRestoresTheLine() {
        MainWindowFixture f;
        f.Put(65, GlyphFromRows({"#.#", ".#."}, 1, 2));
        // The text holds neighbouring glyphs and a second line, so ticking changes both the gaps
        // and the start of the new line.
        f.window->txtTest->setText("AAA@A");
        // A deep copy, so that later drawing on the surface cannot alter the image kept for
        // comparison.
        const QImage before = f.window->picTest->Canvas().copy();
        f.window->Check1->click();
        // Makes sure that the first tick changed the picture; otherwise the last comparison would
        // also hold for a check box that does nothing.
        QVERIFY(f.window->picTest->Canvas() != before);
        f.window->Check1->click();
        QCOMPARE(f.window->picTest->Canvas(), before);
    }

    void browsingRedrawsTheSampleLine() {
        MainWindowFixture f;
        // The text is set while entry 65 is still blank, so the A can only appear through a later
        // redraw.
        f.window->txtTest->setText("A");
        f.Put(65, GlyphFromRows({"#"}));
        f.window->picTest->Clear();  // the line as it was before the glyph came
        f.window->cmdNext->click();
        // The click moves to another entry than 65, yet the A is drawn at column 2, row 0: the
        // whole line is redrawn whatever entry is selected. The mask drops the alpha byte that
        // rgb() includes.
        QCOMPARE(f.window->picTest->PixelAt(2, 0), f.window->picTest->ForeColor().rgb() & 0xFFFFFF);
    }

    // Unsaved changes are marked in the frame's title, and only the mark comes and goes: the
    // caption keeps its own text, also for a window made while the font had changes.
    void theFrameMarksUnsavedChanges() {
        MainWindowFixture f;
        const QString caption = f.window->windowTitle();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The mark is looked for on the QWindow, which holds the title given to the desktop, and
        // windowHandle() is null until the native window exists; the window must therefore be
        // shown first.
        QCOMPARE(f.window->windowHandle()->title(), caption);
        f.document.StoreGlyph(65, GlyphFromRows({"#"}), QStringLiteral("Paste Glyph"));
        QVERIFY(f.document.HasUnsavedChanges());
        QCOMPARE(f.window->windowHandle()->title(), QStringLiteral("*") + caption);
        QCOMPARE(f.window->windowTitle(), caption);
        // Undoing the only step brings the document back to its saved state, so the mark must go
        // without any saving.
        f.window->mnuEditUndo->trigger();
        QVERIFY(!f.document.HasUnsavedChanges());
        QCOMPARE(f.window->windowHandle()->title(), caption);

        // Here the change comes before the window is first shown, so no later change can set the
        // mark; the frame must take it up when it is created.
        MainWindowFixture changedFirst;
        changedFirst.document.StoreGlyph(65, GlyphFromRows({"#"}), QStringLiteral("Paste Glyph"));
        changedFirst.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(changedFirst.window.get()));
        QCOMPARE(changedFirst.window->windowHandle()->title(), QStringLiteral("*") + caption);
    }
};

// Supplies a main() that sets up the application object and runs the tests. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
