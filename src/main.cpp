#include <QApplication>

#include "font/GlyphTable.h"
#include "ui/common/Application.h"
#include "ui/common/QtPlatform.h"
#include "ui/main/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    orvex::ConfigureApplication(app);

    orvex::GlyphTable table;
    orvex::QtPlatform desktop;
    orvex::frmMain window(table, desktop.platform());
    window.show();
    return app.exec();
}
