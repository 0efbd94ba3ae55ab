/*
 * Carries a signal from its handler to the event loop through a socket pair: the handler writes
 * one byte, and a notifier on the other end has it read and emitted.
 */
#include "ui/common/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace orvex {

namespace {

int pipeEnds[2] = {-1, -1};

extern "C" void WriteSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    // The handler can run between a failed call and the check of its errno, so write must leave no
    // trace there.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
    errno = saved;
}

}  // namespace

QuitSignals& QuitSignals::Instance() {
    // Lives as long as the application, which deletes it with its children.
    static QuitSignals* instance = new QuitSignals();
    return *instance;
}

QuitSignals::QuitSignals() : QObject(QCoreApplication::instance()) {
    // The pair exists before the handlers are installed; if it cannot be made, the signals keep
    // their former action.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Read);
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The socket does not block, so the loop ends once it is drained.
void QuitSignals::Read() {
    unsigned char number = 0;
    while (read(pipeEnds[0], &number, 1) == 1) Q_EMIT Received(number);
}

}  // namespace orvex
