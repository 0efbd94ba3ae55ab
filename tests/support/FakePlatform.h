#pragma once

#include <sys/types.h>

#include <QFont>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/common/KeyStore.h"
#include "ui/common/Platform.h"

class QTemporaryDir;

namespace orvex::testing {

// Answers the windows' questions from scripted replies and records what was asked.
class FakePlatform final : public DesktopServices {
public:
    // Replies, used first in first out. An empty queue cancels the dialog or answers the
    // message box with its default button.
    std::deque<std::optional<QString>> fileReplies;
    // When set, a file dialog with no reply queued is answered with the name it opens with,
    // as a user who presses Return does, instead of being cancelled.
    bool acceptOfferedNames = false;
    // The filter left chosen with each file reply, in the same order; the one the dialog
    // opens with when the queue is empty.
    std::deque<int> filterReplies;
    std::deque<std::optional<QFont>> fontReplies;
    std::deque<QMessageBox::StandardButton> messageReplies;
    // The numbers and the texts the windows ask for; nothing (or an empty queue) cancels.
    std::deque<std::optional<QList<int>>> numberReplies;
    std::deque<std::optional<QString>> textReplies;
    // Programs that Find reports as installed, and whether Start succeeds.
    QStringList installedPrograms;
    bool startSucceeds = true;
    // The settings the About box reads.
    KeyStore keys;
    // What the windows remember between runs; windows made on the same fake share them, as
    // runs of the program one after the other do.
    std::map<QString, QString> settings;
    // The program's folder and the temporary folder: unless a test names others, two fresh
    // folders of this fake's own below the test's scratch root, made when first asked for and
    // removed with the fake, so tests running side by side never share them.
    QString programFolder;
    QString tempFolder;
    // The user's state folder, where recovery files go: a fresh one of the fake's own unless
    // a test names one (two windows that share it see each other's recovery files).
    QString stateFolder;

    std::vector<FileRequest> fileRequests;
    std::vector<MessageRequest> messages;
    std::vector<NumbersRequest> numberRequests;
    std::vector<TextRequest> textRequests;
    // For each message, whether the window it was shown over was on screen then.
    std::vector<bool> messageParentsShown;
    std::vector<QUrl> openedUrls;
    std::vector<QString> startedPrograms;
    int fontRequests = 0;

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

    // A save into an archive that another program holds gives up at once rather than after
    // the real window's seconds, so the tests of that case stay quick.
    Platform platform() {
        Platform platform = PlatformWith(keys);
        platform.archiveLockWait = std::chrono::milliseconds(50);
        return platform;
    }

private:
    QString OwnFolder(const QString& name, mode_t mode);
    std::shared_ptr<QTemporaryDir> folders_;
};

}  // namespace orvex::testing
