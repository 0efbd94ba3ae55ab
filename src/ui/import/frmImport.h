#pragma once

#include <QDialog>

#include "font/GlyphTable.h"
#include "render/GlyphCapture.h"
#include "render/ImportPlan.h"
#include "ui/common/CommonDialog.h"
#include "ui/common/Platform.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex {

class DrawingSurface;
class ScriptFont;
struct Script;

// The import dialog: draws the characters of an installed font in a chosen script on its
// preview surface and captures each drawing into the glyph table.
class frmImport : public QDialog {
    Q_OBJECT

public:
    frmImport(GlyphTable& table, Platform& platform, QWidget* parent = nullptr);
    ~frmImport() override;

    // The first target code of the last range import, or of symbols given a start code.
    unsigned char initChar = 0;
    // The script in which the preview font draws codes: at first the design font's, Western.
    const Script* FontScript;

    // Controls, each named as its objectName.
    QLabel* Label1 = nullptr;
    QPushButton* cmdChange = nullptr;
    DrawingSurface* picFontPreview = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* opImportEverything = nullptr;
    QRadioButton* opImportOnlySelected = nullptr;
    QLineEdit* txtSymb = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optImpStd = nullptr;
    QRadioButton* optImpPro = nullptr;
    QPushButton* cmdImport = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdCancel = nullptr;
    CommonDialogControl CommonDialog;

    // Clears the preview and draws the character of `code` in the preview font and script.
    void DrawCode(int code);

    // Event handlers.
    void Form_Load();
    void Combo1_Click();
    void cmdChange_Click();
    void opImportEverything_Click();
    void opImportOnlySelected_Click();
    void Option1_Click();
    // Key filters of the number boxes: a key set to 0 is discarded.
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void cmdImport_Click();
    void cmdCancel_Click();

    // Closing the dialog by any road also stops an import that is running.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void EnableBoxes(bool range, bool symbols);
    void SetSettingsEnabled(bool enabled);
    Placement SelectedPlacement() const;
    ImportInput ReadInput(const ScriptFont& font) const;
    // Says why the symbols' start code was refused, and puts the keyboard back in its box.
    void ShowSymbolStartRefused(const QString& why);

    GlyphTable& table_;
    MessageService& messages_;
    bool importRunning_ = false;
    bool stopRequested_ = false;
};

}  // namespace orvex
