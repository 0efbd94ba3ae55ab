// The Edit menu: the glyph editor on the glyph on show, and the import dialog.
#include "ui/editor/frmEdit.h"
#include "ui/import/frmImport.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::cmdEdit_Click() {
    // A fresh dialog for every opening, so each starts from the glyph on show now.
    frmEdit editor(table_, CurrentEntry, this);
    editor.exec();
    // Previous and Next in the editor may have moved on: show the glyph it ended on.
    CurrentEntry = editor.EditedEntry();
    // Show a stored glyph at once rather than at the views' next paint.
    RepaintGlyphView();
}

void frmMain::mnuEditEditThisItem_Click() {
    cmdEdit_Click();
}

void frmMain::mnuEditImport_Click() {
    {
        frmImport dialog(table_, platform_, this);
        dialog.exec();
    }
    // The views show the imported glyphs at once.
    RepaintGlyphView();
}

}  // namespace orvex
