#pragma once

#include <QDialog>

#include "formats/PngSheet.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

// The layout of an image of glyphs from elsewhere, asked before Import From File or Merge
// From File reads one: its grid of cells, their size (empty: the image shared among them),
// the code of the first cell, the pixels between cells and around the grid, and whether each
// cell's width is its glyph's advance. The defaults read a 16 x 16 sheet of codes 0 to 255.
class frmGrid : public QDialog {
    Q_OBJECT

public:
    frmGrid(const QString& file, QWidget* parent = nullptr);

    // Controls, each named as its objectName.
    QLabel* lblFile = nullptr;
    QLabel* lblGrid = nullptr;
    QLineEdit* txtGrid = nullptr;
    QLabel* lblCell = nullptr;
    QLineEdit* txtCell = nullptr;
    QLabel* lblFirstCode = nullptr;
    QLineEdit* txtFirstCode = nullptr;
    QLabel* lblSpacing = nullptr;
    QLineEdit* txtSpacing = nullptr;
    QLabel* lblMargin = nullptr;
    QLineEdit* txtMargin = nullptr;
    QCheckBox* chkCellAdvance = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Once accepted: the layout as given.
    PngSheetReading Reading;

    // Accepts the layout when every field reads, else says which does not and stays open.
    void cmdOK_Click();
    void cmdCancel_Click();
};

}  // namespace orvex
