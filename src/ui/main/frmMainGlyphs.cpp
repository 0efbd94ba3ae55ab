// The Glyphs menu: the Glyph Table, and the transforms of the glyphs chosen in it, or of the
// glyph on show, each one step of the font's history.
#include <QAction>
#include <QMenu>

#include "ops/Transforms.h"
#include "ui/common/FontDocument.h"
#include "ui/main/FormatFilters.h"
#include "ui/main/frmGlyphTable.h"
#include "ui/main/frmMain.h"

namespace orvex {

// Opens the Glyph Table and runs the glyph transforms of the menu. A menu handler hands a step
// name and a function to TransformChosen, which finds the chosen codes, has the function work out
// the changed glyphs from the current font and stores them as one step. Handlers that need numbers
// ask for them first and stop if there is no answer. The table window is made on first use and
// then shown again; while it is visible, its selection decides which glyphs are transformed.
void frmMain::mnuGlyphsTable_Click() {
    if (!GlyphTableWindow) {
        GlyphTableWindow = new frmGlyphTable(document_, this);
        GlyphTableWindow->SetSampleScript(sampleScript_);
        // The table's keys reach the history, the clipboard and the moves as the menus do.
        GlyphTableWindow->addActions({mnuEditUndo, mnuEditRedo, mnuEditCopyGlyph, mnuEditPasteGlyph,
                                      mnuGlyphsMoveUp, mnuGlyphsMoveDown, mnuGlyphsMoveLeft,
                                      mnuGlyphsMoveRight});
        // The context menu takes the same QAction objects as the main menu, so their text and
        // enabled state agree in both places without further work.
        QMenu* context = GlyphTableWindow->mnuContext;
        context->addActions({mnuEditCopyGlyph, mnuEditPasteGlyph});
        context->addSeparator();
        for (QAction* item : mnuGlyphs->actions())
            if (item != mnuGlyphsTable && item != mnuGlyphsBar1) context->addAction(item);
        // Connected where the window is made: connecting at each opening would add another link,
        // and one choice would then run the slot several times.
        connect(GlyphTableWindow, &frmGlyphTable::EntryChosen, this,
                &frmMain::GlyphTableWindow_EntryChosen);
        connect(GlyphTableWindow, &frmGlyphTable::EditRequested, this,
                &frmMain::GlyphTableWindow_EditRequested);
    }
    // Done at each opening, new window or not, so that the table comes up on the glyph on show.
    GlyphTableWindow->FollowEntry(CurrentEntry);
    GlyphTableWindow->show();
    GlyphTableWindow->raise();
    GlyphTableWindow->activateWindow();
}

void frmMain::GlyphTableWindow_EntryChosen(int code) {
    GoToEntry(code);
}

// The editor opens on CurrentEntry, so the requested code has to be gone to before cmdEdit_Click
// runs.
void frmMain::GlyphTableWindow_EditRequested(int code) {
    GoToEntry(code);
    cmdEdit_Click();
}

// The selection counts only while the table is visible, so a closed table cannot direct a command
// at glyphs the user no longer sees chosen. The result is never empty, as the code on show stands
// in for a missing selection; Copy and Paste rely on that when they take the first code.
CodeSet frmMain::ChosenCodes() const {
    if (GlyphTableWindow && GlyphTableWindow->isVisible() &&
        !GlyphTableWindow->Selection().Codes().IsEmpty())
        return GlyphTableWindow->Selection().Codes();
    CodeSet shown;
    shown.Add(static_cast<unsigned char>(CurrentEntry));
    return shown;
}

// Makes the text of a history step: "Bold" with 3 gives "Bold (3 glyphs)", and with 1 "Bold (1
// glyph)".
QString frmMain::StepName(const QString& name, int count) {
    return count == 1 ? tr("%1 (1 glyph)").arg(name) : tr("%1 (%2 glyphs)").arg(name).arg(count);
}

// The transform gets the font as const and returns its changes apart from it. A refusal therefore
// leaves the font as it was, and a success goes in through a single StoreGlyphs call, which makes
// it one undo step.
void frmMain::TransformChosen(const QString& name, const GlyphTransform& transform) {
    // An archive command lets window events run while it reads or writes the font.
    if (fileCommandRunning_) return;
    const CodeSet codes = ChosenCodes();
    Result<GlyphChanges> changes = transform(document_.Table(), codes);
    if (!changes) {
        ShowError(
            tr("%1 is refused, and nothing changed: %2.").arg(name, FromStd(changes.error())));
        return;
    }
    // The number in the step's name is that of the codes chosen, not of the entries in the
    // changes.
    document_.StoreGlyphs(changes.value(), StepName(name, codes.Count()));
}

std::optional<QList<int>> frmMain::AskNumbers(const QString& title, const QString& text,
                                              QList<NumberField> fields) {
    return platform_.inputs.AskNumbers(this, NumbersRequest{title, text, std::move(fields)});
}

// The last two arguments of MoveGlyphs are the shift in columns and in rows, with rows counted
// downwards: up is (0, -1) and right is (1, 0).
void frmMain::mnuGlyphsMoveUp_Click() {
    TransformChosen(tr("Move Up"), [](const GlyphTable& table, const CodeSet& codes) {
        return MoveGlyphs(table, codes, 0, -1);
    });
}

void frmMain::mnuGlyphsMoveDown_Click() {
    TransformChosen(tr("Move Down"), [](const GlyphTable& table, const CodeSet& codes) {
        return MoveGlyphs(table, codes, 0, 1);
    });
}

void frmMain::mnuGlyphsMoveLeft_Click() {
    TransformChosen(tr("Move Left"), [](const GlyphTable& table, const CodeSet& codes) {
        return MoveGlyphs(table, codes, -1, 0);
    });
}

void frmMain::mnuGlyphsMoveRight_Click() {
    TransformChosen(tr("Move Right"), [](const GlyphTable& table, const CodeSet& codes) {
        return MoveGlyphs(table, codes, 1, 0);
    });
}

// AlignToBaseline already takes just the table and the codes, so it is passed as it is; transforms
// with a further argument are wrapped in a lambda that supplies it.
void frmMain::mnuGlyphsAlignBaseline_Click() {
    TransformChosen(tr("Align to Baseline"), AlignToBaseline);
}

void frmMain::mnuGlyphsBold_Click() {
    TransformChosen(tr("Bold"), BoldGlyphs);
}

void frmMain::mnuGlyphsItalic_Click() {
    // The field runs from 1 to 255 and starts at 4; at 4, a row 8 above the baseline leans by 2
    // pixels.
    const std::optional<QList<int>> rows =
        AskNumbers(tr("Italic"),
                   tr("The glyphs lean right by one pixel for every so many rows above the "
                      "font's baseline."),
                   {NumberField{tr("&Rows a pixel:"), 1, 255, 4}});
    if (!rows) return;
    TransformChosen(tr("Italic"),
                    [n = rows->front()](const GlyphTable& table, const CodeSet& codes) {
                        return ItalicGlyphs(table, codes, n);
                    });
}

void frmMain::mnuGlyphsScale2_Click() {
    TransformChosen(tr("Scale ×2"), [](const GlyphTable& table, const CodeSet& codes) {
        return ScaleGlyphs(table, codes, 2);
    });
}

void frmMain::mnuGlyphsScale3_Click() {
    TransformChosen(tr("Scale ×3"), [](const GlyphTable& table, const CodeSet& codes) {
        return ScaleGlyphs(table, codes, 3);
    });
}

void frmMain::mnuGlyphsScaleHalf_Click() {
    TransformChosen(tr("Scale ×½"), HalveGlyphs);
}

void frmMain::mnuGlyphsCrop_Click() {
    TransformChosen(tr("Crop"), CropGlyphs);
}

void frmMain::mnuGlyphsExpand_Click() {
    const std::optional<QList<int>> sides =
        AskNumbers(tr("Expand"), tr("Blank columns and rows to add on each side:"),
                   {NumberField{tr("&Left:"), 0, 255, 0}, NumberField{tr("&Top:"), 0, 255, 0},
                    NumberField{tr("&Right:"), 0, 255, 0}, NumberField{tr("&Bottom:"), 0, 255, 0}});
    // The four answers are read by index below, in the order of the fields: left, top, right,
    // bottom. Any other count is dropped here, before an index could run past the end.
    if (!sides || sides->size() != 4) return;
    const Margins margins{(*sides)[0], (*sides)[1], (*sides)[2], (*sides)[3]};
    TransformChosen(tr("Expand"), [margins](const GlyphTable& table, const CodeSet& codes) {
        return ExpandGlyphs(table, codes, margins);
    });
}

void frmMain::mnuGlyphsFlipHorizontal_Click() {
    TransformChosen(tr("Flip Horizontally"), [](const GlyphTable& table, const CodeSet& codes) {
        return FlipGlyphs(table, codes, FlipAxis::Horizontal);
    });
}

void frmMain::mnuGlyphsFlipVertical_Click() {
    TransformChosen(tr("Flip Vertically"), [](const GlyphTable& table, const CodeSet& codes) {
        return FlipGlyphs(table, codes, FlipAxis::Vertical);
    });
}

void frmMain::mnuGlyphsInvert_Click() {
    TransformChosen(tr("Invert"), InvertGlyphs);
}

void frmMain::mnuGlyphsClear_Click() {
    TransformChosen(tr("Clear"), ClearGlyphs);
}

void frmMain::mnuGlyphsSetWidth_Click() {
    // The field starts at the width of the glyph on show, even when other glyphs are chosen in the
    // table. The clamp keeps that start within the field's own range: a width of 300 would show as
    // 255.
    const int shown = std::clamp<int>(document_.Table()[CurrentEntry].Width, 0, 255);
    const std::optional<QList<int>> width =
        AskNumbers(tr("Set Width"), tr("The width every glyph chosen gets:"),
                   {NumberField{tr("&Width:"), 0, 255, shown}});
    if (!width) return;
    TransformChosen(tr("Set Width"),
                    [w = width->front()](const GlyphTable& table, const CodeSet& codes) {
                        return SetGlyphWidth(table, codes, w);
                    });
}

}  // namespace orvex
