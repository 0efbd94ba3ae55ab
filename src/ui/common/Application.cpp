#include "ui/common/Application.h"

#include <QApplication>
#include <QFont>
#include <algorithm>

#include "app/AppInfo.h"

namespace orvex {

void ConfigureApplication(QApplication&) {
    QApplication::setApplicationName(QString::fromStdString(AppInfo::Title()));
    QApplication::setApplicationVersion(QString::fromStdString(AppInfo::DottedVersion()));
    // The windows are laid out to the pixel, for a compact user-interface font.
    QFont font = QApplication::font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    QApplication::setFont(font);
}

}  // namespace orvex
