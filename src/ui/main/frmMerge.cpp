/*
 * Asks which codes to merge from a chosen font file, and through which script. The list starts
 * with the script's default codes, and a change of script replaces it only while it still equals
 * the former script's defaults. OK parses the text: a list that parses is stored and closes the
 * dialog as accepted, a refused one leaves it open with a message.
 */
#include "ui/main/frmMerge.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "charset/CodePage.h"
#include "charset/Scripts.h"
#include "charset/SymbolChart.h"
#include "font/CodeList.h"
#include "ui/common/Controls.h"
#include "ui/common/FsPath.h"
#include "ui/main/ReadingDialog.h"

namespace orvex {

namespace {

// The character a code stands for in a script. Under the symbol set, the character of its
// chart, which a font that is not itself symbol-encoded draws for the code.
std::optional<char32_t> CharacterOfCode(const Script& script, unsigned char code) {
    if (const CodePage* page = CodePageOf(script)) return page->Decode(code);
    return SymbolChartCharacter(code);
}

}  // namespace

QString frmMerge::DefaultCodes(const Script& script) {
    std::vector<unsigned char> codes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. The test looks at the character, not the code, so a code below 0x80 is listed too
    // where the script gives it a character above 0x7F.
    for (int code = 0; code < 256; ++code)
        if (const auto character = CharacterOfCode(script, static_cast<unsigned char>(code));
            character && *character > 0x7F)
            codes.push_back(static_cast<unsigned char>(code));
    return QString::fromStdString(FormatCodeList(codes));
}

frmMerge::frmMerge(const QString& file, const Script& script, QWidget* parent)
    : QDialog(parent, kFixedDialogFrame), defaultsOf_(&script) {
    setObjectName(QStringLiteral("frmMerge"));
    setWindowTitle(tr("Merge From File"));
    lblFile = Named(
        new QLabel(tr("Take glyphs from \"%1\".").arg(ShownName(QFileInfo(file).fileName())), this),
        "lblFile");
    lblCodes = Named(new QLabel(tr("&Codes:"), this), "lblCodes");
    txtCodes = Named(new QLineEdit(DefaultCodes(script), this), "txtCodes");
    txtCodes->setToolTip(tr("Codes and ranges, decimal or hexadecimal: 32-126,0xA0-0xFF"));
    lblCodes->setBuddy(txtCodes);
    lblScript = Named(new QLabel(tr("&Script:"), this), "lblScript");
    cboScript = Named(new QComboBox(this), "cboScript");
    // The entries keep the order of Scripts(), since ChosenScript uses the box's index to look the
    // script up there.
    for (const Script& each : Scripts()) {
        cboScript->addItem(tr(each.caption.c_str()));
        // Compares addresses, so the script passed in must be the element of Scripts() itself: a
        // copy would leave the box on its first entry.
        if (&each == &script) cboScript->setCurrentIndex(cboScript->count() - 1);
    }
    cboScript->setToolTip(
        tr("For a font labelled by characters: the script whose codes they take"));
    lblScript->setBuddy(cboScript);
    std::tie(lblError, cmdOK, cmdCancel) = NewErrorAndButtons(this);

    auto* fields = new QFormLayout;
    fields->addRow(lblCodes, txtCodes);
    fields->addRow(lblScript, cboScript);
    LayOutReadingDialog(this, lblFile, fields, {}, lblError, cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmMerge::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMerge::cmdCancel_Click);
    // textEdited fires for the user's typing only, not for setText, which is why cboScript_Change
    // hides the message itself.
    connect(txtCodes, &QLineEdit::textEdited, this, &frmMerge::txtCodes_Change);
    connect(cboScript, &QComboBox::currentIndexChanged, this, &frmMerge::cboScript_Change);
}

const Script& frmMerge::ChosenScript() const {
    // A combo box with nothing selected reports -1, which is taken as the first script.
    return Scripts().at(std::size_t(std::max(cboScript->currentIndex(), 0)));
}

void frmMerge::cmdOK_Click() {
    Result<std::vector<unsigned char>> codes = ParseCodeList(txtCodes->text().toStdString());
    if (!codes)
        return RefuseField(lblError, txtCodes,
                           tr("Codes: %1.").arg(QString::fromStdString(codes.error())));
    // Stored before accept(), so the codes are in place once the dialog reports its result.
    Codes = std::move(codes).value();
    accept();
}

void frmMerge::txtCodes_Change() {
    lblError->hide();
}

void frmMerge::cboScript_Change() {
    const Script& chosen = ChosenScript();
    // Defaults typed back by hand count as unchanged, as only the text is compared.
    if (txtCodes->text() == DefaultCodes(*defaultsOf_)) {
        txtCodes->setText(DefaultCodes(chosen));
        lblError->hide();
    }
    defaultsOf_ = &chosen;
}

void frmMerge::cmdCancel_Click() {
    reject();
}

}  // namespace orvex
