#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvex {

// SIGTERM and SIGHUP, which a logout, a shutdown or a closed terminal send, as a Qt signal on
// the user-interface thread: the handler only writes the signal's number to a pipe, and the
// event loop reads it, so a window can keep its unsaved changes and quit.
class QuitSignals final : public QObject {
    Q_OBJECT

public:
    // The one instance; the handlers are installed when it is first asked for.
    static QuitSignals& Instance();

Q_SIGNALS:
    void Received(int signal);

private:
    QuitSignals();
    void Read();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvex
