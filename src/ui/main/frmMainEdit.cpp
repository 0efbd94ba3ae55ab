// The Edit menu: the glyph editor on the glyph on show, the import dialog, undo and redo of
// changes to the font, and copying and pasting the glyph on show.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>
#include <map>

#include "ui/common/CodeText.h"
#include "ui/common/FontDocument.h"
#include "ui/common/GlyphClipboard.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/editor/frmEdit.h"
#include "ui/import/frmImport.h"
#include "ui/main/frmGlyphTable.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::cmdEdit_Click() {
    // A fresh dialog for every opening, so each starts from the glyph on show now.
    frmEdit editor(document_.WritableTable(), CurrentEntry, platform_.messages, this);
    editor.SetFontDialog(platform_.fonts);
    editor.SetSampleScript(sampleScript_);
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

// The glyphs chosen in the Glyph Table, or the glyph on show: one glyph goes as a glyph, more
// as a range that keeps their codes' distances.
void frmMain::mnuEditCopyGlyph_Click() {
    const std::vector<unsigned char> codes = ChosenCodes().Codes();
    glyphclipboard::GlyphRange range;
    for (unsigned char code : codes)
        range.push_back({code - codes.front(), document_.Table()[code]});
    QGuiApplication::clipboard()->setMimeData(glyphclipboard::ToMimeData(range).release());
}

// The glyphs on the clipboard go in from the first code chosen in the Glyph Table (or the
// code on show) on, each at its distance from the first, as one step; a range that would run
// past the last code is refused whole.
void frmMain::mnuEditPasteGlyph_Click() {
    if (fileCommandRunning_) return;
    Result<glyphclipboard::GlyphRange> range =
        glyphclipboard::RangeFromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!range) {
        ShowError(QString::fromStdString(range.error()));
        return;
    }
    const int first = ChosenCodes().Codes().front();
    const int count = int(range->size());
    if (first + range->back().offset > GlyphTable::kGlyphCount - 1) {
        ShowError(tr("The %1 glyphs on the clipboard reach over %2 codes, more than there are "
                     "from %3 to the last code, 255 (0xFF): nothing was pasted.")
                      .arg(count)
                      .arg(range->back().offset + 1)
                      .arg(CodeName(first)));
        return;
    }
    std::map<int, Glyph> glyphs;
    CodeSet pasted;
    for (glyphclipboard::RangeGlyph& each : range.value()) {
        glyphs[first + each.offset] = std::move(each.glyph);
        pasted.Add(static_cast<unsigned char>(first + each.offset));
    }
    document_.StoreGlyphs(glyphs, count == 1 ? tr("Paste Glyph") : StepName(tr("Paste"), count));
    if (count > 1 && GlyphTableWindow && GlyphTableWindow->isVisible())
        GlyphTableWindow->ChooseCodes(pasted);
}

}  // namespace orvex
