#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace orvex::testing {

// Runs `inspect` on the next modal dialog as soon as the event loop of its exec() runs, then
// closes the dialog if it is still open, so a test never hangs on it. `inspect` receives
// nullptr when no modal dialog of that class came up.
template <class Dialog>
void OnNextModal(std::function<void(Dialog*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        inspect(dialog);
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(QDialog::Rejected);  // past any question the dialog would ask
    });
}

}  // namespace orvex::testing
