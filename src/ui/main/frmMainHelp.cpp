// The Help menu and the font preview button.
#include <QUrl>

#include "app/AppInfo.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmPreview.h"

namespace orvex {

// Web commands build an address and hand it to the platform's opener here, while the dialog
// commands block in exec() until the user closes the dialog.
void frmMain::OpenUrl(const QString& address) {
    platform_.urls.Open(QUrl(address));
}

void frmMain::mnuHelpVisitHomePage_Click() {
    OpenUrl(QString::fromStdString(AppInfo::SiteAddress()));
}

void frmMain::mnuHelpCheckForUpdates_Click() {
    // The three version numbers are joined without separators, so 1, 2 and 3 are sent as
    // projectversion=123.
    OpenUrl(QString::fromStdString(AppInfo::SiteAddress()) +
            QStringLiteral("/index.php?orvex_id=version&projectname=") +
            QString::fromStdString(AppInfo::Title()) + QStringLiteral("&projectversion=") +
            QString::number(AppInfo::kMajor) + QString::number(AppInfo::kMinor) +
            QString::number(AppInfo::kRevision));
}

void frmMain::mnuHelpAbout_Click() {
    // Leaving scope destroys the dialog and takes it off its parent's child list, so the window
    // does not delete it again.
    frmAbout about(platform_, this);
    about.exec();
}

void frmMain::cmdPreview_Click() {
    frmPreview preview(document_.Table(), this);
    preview.exec();
}

}  // namespace orvex
