#pragma once

#include <QDialog>

#include "font/GlyphTable.h"

class QPushButton;
class QScrollBar;

namespace orvex {

class DrawingSurface;

// The whole font at a glance: three glyphs to a row, each beside its code, in a surface that
// scrolls one row at a time. It only reads the table.
class frmPreview : public QDialog {
    Q_OBJECT

public:
    frmPreview(const GlyphTable& table, QWidget* parent = nullptr);

    static constexpr int kLastRow = 86;

    DrawingSurface* picPreview = nullptr;
    QScrollBar* VScroll = nullptr;
    QPushButton* cmdClose = nullptr;

    // Redraws the codes of the given scroll row and those after it.
    void RepaintPreview(int row);

    // Event handlers.
    void Form_Load();
    void picPreview_Paint();
    void VScroll_Change(int value);
    void VScroll_Scroll(int position);
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    // Dragging the thumb reports both a move and a change of value for one step: the
    // picture already shows that row, so it is not drawn twice.
    void RepaintIfMoved(int row);

    const GlyphTable& table_;
    int paintedRow_ = -1;
};

}  // namespace orvex
