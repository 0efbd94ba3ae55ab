#include <QApplication>

#include "font/GlyphTable.h"
#include "ui/main/AppInfo.h"
#include "ui/main/QtPlatform.h"
#include "ui/main/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvex::AppInfo::Title());
    QApplication::setApplicationVersion(orvex::AppInfo::DottedVersion());
    // The windows are laid out to the pixel, for a compact user-interface font.
    QFont font = QApplication::font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    QApplication::setFont(font);

    orvex::GlyphTable table;
    orvex::QtPlatform desktop;
    orvex::frmMain window(table, desktop.platform());
    window.show();
    return app.exec();
}
