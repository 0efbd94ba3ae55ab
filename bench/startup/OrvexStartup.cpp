// The editor started as its main() starts it, ending once the main window is on screen.
#include <QApplication>

#include "startup/QuitWhenShown.h"
#include "ui/common/Application.h"
#include "ui/common/FontDocument.h"
#include "ui/common/QtPlatform.h"
#include "ui/main/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    orvex::ConfigureApplication(app);

    orvex::FontDocument document;
    orvex::QtPlatform desktop;
    orvex::frmMain window(document, desktop.platform());
    orvex::bench::QuitWhenShown quit(window);
    window.show();
    window.StartWhenShown();
    return app.exec();
}
