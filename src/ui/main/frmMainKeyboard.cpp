// Stepping through the codes from the keyboard: the Edit menu's Go To items and their keys.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "charset/Scripts.h"
#include "ui/common/CodeText.h"
#include "ui/common/DrawingSurface.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

constexpr int kPageStep = 16;

// A control keeps its own keys: while it has the focus, the Go To keys go to it (the text box
// moves its cursor, a button moves the focus to the next control, Return on a button that is
// not the default does nothing) instead of stepping to another glyph.
class ControlKeys final : public QObject {
public:
    ControlKeys(QObject* parent, QList<QAction*> actions) : QObject(parent), actions_(actions) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad's keys count as the main keys, as they do for shortcuts.
            const QKeySequence pressed(
                QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
            for (const QAction* action : actions_)
                if (action->shortcuts().contains(pressed)) key->accept();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAction*> actions_;
};

}  // namespace

// The browse keys act where the user browses: on the glyph view, on the strip, or with no
// control in focus.
void frmMain::KeepControlKeysInControls() {
    auto* keys = new ControlKeys(
        this, {mnuEditGoToPrevious, mnuEditGoToNext, mnuEditGoToFirst, mnuEditGoToLast,
               mnuEditGoToBack16, mnuEditGoToForward16, mnuEditGoToEditor});
    for (QWidget* control : client->findChildren<QWidget*>())
        if (control != picPreview && control != picScroll && control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(keys);
}

void frmMain::GoToEntry(int code) {
    CurrentEntry = std::clamp(code, 0, GlyphTable::kGlyphCount - 1);
    RepaintGlyphView();
}

void frmMain::mnuEditGoToCode_Click() {
    const Script& script = sampleScript_;
    const std::optional<QString> typed = platform_.inputs.AskText(
        this, TextRequest{tr("Go To"),
                          tr("&Code (198, 0xC6, or a character of the %1 script):")
                              .arg(QString::fromLatin1(script.caption)),
                          {}});
    if (!typed) return;
    const std::optional<int> code = ReadCodeText(*typed, script);
    if (!code) {
        ShowError(tr("\"%1\" names no code: type a number from 0 to 255, 0x and a hexadecimal "
                     "number up to 0xFF, or one character of the %2 script.")
                      .arg(typed->trimmed(), QString::fromLatin1(script.caption)));
        return;
    }
    GoToEntry(*code);
}

void frmMain::mnuEditGoToPrevious_Click() {
    cmdPrevious_Click();
}

void frmMain::mnuEditGoToNext_Click() {
    cmdNext_Click();
}

void frmMain::mnuEditGoToFirst_Click() {
    GoToEntry(0);
}

void frmMain::mnuEditGoToLast_Click() {
    GoToEntry(GlyphTable::kGlyphCount - 1);
}

void frmMain::mnuEditGoToBack16_Click() {
    GoToEntry(CurrentEntry - kPageStep);
}

void frmMain::mnuEditGoToForward16_Click() {
    GoToEntry(CurrentEntry + kPageStep);
}

void frmMain::mnuEditGoToEditor_Click() {
    cmdEdit_Click();
}

}  // namespace orvex
