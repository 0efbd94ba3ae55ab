#pragma once

#include <QFont>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <optional>
#include <vector>

#include "ui/common/Platform.h"

namespace orvex::testing {

// Answers the windows' questions from scripted replies and records what was asked.
class FakePlatform final : public MessageService,
                           public FileDialogService,
                           public FontDialogService,
                           public UrlService,
                           public ProgramService {
public:
    // Replies, used first in first out. An empty queue cancels the dialog or answers the
    // message box with its default button.
    std::deque<std::optional<QString>> fileReplies;
    std::deque<std::optional<QFont>> fontReplies;
    std::deque<QMessageBox::StandardButton> messageReplies;
    // Programs that Find reports as installed, and whether Start succeeds.
    QStringList installedPrograms;
    bool startSucceeds = true;

    std::vector<FileRequest> fileRequests;
    std::vector<MessageRequest> messages;
    std::vector<QUrl> openedUrls;
    std::vector<QString> startedPrograms;
    int fontRequests = 0;

    QMessageBox::StandardButton Show(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> ChooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> ChooseFont(QWidget* parent) override;
    void Open(const QUrl& address) override;
    QString Find(const QStringList& programNames) override;
    bool Start(const QString& program, const QStringList& arguments) override;

    Platform platform() { return Platform{*this, *this, *this, *this, *this}; }
};

}  // namespace orvex::testing
