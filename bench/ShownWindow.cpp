#include "ShownWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

namespace orvex::bench {

bool ShowAndWait(QWidget& window) {
    window.show();
    const QDeadlineTimer deadline(5000);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    RunPendingEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void RunPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Waits until the X server has drawn what the events sent it, so that one measured
    // command's drawing does not run on into the next one's time.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

}  // namespace orvex::bench
