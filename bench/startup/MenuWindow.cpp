// A fair reference for the editor's start-up: a small Qt Widgets program that shows a window
// with the same kinds of widgets, fonts and text shaping as the main window needs, a menu
// bar of three menus with access keys, a label and a line edit.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include "startup/QuitWhenShown.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&Item"));
    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(new QLabel(QStringLiteral("Enter your text here:"), client));
    layout->addWidget(new QLineEdit(client));
    window.setCentralWidget(client);
    window.setFixedSize(497, 321);
    orvex::bench::QuitWhenShown quit(window);
    window.show();
    return app.exec();
}
