#include "support/FakePlatform.h"

namespace orvex::testing {

namespace {
template <class T>
std::optional<T> Take(std::deque<std::optional<T>>& replies) {
    if (replies.empty() || !replies.front().has_value()) {
        if (!replies.empty()) replies.pop_front();
        return std::nullopt;
    }
    T reply = *replies.front();
    replies.pop_front();
    return reply;
}
}  // namespace

QMessageBox::StandardButton FakePlatform::Show(QWidget*, const MessageRequest& request) {
    messages.push_back(request);
    if (messageReplies.empty())
        return request.defaultButton == QMessageBox::NoButton ? QMessageBox::Ok
                                                              : request.defaultButton;
    const auto reply = messageReplies.front();
    messageReplies.pop_front();
    return reply;
}

std::optional<QString> FakePlatform::ChooseFile(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    return Take(fileReplies);
}

std::optional<QFont> FakePlatform::ChooseFont(QWidget*) {
    ++fontRequests;
    return Take(fontReplies);
}

void FakePlatform::Open(const QUrl& address) {
    openedUrls.push_back(address);
}

QString FakePlatform::Find(const QStringList& programNames) {
    for (const QString& name : programNames)
        if (installedPrograms.contains(name)) return QStringLiteral("/usr/bin/") + name;
    return {};
}

bool FakePlatform::Start(const QString& program, const QStringList&) {
    startedPrograms.push_back(program);
    return startSucceeds;
}

}  // namespace orvex::testing
