#include "ui/common/QtPlatform.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>

namespace orvex {

QMessageBox::StandardButton QtPlatform::Show(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
    if (!request.detail.isEmpty()) box.setInformativeText(request.detail);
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
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.value(request.filter, request.filters.front()));
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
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

QString QtPlatform::Find(const QStringList& programNames) {
    for (const QString& name : programNames) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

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

QString QtPlatform::Value(const QString& key) {
    return settings_.value(key).toString();
}

void QtPlatform::SetValue(const QString& key, const QString& value) {
    settings_.setValue(key, value);
}

}  // namespace orvex
