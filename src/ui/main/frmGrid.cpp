/*
 * Asks how the glyphs of an image are laid out and turns the typed text into a PngSheetReading.
 * The constructor builds the fields with their defaults and hands them to the shared
 * reading-dialog layout. OK reads them into a local value, one after the other, and stops at the
 * first that does not read. Only when all have passed does the public Reading receive that value
 * and the dialog accept, so a caller looks at Reading after acceptance and not before.
 */
#include "ui/main/frmGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "ui/common/Controls.h"
#include "ui/main/ReadingDialog.h"

namespace orvex {

frmGrid::frmGrid(const QString& file, QWidget* parent) : QDialog(parent, kFixedDialogFrame) {
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(tr("Image Layout"));
    lblFile = Named(
        new QLabel(tr("How are the glyphs laid out in \"%1\"?").arg(QFileInfo(file).fileName()),
                   this),
        "lblFile");
    // Label and text box come in as references to the member pointers, which are null until this
    // sets them. The buddy makes the caption's access key move the keyboard to its text box: Alt+G
    // goes to txtGrid.
    const auto field = [this](QLabel*& label, const QString& caption, const char* labelName,
                              QLineEdit*& text, const QString& value, const char* textName,
                              const QString& tip) {
        label = Named(new QLabel(caption, this), labelName);
        text = Named(new QLineEdit(value, this), textName);
        text->setToolTip(tip);
        label->setBuddy(text);
    };
    field(lblGrid, tr("&Grid:"), "lblGrid", txtGrid, QStringLiteral("16x16"), "txtGrid",
          tr("Cells across and down: 16x6, 32x8"));
    field(lblCell, tr("&Cell size:"), "lblCell", txtCell, QString(), "txtCell",
          tr("Width and height of a cell, such as 8x16; empty: the image shared among the cells"));
    field(lblFirstCode, tr("&First code:"), "lblFirstCode", txtFirstCode, QStringLiteral("0"),
          "txtFirstCode", tr("The code of the first cell; the next cells hold the codes after it"));
    field(lblSpacing, tr("&Spacing:"), "lblSpacing", txtSpacing, QStringLiteral("0,0"),
          "txtSpacing", tr("Pixels between cells, across and down"));
    field(lblMargin, tr("&Margin:"), "lblMargin", txtMargin, QStringLiteral("0,0"), "txtMargin",
          tr("Pixels around the grid, across and down"));
    chkCellAdvance = Named(new QCheckBox(tr("Each glyph &advances by its cell's width"), this),
                           "chkCellAdvance");
    std::tie(lblError, cmdOK, cmdCancel) = NewErrorAndButtons(this);

    auto* fields = new QFormLayout;
    fields->addRow(lblGrid, txtGrid);
    fields->addRow(lblCell, txtCell);
    fields->addRow(lblFirstCode, txtFirstCode);
    fields->addRow(lblSpacing, txtSpacing);
    fields->addRow(lblMargin, txtMargin);
    LayOutReadingDialog(this, lblFile, fields, {chkCellAdvance}, lblError, cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmGrid::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrid::cmdCancel_Click);
}

// Each refusal returns at once, so one message shows at a time and the dialog stays open.
void frmGrid::cmdOK_Click() {
    PngSheetReading reading;
    const auto read = [&reading](QLineEdit* text, const SheetPairField& field) {
        return ReadSheetPair(text->text().trimmed().toStdString(), field, reading);
    };
    if (!read(txtGrid, kSheetGrid))
        return RefuseField(lblError, txtGrid,
                           tr("Give the grid as cells across and down, such as 16x6."));
    // An empty cell size is not read at all: the reading keeps the cell size it was created with.
    if (!txtCell->text().trimmed().isEmpty() && !read(txtCell, kSheetCell))
        return RefuseField(
            lblError, txtCell,
            tr("Give the cell size as width and height, such as 8x16, or leave it empty."));
    bool isNumber = false;
    // Base 0 takes the number as C writes it, so a code can be typed in hexadecimal: 65 and 0x41
    // both give 65, while a leading zero means octal and 041 gives 33. Text that is no number
    // clears isNumber and is refused below, as are -1 and 256.
    reading.firstCode = txtFirstCode->text().trimmed().toInt(&isNumber, 0);
    if (!isNumber || reading.firstCode < 0 || reading.firstCode > 255)
        return RefuseField(lblError, txtFirstCode,
                           tr("Give the first code as a number from 0 to 255."));
    if (!read(txtSpacing, kSheetSpacing))
        return RefuseField(lblError, txtSpacing,
                           tr("Give the spacing as pixels across and down, such as 1,1."));
    if (!read(txtMargin, kSheetMargin))
        return RefuseField(lblError, txtMargin,
                           tr("Give the margin as pixels across and down, such as 2,2."));
    reading.cellAdvance = chkCellAdvance->isChecked();
    // Copied whole and last: a refused field above leaves Reading as it was.
    Reading = reading;
    accept();
}

void frmGrid::cmdCancel_Click() {
    reject();
}

}  // namespace orvex
