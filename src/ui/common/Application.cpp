/*
 * Holds the start-up settings: the application's name and version, its font and its command-line
 * options. The option texts are translated when DescribeCommandLine runs, so a translator has to
 * be installed before that to affect them.
 */
#include "ui/common/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <algorithm>

#include "app/AppInfo.h"

namespace orvex {

void NameApplication() {
    QCoreApplication::setApplicationName(QString::fromStdString(AppInfo::Title()));
    QCoreApplication::setApplicationVersion(QString::fromStdString(AppInfo::DottedVersion()));
}

void ConfigureApplication(QApplication&) {
    NameApplication();
    // The windows are laid out to the pixel, for a compact user-interface font.
    QFont font = QApplication::font();
    // Only ever shrinks the font: 9 points become 8, while 7 stay 7.
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    QApplication::setFont(font);
}

void DescribeCommandLine(QCommandLineParser& options) {
    options.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Edits the bitmap font of the Orvex 1 and 2 games."));
    options.addHelpOption();
    options.addVersionOption();
    // This only describes the argument for the help text; opening the file is left to the caller.
    options.addPositionalArgument(
        QStringLiteral("file"),
        QCoreApplication::translate("CommandLine", "A font file or the game's archive to open."),
        QStringLiteral("[file]"));
}

}  // namespace orvex
