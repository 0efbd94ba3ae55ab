#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace orvex::bench {

// Ends the application once the window has been exposed and painted for the first time, so
// that a start-up can be timed from the program's start to its exit.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget& window) {
        window.winId();  // makes the native window, whose first expose is awaited
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget paints inside the expose event's handling; quit once that has run.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        return false;
    }
};

}  // namespace orvex::bench
