#include <QApplication>
#include <QCommandLineParser>

#include <filesystem>

#include "ui/common/Application.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/common/QtPlatform.h"
#include "ui/main/frmMain.h"

namespace {

// --help and --version print and end the program without a window, so they work where no
// display is. Anything else, the toolkit's own options included, goes to the window below.
void PrintHelpOrVersionIfAsked(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser options;
    orvex::DescribeCommandLine(options);
    if (!options.parse(arguments)) return;
    if (!options.isSet(QStringLiteral("help")) && !options.isSet(QStringLiteral("version"))) return;
    QCoreApplication core(argc, argv);
    orvex::NameApplication();
    options.process(core);  // prints and exits
}

}  // namespace

int main(int argc, char* argv[]) {
    PrintHelpOrVersionIfAsked(argc, argv);
    QApplication app(argc, argv);
    orvex::ConfigureApplication(app);
    QCommandLineParser options;
    orvex::DescribeCommandLine(options);
    // From the bytes the program was given (less the options Qt took), so that a file name
    // that is not valid UTF-8 still names its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << orvex::FsName(std::string_view(argv[i]));
    options.process(arguments);

    // A file given by a relative name is taken from the folder the program started in, before
    // anything can change what the name leads to.
    const QStringList files = options.positionalArguments();
    const QString file =
        files.isEmpty() ? QString()
                        : orvex::FsName(std::filesystem::absolute(orvex::FsPath(files.front())));

    orvex::FontDocument document;
    orvex::QtPlatform desktop;
    orvex::frmMain window(document, desktop.platform());
    window.show();
    window.StartWhenShown(file);
    return app.exec();
}
