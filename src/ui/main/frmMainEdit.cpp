// Opening the glyph editor on the glyph on show.
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::cmdEdit_Click() {}

void frmMain::mnuEditEditThisItem_Click() {
    cmdEdit_Click();
}

}  // namespace orvex
