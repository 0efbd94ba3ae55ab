#pragma once

#include <QDialog>
#include <QPointF>
#include <functional>

#include "font/Glyph.h"
#include "font/GlyphTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace orvex {

class DrawingSurface;

// The glyph editor: edits a private copy of one glyph of the table, enlarged eight times,
// and stores it back into the table only on OK.
class frmEdit : public QDialog {
    Q_OBJECT

public:
    frmEdit(GlyphTable& table, int currentEntry, QWidget* parent = nullptr);

    // The working copy; the table sees it only when OK stores it.
    Glyph WorkGlyph;

    // Where OK puts the working copy. By default it goes straight into the table; the main
    // window passes a store of its own so that the change becomes a step it can undo.
    using GlyphStore = std::function<void(int code, const Glyph& glyph)>;
    void SetGlyphStore(GlyphStore store) { store_ = std::move(store); }

    // Controls, each named as its objectName. picEdit sits inside picEditArea, which scrolls
    // it when the glyph is too large for the dialog.
    QScrollArea* picEditArea = nullptr;
    DrawingSurface* picEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Event handlers.
    void Form_Load();
    void picEdit_Paint();
    void picEdit_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void picEdit_MouseMove(Qt::MouseButtons buttons, QPointF position);
    void cmdUpdate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void CreateControls();
    void ConnectEvents();
    void PaintCellUnder(Qt::MouseButtons buttons, QPointF position);
    // Gives picEdit the outer size for the glyph's metrics, one dimension at a time; a
    // dimension whose size cannot be computed keeps its present size.
    void SizeSurfaceToGlyph();
    void ShowMetrics();

    GlyphTable& table_;
    int currentEntry_;
    GlyphStore store_;
};

}  // namespace orvex
