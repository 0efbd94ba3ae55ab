// The import itself: drawing each chosen code and capturing it into the table.
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "render/GlyphCapture.h"
#include "render/ImportRun.h"
#include "render/ScriptFont.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FramePacedDisplay.h"
#include "ui/import/frmImport.h"

namespace orvex {

void frmImport::DrawCode(int code) {
    if (!GlyphTable::IsCode(code)) return;
    ScriptFont(picFontPreview->SurfaceFont(), *FontScript)
        .DrawCode(picFontPreview->Canvas(), static_cast<unsigned char>(code));
    picFontPreview->update();
}

Placement frmImport::SelectedPlacement() const {
    return optImpPro->isChecked() ? Placement::Professional : Placement::Standard;
}

ImportInput frmImport::ReadInput(const ScriptFont& font) const {
    ImportInput input;
    input.mode = opImportOnlySelected->isChecked() ? ImportMode::Symbols
                 : Option1->isChecked()            ? ImportMode::Range
                                                   : ImportMode::Everything;
    input.rangeFirst = Text1->text();
    input.rangeLast = Text2->text();
    input.rangeStart = Text3->text();
    input.symbolCodes = font.CodesOf(txtSymb->text());
    input.symbolStart = Text4->text();
    return input;
}

void frmImport::SetSettingsEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdChange, Combo1, Frame1, Frame2, cmdImport})
        control->setEnabled(enabled);
}

void frmImport::cmdImport_Click() {
    if (importRunning_) return;
    // The font and script in force now draw every glyph of this import.
    const ScriptFont font(picFontPreview->SurfaceFont(), *FontScript);
    QString refusal;
    const std::optional<ImportPlan> plan = PlanImport(ReadInput(font), initChar, &refusal);
    if (!plan) {
        if (!refusal.isEmpty()) ShowSymbolStartRefused(refusal);
        return;
    }
    initChar = plan->initChar;

    const QPointer<frmImport> alive(this);
    importRunning_ = true;
    stopRequested_ = false;
    SetSettingsEnabled(false);
    {
        // Pending events run after every glyph, so Cancel and Esc answer at once; but drawing
        // every one of 256 glyphs and percentages on screen would cost more than the import
        // itself, so the dialog is drawn at most once a frame, with the latest glyph and text.
        // The preview's canvas and the status take each glyph's state at once; a glyph costs
        // far more than a look at the clock, so the clock is read after each one.
        FramePacedDisplay display(
            *this, [] { return true; }, FramePacedDisplay::CoarseNow, 1);
        RunImport(table_, font, SelectedPlacement(), plan->steps, picFontPreview->Canvas(),
                  [&](const ImportStep& step) {
                      lblStatus->setText(QString::number(step.percent) + u'%');
                      display.Changed();
                      QCoreApplication::processEvents();
                      return alive && !stopRequested_;
                  });
    }
    if (!alive) return;
    importRunning_ = false;
    SetSettingsEnabled(true);
    // A dialog closed during the import has nothing more to do.
    if (stopRequested_) return;
    lblStatus->setText(tr("Ready"));
    accept();
}

void frmImport::ShowSymbolStartRefused(const QString& why) {
    messages_.Show(this, MessageRequest{windowTitle(), why, QMessageBox::Warning, QMessageBox::Ok,
                                        QMessageBox::Ok});
    Text4->setFocus();
    Text4->selectAll();
}

void frmImport::done(int result) {
    if (importRunning_) stopRequested_ = true;
    QDialog::done(result);
}

}  // namespace orvex
