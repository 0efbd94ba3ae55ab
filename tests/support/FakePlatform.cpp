/*
 * Plays the desktop for the windows under test: what they ask is recorded, and the answer comes
 * from queues and values the test has set beforehand. The dialogs draw their replies through Take,
 * so replies must be queued in the order the windows will ask. Folders are created on first
 * request below one temporary directory, unless the test has already named a path. Settings are
 * kept in a map, so a later window on the same fake reads what an earlier one stored.
 */
#include "support/FakePlatform.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "support/TempDir.h"

namespace orvex::testing {

namespace {
// Nothing comes back in two cases: the queue is empty, or its front is an explicit cancel, which
// is used up. With {nullopt, "a"} the first call cancels and the second returns "a".
template <class T>
std::optional<T> Take(std::deque<std::optional<T>>& replies) {
    if (replies.empty() || !replies.front().has_value()) {
        if (!replies.empty()) replies.pop_front();
        return std::nullopt;
    }
    // Copied out before pop_front destroys the element.
    T reply = *replies.front();
    replies.pop_front();
    return reply;
}
}  // namespace

QMessageBox::StandardButton FakePlatform::Show(QWidget* parent, const MessageRequest& request) {
    messages.push_back(request);
    // The native window handle is null until the window has been created, so a parent that was
    // never shown is recorded as not on screen.
    const QWindow* window = parent ? parent->window()->windowHandle() : nullptr;
    messageParentsShown.push_back(window != nullptr && window->isExposed());
    if (messageReplies.empty())
        return request.defaultButton == QMessageBox::NoButton ? QMessageBox::Ok
                                                              : request.defaultButton;
    const auto reply = messageReplies.front();
    messageReplies.pop_front();
    return reply;
}

std::optional<FileChoice> FakePlatform::ChooseFile(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    int filter = request.filter;
    // A filter reply is used up even if the dialog is then cancelled, so a queued cancel needs its
    // own filter entry or the later ones move up by one.
    if (!filterReplies.empty()) {
        filter = filterReplies.front();
        filterReplies.pop_front();
    }
    // Applies only to an empty queue: a queued nullopt still cancels when acceptOfferedNames is
    // set.
    if (fileReplies.empty() && acceptOfferedNames && !request.fileName.isEmpty())
        return FileChoice{request.fileName, filter};
    const std::optional<QString> path = Take(fileReplies);
    if (!path) return std::nullopt;
    return FileChoice{*path, filter};
}

std::optional<QFont> FakePlatform::ChooseFont(QWidget*) {
    ++fontRequests;
    return Take(fontReplies);
}

void FakePlatform::Open(const QUrl& address) {
    openedUrls.push_back(address);
}

QString FakePlatform::Find(const QStringList& programNames) {
    // The caller's order decides, not that of installedPrograms. The path is made up and the disk
    // is not consulted.
    for (const QString& name : programNames)
        if (installedPrograms.contains(name)) return QStringLiteral("/usr/bin/") + name;
    return {};
}

bool FakePlatform::Start(const QString& program, const QStringList&) {
    // Recorded even when the start is to fail; the arguments are not kept.
    startedPrograms.push_back(program);
    return startSucceeds;
}

// The folders carry the desktop's usual permissions: a program's folder that only its owner
// writes, and a temporary folder that everyone writes.
QString FakePlatform::ProgramFolder() {
    if (programFolder.isEmpty()) programFolder = OwnFolder(QStringLiteral("program"), 0755);
    return programFolder;
}

QString FakePlatform::TempFolder() {
    // The leading 1 is the sticky bit: everyone may create files here, but users may not remove
    // one another's.
    if (tempFolder.isEmpty()) tempFolder = OwnFolder(QStringLiteral("temp"), 01777);
    return tempFolder;
}

QString FakePlatform::StateFolder() {
    if (stateFolder.isEmpty()) stateFolder = OwnFolder(QStringLiteral("state"), 0700);
    return stateFolder;
}

QString FakePlatform::Value(const QString& key) {
    // Looks up with find because operator[] would add an empty entry for each key merely read.
    const auto found = settings.find(key);
    return found == settings.end() ? QString() : found->second;
}

void FakePlatform::SetValue(const QString& key, const QString& value) {
    settings[key] = value;
}

std::optional<QList<int>> FakePlatform::AskNumbers(QWidget*, const NumbersRequest& request) {
    numberRequests.push_back(request);
    return Take(numberReplies);
}

std::optional<QString> FakePlatform::AskText(QWidget*, const TextRequest& request) {
    textRequests.push_back(request);
    return Take(textReplies);
}

QString FakePlatform::OwnFolder(const QString& name, mode_t mode) {
    if (!folders_) {
        folders_ = std::make_shared<QTemporaryDir>(TestTempRoot());
        // QTemporaryDir creates its directory for the owner alone, so it is opened to let others
        // reach the folders inside.
        chmod(QFile::encodeName(folders_->path()).constData(), 0755);
    }
    const QString folder = QDir(folders_->path()).filePath(name);
    QDir().mkpath(folder);
    // Set explicitly because the process's umask trims the mode of a new folder; under 022 a
    // folder meant for everyone would lose its write permission for others.
    chmod(QFile::encodeName(folder).constData(), mode);
    return folder;
}

}  // namespace orvex::testing
