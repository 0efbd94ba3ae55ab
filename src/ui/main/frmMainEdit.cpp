// Opening the glyph editor on the glyph on show.
#include "ui/editor/frmEdit.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::cmdEdit_Click() {
    // A fresh dialog for every opening, so each starts from the glyph on show now.
    frmEdit editor(table_, CurrentEntry, this);
    editor.exec();
    // Show a stored glyph at once rather than at the views' next paint.
    RepaintGlyphView();
}

void frmMain::mnuEditEditThisItem_Click() {
    cmdEdit_Click();
}

}  // namespace orvex
