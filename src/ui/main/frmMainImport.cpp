// Opening the import dialog.
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::mnuEditImport_Click() {}

}  // namespace orvex
