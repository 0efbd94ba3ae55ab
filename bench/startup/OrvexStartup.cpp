// The editor started as its main() starts it, ending once the main window is on screen.
#include <QApplication>

#include "font/GlyphTable.h"
#include "startup/QuitWhenShown.h"
#include "ui/main/AppInfo.h"
#include "ui/main/QtPlatform.h"
#include "ui/main/frmMain.h"

int main(int argc, char* argv[]) {
    // Kept step for step as in src/main.cpp.
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvex::AppInfo::Title());
    QApplication::setApplicationVersion(orvex::AppInfo::DottedVersion());
    QFont font = QApplication::font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    QApplication::setFont(font);

    orvex::GlyphTable table;
    orvex::QtPlatform desktop;
    orvex::frmMain window(table, desktop.platform());
    orvex::bench::QuitWhenShown quit(window);
    window.show();
    return app.exec();
}
