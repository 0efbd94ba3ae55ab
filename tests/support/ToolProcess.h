#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Runs orvexfont-tool as its own process, for the tests of its commands; the test's build
// names the program in ORVEX_TOOL_PATH.

namespace orvex::testing {

struct ToolRun {
    int exitCode = -1;  // -1 when the tool crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs a program as a user at a terminal without a display would: no platform chosen for
// Qt; input, when given, is its standard input.
inline ToolRun RunProgram(const QString& program, const QStringList& arguments,
                          const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

inline ToolRun RunTool(const QStringList& arguments, const QByteArray& input = {}) {
    return RunProgram(QStringLiteral(ORVEX_TOOL_PATH), arguments, input);
}

// The tool run by the unprivileged user nobody, wholly (real and effective user alike), as
// that user's own program runs: a process that only borrows a user cannot read its own
// environment, and the sanitizers then break off.
inline ToolRun RunToolAsNobody(const QStringList& arguments) {
    return RunProgram(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QStringLiteral(ORVEX_TOOL_PATH)} +
                          arguments);
}

}  // namespace orvex::testing
