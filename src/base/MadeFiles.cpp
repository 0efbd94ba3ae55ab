#include "base/MadeFiles.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace orvex {

namespace {

// Fixed room, so that a signal handler can read it without taking a lock or memory: a command
// has a few files under way at once, never this many.
constexpr int kSlots = 64;
constexpr int kFree = 0, kFilling = 1, kNoted = 2;

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX]{};
};

// Set at compile time, so that the room stays untouched, and costs no start, until a file is
// noted in it.
constinit Slot slots[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes every noted file, then lets the signal do what it would have done: the handler is
// reset as it runs, and the signal raised again reaches the system's default once it returns.
void RemoveNotedFiles(int signal) {
    for (Slot& slot : slots)
        if (slot.state.load() == kNoted) unlink(slot.path);
    raise(signal);
}

void HandleSignals() {
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveNotedFiles;
        handler.sa_flags = SA_RESETHAND;
        sigemptyset(&handler.sa_mask);
        sigaction(signal, &handler, nullptr);
    }
}

}  // namespace

MadeFile::MadeFile(const std::filesystem::path& path) {
    static std::once_flag handled;
    std::call_once(handled, HandleSignals);
    const std::string& name = path.native();
    if (name.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        int free = kFree;
        if (!slots[i].state.compare_exchange_strong(free, kFilling)) continue;
        std::memcpy(slots[i].path, name.c_str(), name.size() + 1);
        slots[i].state.store(kNoted);
        slot_ = i;
        return;
    }
}

MadeFile& MadeFile::operator=(MadeFile&& other) noexcept {
    if (this != &other) {
        Forget();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

void MadeFile::Forget() {
    if (slot_ >= 0) slots[std::exchange(slot_, -1)].state.store(kFree);
}

}  // namespace orvex
