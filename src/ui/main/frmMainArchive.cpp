// The File menu's archive commands.
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::mnuFileOpenAr_Click() {}

void frmMain::mnuFileSaveAr_Click() {}

}  // namespace orvex
