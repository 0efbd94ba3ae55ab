#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "font/Glyph.h"

namespace orvex {

class FontDocument;

// Keeps a document's unsaved changes in a recovery file of its own in the recovery folder
// (RecoveryFile), so that a window that is killed loses nothing: after each step, and the
// work of an open editor session within kWorkDelay. The file goes when nothing is unsaved.
// A thread of its own writes it, so that no step waits for the disk; only the newest state
// asked for is written.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // How soon an editor session's work, which is no step yet, is kept.
    static constexpr std::chrono::milliseconds kWorkDelay{500};

    RecoveryKeeper(FontDocument& document, const std::filesystem::path& folder,
                   QObject* parent = nullptr);
    // Waits for the writes asked for. A recovery file written stays, for a later start to
    // offer back.
    ~RecoveryKeeper() override;

    // The glyphs an open editor session has changed and not stored yet, asked for whenever
    // the changes are kept; none when no session is open.
    using PendingWork = std::function<std::map<int, Glyph>()>;
    void SetPendingWork(PendingWork work);
    // The session's work changed: it is kept within kWorkDelay.
    void WorkChanged();

    // Writes what is unsaved now (or removes the file) and waits until it is on disk.
    void KeepNow();
    // Writes what is unsaved now and waits until it is on disk; then keeps nothing more, as
    // the window is about to end without a question (a logout, SIGTERM).
    void KeepAndStop();
    // Removes the recovery file and keeps nothing more (a clean exit).
    void DiscardAndStop();
    // Waits until what was asked is on disk.
    void Wait();
    // The recovery file this window keeps; empty before it first kept anything.
    std::filesystem::path File() const;

Q_SIGNALS:
    // Keeping the changes failed, for the reason given. Said once, until keeping works again.
    void Failed(const QString& reason);

private:
    void KeepSoon(std::chrono::milliseconds delay);
    void Keep();

    class Writer;
    FontDocument& document_;
    PendingWork pendingWork_;
    QTimer keepTimer_;
    bool stopped_ = false;
    std::unique_ptr<Writer> writer_;
};

}  // namespace orvex
