/*
 * Answers each desktop request with a Qt dialog, a Qt path or process call, or the stored
 * settings. The dialogs are modal: a call returns only once the user has answered, and a cancelled
 * file, font, number or text question gives nothing rather than a default. Programs are looked up
 * first and started separately, from the path that the lookup gave.
 */
#include "ui/common/QtPlatform.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <algorithm>

#include "ui/common/Controls.h"

namespace orvex {

QMessageBox::StandardButton QtPlatform::Show(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
    if (!request.detail.isEmpty()) box.setInformativeText(request.detail);
    // The box has only the buttons named in request.buttons; a caption for another one finds no
    // button and is passed over.
    for (const auto& [button, caption] : request.captions)
        if (QAbstractButton* shown = box.button(button)) shown->setText(caption);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

std::optional<FileChoice> QtPlatform::ChooseFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(request.kind == FileRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    // The dialog asks nothing of its own: the commands decide about existing files.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    dialog.setNameFilters(request.filters);
    // An index outside the list falls back to the first filter: with two filters, index 5 selects
    // filter 0.
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.value(request.filter, request.filters.front()));
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // indexOf gives -1 when the dialog's filter is not one of the request's, as when the request
    // has none; the choice then reports 0.
    return FileChoice{dialog.selectedFiles().front(),
                      std::max(0, int(request.filters.indexOf(dialog.selectedNameFilter())))};
}

std::optional<QFont> QtPlatform::ChooseFont(QWidget* parent) {
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, parent);
    if (!accepted) return std::nullopt;
    return font;
}

void QtPlatform::Open(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

// The order of the names is the order of preference: the search ends at the first one found.
QString QtPlatform::Find(const QStringList& programNames) {
    for (const QString& name : programNames) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

// The program is started detached, so it goes on running after this one ends, and true says only
// that it started.
bool QtPlatform::Start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString QtPlatform::ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString QtPlatform::TempFolder() {
    return QDir::tempPath();
}

QString QtPlatform::StateFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// A missing key gives an invalid QVariant, which toString turns into an empty text.
QString QtPlatform::Value(const QString& key) {
    return settings_.value(key).toString();
}

void QtPlatform::SetValue(const QString& key, const QString& value) {
    settings_.setValue(key, value);
}

// Builds the form row by row in the order of the fields, so the numbers returned stand in that
// same order. The widgets are children of the dialog and go with it, which is why the values are
// read before this returns.
std::optional<QList<int>> QtPlatform::AskNumbers(QWidget* parent, const NumbersRequest& request) {
    QDialog dialog(parent, kFixedDialogFrame);
    dialog.setWindowTitle(request.title);
    auto* form = new QFormLayout(&dialog);
    if (!request.text.isEmpty()) form->addRow(new QLabel(request.text, &dialog));
    QList<QSpinBox*> boxes;
    for (const NumberField& field : request.fields) {
        auto* box = new QSpinBox(&dialog);
        // The range comes before the value: a new spin box holds 0 to 99, so a value of 200 set
        // first would be cut to 99.
        box->setRange(field.minimum, field.maximum);
        box->setValue(field.value);
        auto* label = new QLabel(field.label, &dialog);
        // The label's access key moves the focus to its buddy, the number box.
        label->setBuddy(box);
        form->addRow(label, box);
        boxes << box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // With the first number selected, typing replaces it at once.
    if (!boxes.isEmpty()) boxes.front()->selectAll();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QList<int> values;
    for (const QSpinBox* box : boxes) values << box->value();
    return values;
}

std::optional<QString> QtPlatform::AskText(QWidget* parent, const TextRequest& request) {
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, request.title, request.label,
                                               QLineEdit::Normal, request.text, &accepted);
    // The flag tells a cancelled box from an empty text that was accepted, since getText gives an
    // empty string for both.
    if (!accepted) return std::nullopt;
    return text;
}

}  // namespace orvex
