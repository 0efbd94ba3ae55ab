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

// Runs the tool as a user at a terminal without a display would: no platform chosen for Qt;
// input, when given, is its standard input.
inline ToolRun RunTool(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVEX_TOOL_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace orvex::testing
