// Opening the import dialog.
#include "ui/import/frmImport.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::mnuEditImport_Click() {
    {
        frmImport dialog(table_, platform_, this);
        dialog.exec();
    }
    // The views show the imported glyphs at once.
    RepaintGlyphView();
}

}  // namespace orvex
