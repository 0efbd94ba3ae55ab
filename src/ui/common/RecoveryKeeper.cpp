/*
 * Turns changes of the document and of an editor session into writes or removals of one recovery
 * file. Requests meet in a single-shot timer on the window's thread; when it fires, the unsaved
 * state is encoded there and handed to the Writer. The Writer has one slot for a job, guarded by a
 * mutex, and its thread empties that slot and does the disk work unlocked. Waiting means until the
 * slot is empty and no job is running.
 */
#include "ui/common/RecoveryKeeper.h"

#include <QDateTime>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "base/RecoveryFile.h"
#include "font/RecoveryRecord.h"
#include "ui/common/FontDocument.h"

namespace orvex {

// Writes the newest bytes asked for, or removes the file, on a thread of its own. The file is
// made with the first write.
class RecoveryKeeper::Writer {
public:
    using Report = std::function<void(const std::string& failure)>;

    Writer(std::filesystem::path folder, Report report)
        : folder_(std::move(folder)), report_(std::move(report)), thread_([this] { Run(); }) {}

    // A job still in the slot is done before the thread ends, so joining also waits for the last
    // write or removal.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void Write(std::vector<std::uint8_t> bytes) { Ask(Job::Write, std::move(bytes)); }
    // The bytes of a write that is done, whose room the next one uses again.
    std::vector<std::uint8_t> Spare() {
        std::lock_guard lock(mutex_);
        return std::move(spare_);
    }
    void Remove() { Ask(Job::Remove, {}); }

    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return job_ == Job::None && !busy_; });
    }

    std::filesystem::path File() const {
        std::lock_guard lock(mutex_);
        return path_;
    }

private:
    enum class Job { None, Write, Remove };

    void Ask(Job job, std::vector<std::uint8_t> bytes) {
        {
            std::lock_guard lock(mutex_);
            // A job not yet begun is replaced: a removal asked for while a write waits means that
            // the write is not made.
            job_ = job;
            bytes_ = std::move(bytes);
        }
        changed_.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || job_ != Job::None; });
            if (job_ == Job::None) return;  // stopped, with nothing left to do
            const Job job = std::exchange(job_, Job::None);
            std::vector<std::uint8_t> bytes = std::move(bytes_);
            // Set under the same lock that empties the slot, so Wait cannot see an empty slot and
            // take a running job for done.
            busy_ = true;
            // Unlocked during the disk work, so the window can ask for the next job meanwhile.
            lock.unlock();
            const Status done = Do(job, bytes);
            lock.lock();
            spare_ = std::move(bytes);
            busy_ = false;
            // A copy for File(), which runs on other threads and must not touch file_.
            if (file_) path_ = file_->path();
            // Only the first failure of a row is reported: after fail, fail, success, fail, the
            // first and the last are.
            if (!done && !failing_) report_(done.error());
            failing_ = !done;
            done_.notify_all();
        }
    }

    // Runs on the thread alone, which alone touches file_.
    Status Do(Job job, std::span<const std::uint8_t> bytes) {
        // With no file made yet there is nothing to remove, and that counts as success.
        if (job == Job::Remove) return file_ ? file_->Remove() : Status();
        if (!file_) {
            Result<RecoveryFile> made = RecoveryFile::Create(folder_);
            if (!made) return made.failure();
            file_ = std::move(made).value();
        }
        return file_->Write(bytes);
    }

    const std::filesystem::path folder_;
    // Called with mutex_ held, so it must not call back into the Writer, whose methods take the
    // same lock.
    const Report report_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable done_;
    Job job_ = Job::None;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> spare_;
    bool busy_ = false;
    bool stop_ = false;
    bool failing_ = false;
    std::optional<RecoveryFile> file_;
    std::filesystem::path path_;
    std::thread thread_;  // last, so that it starts once everything it uses is made
};

RecoveryKeeper::RecoveryKeeper(FontDocument& document, const std::filesystem::path& folder,
                               QObject* parent)
    : QObject(parent), document_(document) {
    writer_ = std::make_unique<Writer>(folder, [this](const std::string& failure) {
        // From the writer's thread to the window's; dropped once this keeper is gone.
        QMetaObject::invokeMethod(
            this, [this, failure] { Q_EMIT Failed(QString::fromStdString(failure)); },
            Qt::QueuedConnection);
    });
    keepTimer_.setSingleShot(true);
    connect(&keepTimer_, &QTimer::timeout, this, &RecoveryKeeper::Keep);
    // A step raises several of these at once; one keeping after them serves them all.
    const auto keepNow = [this] { KeepSoon(std::chrono::milliseconds(0)); };
    connect(&document, &FontDocument::FontChanged, this, keepNow);
    connect(&document, &FontDocument::SourceChanged, this, keepNow);
    connect(&document, &FontDocument::CleanChanged, this, keepNow);
}

// Defined here, where Writer is a complete type that unique_ptr can delete.
RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::SetPendingWork(PendingWork work) {
    pendingWork_ = std::move(work);
    KeepSoon(std::chrono::milliseconds(0));
}

void RecoveryKeeper::WorkChanged() {
    KeepSoon(kWorkDelay);
}

void RecoveryKeeper::KeepSoon(std::chrono::milliseconds delay) {
    if (stopped_) return;
    // An earlier deadline stands. With 300 ms left, a new request for 500 ms changes nothing, so
    // steady editing cannot put the write off; a request for 0 restarts the timer.
    if (keepTimer_.isActive() && keepTimer_.remainingTimeAsDuration() <= delay) return;
    keepTimer_.start(delay);
}

void RecoveryKeeper::Keep() {
    keepTimer_.stop();
    if (stopped_) return;
    std::map<int, Glyph> work = pendingWork_ ? pendingWork_() : std::map<int, Glyph>{};
    // Session work counts as unsaved even while the document itself is clean.
    if (!document_.HasUnsavedChanges() && work.empty()) {
        writer_->Remove();
        return;
    }
    writer_->Write(EncodeRecovery(document_.Table(), work, document_.Source(),
                                  QDateTime::currentSecsSinceEpoch(), writer_->Spare()));
}

void RecoveryKeeper::KeepNow() {
    Keep();
    Wait();
}

void RecoveryKeeper::KeepAndStop() {
    KeepNow();
    // Set only after keeping, as Keep does nothing once stopped_ is true.
    stopped_ = true;
}

void RecoveryKeeper::DiscardAndStop() {
    keepTimer_.stop();
    stopped_ = true;
    // A write already running ends first and the removal follows it, so no file is left behind by
    // that write.
    writer_->Remove();
    Wait();
}

void RecoveryKeeper::Wait() {
    writer_->Wait();
}

std::filesystem::path RecoveryKeeper::File() const {
    return writer_->File();
}

}  // namespace orvex
