#pragma once

#include <QString>
#include <initializer_list>
#include <tuple>

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvex {

// What the small dialogs that ask how to read a chosen file share (Image Layout, Merge From
// File): a line naming the file on top, their fields, a red line saying why a field was
// refused, and OK (the default button) and Cancel at the bottom right.

// The error line lblError, hidden until a field is refused, and the buttons cmdOK and
// cmdCancel, children of the dialog.
std::tuple<QLabel*, QPushButton*, QPushButton*> NewErrorAndButtons(QDialog* dialog);

// Lays the dialog out top-down, at the one size that holds it all: the file's line, the
// fields, the further controls below them, the error line and the buttons.
void LayOutReadingDialog(QDialog* dialog, QLabel* file, QFormLayout* fields,
                         std::initializer_list<QWidget*> further, QLabel* error, QPushButton* ok,
                         QPushButton* cancel);

// Shows why a field was refused and puts its text up for retyping.
void RefuseField(QLabel* error, QLineEdit* field, const QString& why);

}  // namespace orvex
