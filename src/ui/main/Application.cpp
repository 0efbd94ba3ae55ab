#include "ui/main/Application.h"

#include <QApplication>
#include <QFont>
#include <algorithm>

#include "ui/main/AppInfo.h"

namespace orvex {

void ConfigureApplication(QApplication&) {
    QApplication::setApplicationName(AppInfo::Title());
    QApplication::setApplicationVersion(AppInfo::DottedVersion());
    // The windows are laid out to the pixel, for a compact user-interface font.
    QFont font = QApplication::font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    QApplication::setFont(font);
}

}  // namespace orvex
