// The smallest Qt Widgets program that shows a window: the editor's start-up is measured
// against it.
#include <QApplication>
#include <QWidget>

#include "startup/QuitWhenShown.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    orvex::bench::QuitWhenShown quit(window);
    window.show();
    return app.exec();
}
