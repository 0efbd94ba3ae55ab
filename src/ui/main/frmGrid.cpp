#include "ui/main/frmGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <tuple>
#include <utility>

#include "ui/common/Controls.h"

namespace orvex {

frmGrid::frmGrid(const QString& file, QWidget* parent) : QDialog(parent, kFixedDialogFrame) {
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(tr("Image Layout"));
    lblFile = Named(
        new QLabel(tr("How are the glyphs laid out in \"%1\"?").arg(QFileInfo(file).fileName()),
                   this),
        "lblFile");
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
    lblError = Named(new QLabel(this), "lblError");
    lblError->setStyleSheet(QStringLiteral("color: #b00020"));
    lblError->setWordWrap(true);
    lblError->hide();
    cmdOK = Named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton(tr("Cancel"), this), "cmdCancel");

    auto* fields = new QFormLayout;
    fields->addRow(lblGrid, txtGrid);
    fields->addRow(lblCell, txtCell);
    fields->addRow(lblFirstCode, txtFirstCode);
    fields->addRow(lblSpacing, txtSpacing);
    fields->addRow(lblMargin, txtMargin);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile);
    layout->addLayout(fields);
    layout->addWidget(chkCellAdvance);
    layout->addWidget(lblError);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmGrid::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrid::cmdCancel_Click);
}

void frmGrid::cmdOK_Click() {
    PngSheetReading reading;
    const auto pair = [](QLineEdit* text, char separator, int least, int most) {
        return ParseSheetPair(text->text().trimmed().toStdString(), separator, least, most);
    };
    const auto refuse = [this](QLineEdit* text, const QString& why) {
        lblError->setText(why);
        lblError->show();
        text->setFocus();
        text->selectAll();
    };
    if (const auto grid = pair(txtGrid, 'x', 1, 256))
        std::tie(reading.columns, reading.rows) = *grid;
    else
        return refuse(txtGrid, tr("Give the grid as cells across and down, such as 16x6."));
    if (!txtCell->text().trimmed().isEmpty()) {
        if (const auto cell = pair(txtCell, 'x', 1, 4096))
            std::tie(reading.cellWidth, reading.cellHeight) = *cell;
        else
            return refuse(txtCell, tr("Give the cell size as width and height, such as 8x16, or "
                                      "leave it empty."));
    }
    bool isNumber = false;
    reading.firstCode = txtFirstCode->text().trimmed().toInt(&isNumber, 0);
    if (!isNumber || reading.firstCode < 0 || reading.firstCode > 255)
        return refuse(txtFirstCode, tr("Give the first code as a number from 0 to 255."));
    if (const auto spacing = pair(txtSpacing, ',', 0, 4096))
        std::tie(reading.spacingX, reading.spacingY) = *spacing;
    else
        return refuse(txtSpacing, tr("Give the spacing as pixels across and down, such as 1,1."));
    if (const auto margin = pair(txtMargin, ',', 0, 4096))
        std::tie(reading.marginX, reading.marginY) = *margin;
    else
        return refuse(txtMargin, tr("Give the margin as pixels across and down, such as 2,2."));
    reading.cellAdvance = chkCellAdvance->isChecked();
    Reading = reading;
    accept();
}

void frmGrid::cmdCancel_Click() {
    reject();
}

}  // namespace orvex
