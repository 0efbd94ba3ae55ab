#pragma once

#include "ui/common/Platform.h"

namespace orvex {

// The desktop's own dialogs, message boxes, browser and programs, through Qt.
class QtPlatform final : public MessageService,
                         public FileDialogService,
                         public FontDialogService,
                         public UrlService,
                         public ProgramService {
public:
    QMessageBox::StandardButton Show(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> ChooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> ChooseFont(QWidget* parent) override;
    void Open(const QUrl& address) override;
    QString Find(const QStringList& programNames) override;
    bool Start(const QString& program, const QStringList& arguments) override;

    Platform platform() { return Platform{*this, *this, *this, *this, *this}; }
};

}  // namespace orvex
