#pragma once

#include <QRect>
#include <QString>
#include <Qt>

namespace orvex {

// Windows build their controls by name at fixed places; these keep that to one line each.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <class Widget>
Widget* Placed(Widget* widget, const char* name, QRect geometry) {
    Named(widget, name)->setGeometry(geometry);
    return widget;
}

// A fixed dialog frame: a caption and a close box, no minimise or maximise button.
inline constexpr Qt::WindowFlags kFixedDialogFrame =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace orvex
