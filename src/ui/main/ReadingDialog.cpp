/*
 * Gives small dialogs a shared error line, OK and Cancel buttons and a common layout.
 * NewErrorAndButtons makes the widgets, LayOutReadingDialog places them, and RefuseField later
 * fills and shows the error line.
 */
#include "ui/main/ReadingDialog.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Controls.h"

namespace orvex {

std::tuple<QLabel*, QPushButton*, QPushButton*> NewErrorAndButtons(QDialog* dialog) {
    auto* error = Named(new QLabel(dialog), "lblError");
    error->setStyleSheet(QStringLiteral("color: #b00020"));
    error->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the dialog starts without a gap here.
    error->hide();
    auto* ok = Named(new QPushButton(QDialog::tr("OK"), dialog), "cmdOK");
    ok->setDefault(true);
    auto* cancel = Named(new QPushButton(QDialog::tr("Cancel"), dialog), "cmdCancel");
    return {error, ok, cancel};
}

void LayOutReadingDialog(QDialog* dialog, QLabel* file, QFormLayout* fields,
                         std::initializer_list<QWidget*> further, QLabel* error, QPushButton* ok,
                         QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(file);
    layout->addLayout(fields);
    for (QWidget* widget : further) layout->addWidget(widget);
    layout->addWidget(error);
    layout->addLayout(buttons);
    // The dialog follows the layout's size hint, so it grows by itself when RefuseField shows the
    // error line.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RefuseField(QLabel* error, QLineEdit* field, const QString& why) {
    error->setText(why);
    error->show();
    field->setFocus();
    field->selectAll();
}

}  // namespace orvex
