// Stepping through the codes from the keyboard where the user browses, and the keys of the
// controls and the text box everywhere else.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "charset/Scripts.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "ui/common/CodeText.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"

using namespace orvex;
using orvex::testing::MainWindowFixture;

namespace {

void ShowActive(frmMain& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysStepThroughTheCodes_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Right") << 10 << int(Qt::Key_Right) << 11;
        QTest::newRow("Right at 255") << 255 << int(Qt::Key_Right) << 255;
        QTest::newRow("Left") << 10 << int(Qt::Key_Left) << 9;
        QTest::newRow("Left at 0") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Home") << 100 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 3 << int(Qt::Key_End) << 255;
        QTest::newRow("Page Down") << 20 << int(Qt::Key_PageDown) << 36;
        QTest::newRow("Page Down near the end") << 250 << int(Qt::Key_PageDown) << 255;
        QTest::newRow("Page Up") << 20 << int(Qt::Key_PageUp) << 4;
        QTest::newRow("Page Up near the start") << 5 << int(Qt::Key_PageUp) << 0;
    }
    void keysStepThroughTheCodes() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        MainWindowFixture f;
        ShowActive(*f.window);
        testing::ShowEntry(*f.window, from);
        // On the glyph view, on the strip, or on no control.
        for (QWidget* focus : {static_cast<QWidget*>(f.window->picPreview),
                               static_cast<QWidget*>(f.window->picScroll),
                               static_cast<QWidget*>(f.window->client)}) {
            f.window->CurrentEntry = from;
            focus->setFocus();
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get(),
                Qt::Key(key));
            QCOMPARE(f.window->CurrentEntry, to);
            QVERIFY(f.window->lblInfo->text().startsWith(QStringLiteral("Entry: %1\r\n").arg(to)));
        }
    }

    void theTextBoxKeepsItsKeys() {
        MainWindowFixture f;
        ShowActive(*f.window);
        f.window->CurrentEntry = 40;
        f.window->txtTest->setFocus();
        f.window->txtTest->setCursorPosition(4);
        bool editorOpened = false;
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Enter}) {
            // From the main keys and from the keypad alike.
            for (Qt::KeyboardModifier keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
                testing::OnNextModal<frmEdit>(
                    [&](frmEdit* editor) { editorOpened |= editor != nullptr; });
                QTest::keyClick(f.window->txtTest, key, keypad);
                QCoreApplication::processEvents();
                QCOMPARE(f.window->CurrentEntry, 40);
            }
        }
        QVERIFY(!editorOpened);
        // The keys moved the text cursor instead: End put it after the last character.
        QCOMPARE(f.window->txtTest->cursorPosition(), f.window->txtTest->text().size());
    }

    void enterOpensTheGlyphEditor() {
        MainWindowFixture f;
        f.Put(70, testing::GlyphFromRows({"#.#"}));
        f.window->CurrentEntry = 70;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // The window is active again after the editor of the round before.
            ShowActive(*f.window);
            f.window->picPreview->setFocus();
            int editedWidth = -1;
            testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
                if (editor) editedWidth = editor->txtWidth->text().toInt();
            });
            QTest::keyClick(f.window->picPreview, key);
            QCOMPARE(editedWidth, 3);
        }
    }

    // The window opens browsing: the keys step through the glyphs at once.
    void theWindowOpensOnTheGlyphView() {
        MainWindowFixture f;
        ShowActive(*f.window);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.window->picPreview));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(f.window->CurrentEntry, 1);
    }

    // Tab and Shift+Tab go round the controls as they are read, through the glyph view and
    // the strip, from which the browse keys then step through the glyphs.
    void tabGoesThroughTheViewAndTheStrip() {
        MainWindowFixture f;
        ShowActive(*f.window);
        const QStringList order{"picPreview", "cmdPrevious", "cmdNext", "picScroll",
                                "cmdEdit",    "cmdPreview",  "Check1",  "txtTest"};
        for (Qt::KeyboardModifier direction : {Qt::NoModifier, Qt::ShiftModifier}) {
            f.window->picPreview->setFocus();
            QStringList visited;
            for (qsizetype i = 0; i < order.size(); ++i) {
                visited << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, direction);
            }
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("picPreview"));
            QStringList expected = order;
            if (direction == Qt::ShiftModifier) {
                std::reverse(expected.begin() + 1, expected.end());
            }
            QCOMPARE(visited, expected);
        }
        f.window->txtTest->setFocus();
        QTest::keyClick(f.window->txtTest, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(f.window->CurrentEntry, 1);
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.window->picScroll));
        QTest::keyClick(f.window->picScroll, Qt::Key_End);
        QCOMPARE(f.window->CurrentEntry, 255);
    }

    // The glyph view marks the focus over its picture, never in it: what it drew reads back
    // the same.
    void theGlyphViewMarksTheFocus() {
        MainWindowFixture f;
        ShowActive(*f.window);
        DrawingSurface& view = *f.window->picPreview;
        const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
        const auto marked = [&] {
            const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            int dots = 0;
            for (int x = 1; x < shown.width() - 1; ++x) dots += shown.pixel(x, 1) == highlight;
            return dots;
        };
        const QImage canvas = view.Canvas();
        view.setFocus();
        QVERIFY2(marked() >= (view.width() - 2) / 2 - 1, qPrintable(QString::number(marked())));
        QCOMPARE(view.Canvas(), canvas);
        f.window->txtTest->setFocus();
        QCOMPARE(marked(), 0);
    }

    // A focused button or check box keeps its keys: Return on a button that is not the
    // default does nothing, and Left and Right move the focus between the controls.
    void controlsKeepTheirKeys() {
        MainWindowFixture f;
        ShowActive(*f.window);
        f.window->CurrentEntry = 40;
        bool editorOpened = false;
        for (QWidget* control :
             {static_cast<QWidget*>(f.window->cmdPreview), static_cast<QWidget*>(f.window->cmdNext),
              static_cast<QWidget*>(f.window->Check1)}) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home, Qt::Key_PageDown}) {
                control->setFocus();
                testing::OnNextModal<frmEdit>(
                    [&](frmEdit* editor) { editorOpened |= editor != nullptr; });
                QTest::keyClick(control, key);
                QCoreApplication::processEvents();
                QCOMPARE(f.window->CurrentEntry, 40);
            }
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
                control->setFocus();
                QTest::keyClick(control, key);
                QVERIFY2(QApplication::focusWidget() != control, qPrintable(control->objectName()));
                QCOMPARE(f.window->CurrentEntry, 40);
            }
        }
        QVERIFY(!editorOpened);
        QVERIFY(!f.window->Check1->isChecked());
    }

    // A click on the glyph view or the strip takes the keyboard from the text box: the glyph
    // commands' keys then act on the font, Ctrl+Y redoing as Ctrl+Shift+Z does.
    void clickingTheViewOrTheStripTakesTheKeys() {
        MainWindowFixture f;
        ShowActive(*f.window);
        for (DrawingSurface* surface : {f.window->picPreview, f.window->picScroll}) {
            f.window->txtTest->setFocus();
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(30, 5));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surface));
            const int entry = f.window->CurrentEntry;
            f.document.StoreGlyph(entry, testing::GlyphFromRows({"#"}), QStringLiteral("Paste"));
            const QString text = f.window->txtTest->text();
            QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(f.table[entry].IsEmpty());
            QTest::keyClick(surface, Qt::Key_Y, Qt::ControlModifier);
            QVERIFY(!f.table[entry].IsEmpty());
            QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(!f.table[entry].IsEmpty());
            QTest::keyClick(surface, Qt::Key_Right);
            QCOMPARE(f.window->CurrentEntry, entry + 1);
            QCOMPARE(f.window->txtTest->text(), text);
        }
    }

    // In the text box the editing keys stay the box's: Ctrl+Z undoes typing, not the font.
    void theTextBoxKeepsItsEditingKeys() {
        MainWindowFixture f;
        ShowActive(*f.window);
        f.document.StoreGlyph(0, testing::GlyphFromRows({"#"}), QStringLiteral("Paste"));
        f.window->txtTest->setFocus();
        f.window->txtTest->end(false);
        const QString text = f.window->txtTest->text();
        QTest::keyClicks(f.window->txtTest, QStringLiteral("ab"));
        QTest::keyClick(f.window->txtTest, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.window->txtTest->text(), text);
        QTest::keyClick(f.window->txtTest, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.window->txtTest->text(), text + QStringLiteral("ab"));
        QVERIFY(!f.table[0].IsEmpty());
        QVERIFY(f.window->mnuEditUndo->isEnabled());
    }

    void theMenuShowsTheKeys() {
        MainWindowFixture f;
        const QList<std::pair<QAction*, QKeySequence>> items{
            {f.window->mnuEditGoToPrevious, QKeySequence(Qt::Key_Left)},
            {f.window->mnuEditGoToNext, QKeySequence(Qt::Key_Right)},
            {f.window->mnuEditGoToFirst, QKeySequence(Qt::Key_Home)},
            {f.window->mnuEditGoToLast, QKeySequence(Qt::Key_End)},
            {f.window->mnuEditGoToBack16, QKeySequence(Qt::Key_PageUp)},
            {f.window->mnuEditGoToForward16, QKeySequence(Qt::Key_PageDown)},
            {f.window->mnuEditGoToEditor, QKeySequence(Qt::Key_Return)}};
        for (const auto& [item, key] : items) {
            QCOMPARE(item->shortcut(), key);
            QVERIFY(f.window->mnuEditGoTo->actions().contains(item));
        }
        // Chosen from the menu, the items step as their keys do.
        f.window->CurrentEntry = 200;
        f.window->mnuEditGoToForward16->trigger();
        QCOMPARE(f.window->CurrentEntry, 216);
    }

    // Edit > Go To > Code takes a decimal number, 0x and a hexadecimal one, or a character of
    // the sample script; anything else is refused with what it takes, and the code stays.
    void goToTakesANumberOrACharacter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");  // -1: refused
        QTest::newRow("decimal") << " 198 " << 198;
        QTest::newRow("hexadecimal") << "0xc6" << 0xC6;
        QTest::newRow("a character of the script") << "Ж" << 0xC6;
        QTest::newRow("a digit is a number") << "7" << 7;
        QTest::newRow("past the last code") << "256" << -1;
        QTest::newRow("no character of the script") << "Ä" << -1;
        QTest::newRow("two characters") << "ab" << -1;
    }
    void goToTakesANumberOrACharacter() {
        QFETCH(QString, typed);
        QFETCH(int, code);
        MainWindowFixture f;
        f.window->findChild<QAction*>("mnuEditSampleScriptCyrillic")->trigger();
        testing::ShowEntry(*f.window, 40);
        f.desktop.textReplies.push_back(typed);
        f.window->mnuEditGoToCode->trigger();
        QCOMPARE(f.window->CurrentEntry, code < 0 ? 40 : code);
        QCOMPARE(f.desktop.messages.size(), std::size_t(code < 0 ? 1 : 0));
        // The code on show is named in hexadecimal too, beside the "Entry:" texts.
        QCOMPARE(f.window->lblInfo->toolTip(),
                 CodeWithCharacter(f.window->CurrentEntry, ScriptWithCharSet(204)));
        f.window->mnuEditGoToCode->trigger();  // cancelled
        QCOMPARE(f.window->CurrentEntry, code < 0 ? 40 : code);
    }

    // How a code is named: in decimal and hexadecimal, with the character the sample script
    // gives it, or what stands in for one.
    void codesAreNamedWithTheirCharacter_data() {
        QTest::addColumn<int>("charSet");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("Western") << 0 << 65 << "65 (0x41): A, U+0041";
        QTest::newRow("Cyrillic") << 204 << 0xC6 << "198 (0xC6): Ж, U+0416";
        QTest::newRow("a control character") << 0 << 9 << "9 (0x09): U+0009";
        QTest::newRow("none in the script")
            << 204 << 0x98 << "152 (0x98): no character in the Cyrillic script";
        QTest::newRow("the symbol chart") << 2 << 0x61 << "97 (0x61): α, U+03B1";
    }
    void codesAreNamedWithTheirCharacter() {
        QFETCH(int, charSet);
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(CodeWithCharacter(code, ScriptWithCharSet(charSet)), name);
    }
};

QTEST_MAIN(KeyboardTest)
#include "Keyboard_test.moc"
