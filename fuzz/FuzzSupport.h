#pragma once

// Helpers shared by the fuzz targets: a broken promise aborts, so that libFuzzer keeps the
// input as a finding; files are written whole with the tests' helpers, or held in memory;
// each process works in a scratch folder of its own, removed when the process ends.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/Files.h"

namespace orvex::fuzzing {

using testing::Bytes;

[[noreturn]] inline void Broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

#define ORVEX_PROMISE(condition) ((condition) ? (void)0 : ::orvex::fuzzing::Broken(#condition))

inline void WriteWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    ORVEX_PROMISE(testing::WriteFile(path, bytes));
}

// A folder of this process's own below $TMPDIR (or /tmp), made on first use. libFuzzer may
// run many processes at once, each with its own folder.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so the handler that removes the folder at exit can still name it.
    static const std::filesystem::path* folder = [] {
        auto* made = new std::filesystem::path(testing::MakeScratchFolder("orvex-fuzz", "TMPDIR"));
        ORVEX_PROMISE(!made->empty());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

inline std::filesystem::path ScratchSubfolder(const std::string& name) {
    const std::filesystem::path folder = ScratchFolder() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// A file in memory (memfd_create), opened by the code under test through its path like any
// other file, and written and read here through its descriptor: no folder, no disk, two
// system calls for each input.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(memfd_create(name, MFD_CLOEXEC)) {
        ORVEX_PROMISE(fd_ >= 0);
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(fd_); }

    const std::filesystem::path& path() const { return path_; }

    void Write(std::span<const std::uint8_t> bytes) {
        ORVEX_PROMISE(ftruncate(fd_, off_t(bytes.size())) == 0);
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
            ORVEX_PROMISE(n > 0);
            done += std::size_t(n);
        }
    }

    Bytes Read() const {
        struct stat status {};
        ORVEX_PROMISE(fstat(fd_, &status) == 0);
        Bytes bytes(std::size_t(status.st_size));
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = pread(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
            ORVEX_PROMISE(n > 0);
            done += std::size_t(n);
        }
        return bytes;
    }

private:
    int fd_;
    std::filesystem::path path_;
};

}  // namespace orvex::fuzzing
