// The Edit menu: the glyph editor on the glyph on show, the import dialog, undo and redo of
// changes to the font, and copying and pasting the glyph on show.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>
#include <map>

#include "ui/common/GlyphClipboard.h"
#include "ui/editor/frmEdit.h"
#include "ui/import/frmImport.h"
#include "ui/main/FontChange.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// Puts the glyphs into the table as one undo step named `step`; glyphs equal to those in
// the table are left out, and a step with none is not taken.
void PushGlyphs(QUndoStack& history, GlyphTable& table, const std::map<int, Glyph>& glyphs,
                const QString& step) {
    auto change = std::make_unique<FontChange>(table, step);
    for (const auto& [code, glyph] : glyphs)
        if (!(table[code] == glyph)) change->Add(code, table[code], glyph);
    if (change->IsEmpty()) return;
    history.push(change.release());  // the stack stores the glyphs as it takes the step
}

}  // namespace

void frmMain::cmdEdit_Click() {
    // A fresh dialog for every opening, so each starts from the glyph on show now.
    frmEdit editor(table_, CurrentEntry, platform_.messages, this);
    editor.SetFontDialog(platform_.fonts);
    editor.SetSampleScript(ScriptWithCharSet(SampleCharSet));
    // Every glyph the session changed becomes one step.
    editor.SetGlyphStore([this](const std::map<int, Glyph>& glyphs) {
        PushGlyphs(*undoStack, table_, glyphs,
                   glyphs.size() == 1 ? tr("Edit Glyph") : tr("Edit Glyphs"));
    });
    // Cancel leaves the font and the glyph on show as they were.
    if (editor.exec() != QDialog::Accepted) return;
    // Previous and Next in the editor may have moved on: show the glyph it ended on, at once
    // rather than at the views' next paint.
    CurrentEntry = editor.EditedEntry();
    RepaintGlyphView();
}

void frmMain::mnuEditEditThisItem_Click() {
    cmdEdit_Click();
}

void frmMain::mnuEditImport_Click() {
    // The import writes its glyphs straight into the table; what it changed over the whole
    // opening becomes one step.
    const GlyphTable before = table_;
    const QPointer<frmImport> dialog = new frmImport(table_, platform_, this);
    dialog->exec();
    RecordChange(before, tr("Import"));
    // The views show the imported glyphs at once. Taking the closed dialog's window down
    // costs the X server more than this redraw, so it waits until the redraw is on screen.
    RepaintGlyphView();
    if (dialog) dialog->deleteLater();
}

void frmMain::StoreGlyph(int code, const Glyph& glyph, const QString& step) {
    PushGlyphs(*undoStack, table_, {{code, glyph}}, step);
}

void frmMain::RecordChange(const GlyphTable& before, const QString& step) {
    if (auto change = FontChange::Since(table_, before, step)) undoStack->push(change.release());
}

// An archive command lets window events run while it reads or writes the table, so the
// history stays still until it is done.
void frmMain::mnuEditUndo_Click() {
    if (fileCommandRunning_) return;
    undoStack->undo();
}

void frmMain::mnuEditRedo_Click() {
    if (fileCommandRunning_) return;
    undoStack->redo();
}

void frmMain::undoStack_IndexChanged() {
    const auto named = [](const QString& prefix, const QString& step) {
        return step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step;
    };
    mnuEditUndo->setText(named(tr("&Undo"), undoStack->undoText()));
    mnuEditRedo->setText(named(tr("&Redo"), undoStack->redoText()));
    mnuEditUndo->setEnabled(undoStack->canUndo());
    mnuEditRedo->setEnabled(undoStack->canRedo());
    RepaintGlyphView();
}

void frmMain::mnuEditCopyGlyph_Click() {
    QGuiApplication::clipboard()->setMimeData(
        glyphclipboard::ToMimeData(table_[CurrentEntry]).release());
}

void frmMain::mnuEditPasteGlyph_Click() {
    if (fileCommandRunning_) return;
    Result<Glyph> glyph = glyphclipboard::FromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!glyph) {
        ShowError(QString::fromStdString(glyph.error()));
        return;
    }
    StoreGlyph(CurrentEntry, glyph.value(), tr("Paste Glyph"));
}

}  // namespace orvex
