#pragma once

#include <QSettings>

#include "app/AppInfo.h"
#include "ui/common/KeyStore.h"
#include "ui/common/Platform.h"

namespace orvex {

// The desktop's own dialogs, message boxes, questions, browser, programs, folders and
// settings, through Qt.
class QtPlatform final : public DesktopServices {
public:
    QMessageBox::StandardButton Show(QWidget* parent, const MessageRequest& request) override;
    std::optional<FileChoice> ChooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> ChooseFont(QWidget* parent) override;
    void Open(const QUrl& address) override;
    QString Find(const QStringList& programNames) override;
    bool Start(const QString& program, const QStringList& arguments) override;
    QString ProgramFolder() override;
    QString TempFolder() override;
    QString StateFolder() override;
    QString Value(const QString& key) override;
    void SetValue(const QString& key, const QString& value) override;
    std::optional<QList<int>> AskNumbers(QWidget* parent, const NumbersRequest& request) override;
    std::optional<QString> AskText(QWidget* parent, const TextRequest& request) override;

    Platform platform() { return PlatformWith(keys_); }

private:
    // The desktop keeps no registry: the store stays empty.
    KeyStore keys_;
    // The user's settings file of the program: ~/.config/OrvexFont/OrvexFont.conf on Linux.
    QSettings settings_{QSettings::NativeFormat, QSettings::UserScope,
                        QString::fromStdString(AppInfo::Title()),
                        QString::fromStdString(AppInfo::Title())};
};

}  // namespace orvex
