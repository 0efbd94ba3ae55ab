// The Edit menu: the glyph editor on the glyph on show, the import dialog, undo and redo of
// changes to the font, and copying and pasting the glyph on show.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>
#include <map>

#include "ui/common/FontDocument.h"
#include "ui/common/GlyphClipboard.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/editor/frmEdit.h"
#include "ui/import/frmImport.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::cmdEdit_Click() {
    // A fresh dialog for every opening, so each starts from the glyph on show now.
    frmEdit editor(document_.WritableTable(), CurrentEntry, platform_.messages, this);
    editor.SetFontDialog(platform_.fonts);
    editor.SetSampleScript(ScriptWithCharSet(SampleCharSet));
    // Every glyph the session changed becomes one step.
    editor.SetGlyphStore([this](const std::map<int, Glyph>& glyphs) {
        document_.StoreGlyphs(glyphs, glyphs.size() == 1 ? tr("Edit Glyph") : tr("Edit Glyphs"));
    });
    // The session's work is kept for recovery while it runs, before it is a step.
    recovery_->SetPendingWork([&editor] { return editor.ChangedGlyphs(); });
    connect(&editor, &frmEdit::WorkChanged, recovery_, &RecoveryKeeper::WorkChanged);
    const bool accepted = editor.exec() == QDialog::Accepted;
    recovery_->SetPendingWork({});
    // Cancel leaves the font and the glyph on show as they were.
    if (!accepted) return;
    // Previous and Next in the editor may have moved on: show the glyph it ended on, at once
    // rather than at the views' next paint.
    CurrentEntry = editor.EditedEntry();
    RepaintGlyphView();
}

void frmMain::mnuEditEditThisItem_Click() {
    cmdEdit_Click();
}

void frmMain::mnuEditImport_Click() {
    // The import writes its glyphs straight into the font; what it changed over the whole
    // opening becomes one step.
    const GlyphTable before = document_.Table();
    const QPointer<frmImport> dialog = new frmImport(document_.WritableTable(), platform_, this);
    dialog->exec();
    document_.RecordChange(before, tr("Import"));
    // The views show the imported glyphs at once. Taking the closed dialog's window down
    // costs the X server more than this redraw, so it waits until the redraw is on screen.
    RepaintGlyphView();
    if (dialog) dialog->deleteLater();
}

// An archive command lets window events run while it reads or writes the font, so the
// history stays still until it is done.
void frmMain::mnuEditUndo_Click() {
    if (fileCommandRunning_) return;
    document_.History().undo();
}

void frmMain::mnuEditRedo_Click() {
    if (fileCommandRunning_) return;
    document_.History().redo();
}

void frmMain::undoStack_IndexChanged() {
    const QUndoStack& history = document_.History();
    const auto named = [](const QString& prefix, const QString& step) {
        return step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step;
    };
    mnuEditUndo->setText(named(tr("&Undo"), history.undoText()));
    mnuEditRedo->setText(named(tr("&Redo"), history.redoText()));
    mnuEditUndo->setEnabled(history.canUndo());
    mnuEditRedo->setEnabled(history.canRedo());
}

void frmMain::mnuEditCopyGlyph_Click() {
    QGuiApplication::clipboard()->setMimeData(
        glyphclipboard::ToMimeData(document_.Table()[CurrentEntry]).release());
}

void frmMain::mnuEditPasteGlyph_Click() {
    if (fileCommandRunning_) return;
    Result<Glyph> glyph = glyphclipboard::FromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!glyph) {
        ShowError(QString::fromStdString(glyph.error()));
        return;
    }
    document_.StoreGlyph(CurrentEntry, glyph.value(), tr("Paste Glyph"));
}

}  // namespace orvex
