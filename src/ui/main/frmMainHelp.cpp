// The Help menu and the font preview button.
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::OpenUrl(const QString&) {}

void frmMain::mnuHelpVisitHomePage_Click() {}

void frmMain::mnuHelpCheckForUpdates_Click() {}

void frmMain::mnuHelpAbout_Click() {}

void frmMain::cmdPreview_Click() {}

}  // namespace orvex
