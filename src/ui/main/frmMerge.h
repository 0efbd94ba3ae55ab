#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

struct Script;

// Merge From File's choice of what to take from the chosen file: the codes, as a list of
// codes and ranges, and the script through which a font labelled by characters gives them.
class frmMerge : public QDialog {
    Q_OBJECT

public:
    frmMerge(const QString& file, const Script& script, QWidget* parent = nullptr);

    // Controls, each named as its objectName.
    QLabel* lblFile = nullptr;
    QLabel* lblCodes = nullptr;
    QLineEdit* txtCodes = nullptr;
    QLabel* lblScript = nullptr;
    QComboBox* cboScript = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Once accepted: the codes in the order given, and the script chosen.
    std::vector<unsigned char> Codes;
    const Script& ChosenScript() const;

    // Accepts the codes when they read as a list, else says what is wrong and stays open.
    void cmdOK_Click();
    void cmdCancel_Click();
    // A changed list puts away the message about the former one.
    void txtCodes_Change();
    // Another script brings its own default codes, unless the user changed the codes.
    void cboScript_Change();

    // The codes offered for a script: every code whose character in the script lies outside
    // ASCII, the characters that differ from one script to another.
    static QString DefaultCodes(const Script& script);

private:
    // The script whose default codes the list was given last.
    const Script* defaultsOf_;
};

}  // namespace orvex
