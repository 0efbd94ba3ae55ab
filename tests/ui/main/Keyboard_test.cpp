// Stepping through the codes from the keyboard, when no text box has the focus.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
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
        f.window->CurrentEntry = from;
        f.window->RepaintGlyphView();
        // Wherever the focus is, short of the text box: on a button, or on nothing.
        for (QWidget* focus :
             {static_cast<QWidget*>(f.window->cmdNext), static_cast<QWidget*>(f.window->client)}) {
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
        f.table[70] = testing::GlyphFromRows({"#.#"});
        f.window->CurrentEntry = 70;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // The window is active again after the editor of the round before.
            ShowActive(*f.window);
            f.window->cmdPreview->setFocus();
            int editedWidth = -1;
            testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
                if (editor) editedWidth = editor->txtWidth->text().toInt();
            });
            QTest::keyClick(f.window->cmdPreview, key);
            QCOMPARE(editedWidth, 3);
        }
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
};

QTEST_MAIN(KeyboardTest)
#include "Keyboard_test.moc"
