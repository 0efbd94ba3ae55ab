#include <QApplication>

#include "font/GlyphTable.h"
#include "ui/main/AppInfo.h"
#include "ui/main/QtPlatform.h"
#include "ui/main/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orvex::AppInfo::Title());
    QApplication::setApplicationVersion(orvex::AppInfo::DottedVersion());

    orvex::GlyphTable table;
    orvex::QtPlatform desktop;
    orvex::frmMain window(table, desktop.platform());
    window.show();
    return app.exec();
}
