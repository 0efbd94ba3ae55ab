#pragma once

class QApplication;
class QCommandLineParser;

namespace orvex {

// Gives the application its name and version, as --version prints them.
void NameApplication();

// Names the application and gives it the compact user-interface font the windows are laid
// out for. main() runs it before any window is made.
void ConfigureApplication(QApplication& app);

// The program's command line: --help, --version and the file to open at start.
void DescribeCommandLine(QCommandLineParser& options);

}  // namespace orvex
