#pragma once

// Ways to make file writes fail in tests, for a test that may run as root, whom permission
// bits do not stop: a file size limit on this process, an unprivileged effective user while
// a scope lasts, a tiny file system of its own for a child process, and a file the kernel
// keeps from any change.

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace orvex::testing {

// While it lives, this process cannot make a file longer than `bytes`: a write past the
// limit fails with "File too large", as a write to a full disk fails part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        formerHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &former_);
        rlimit limit = former_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &former_);
        signal(SIGXFSZ, formerHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit former_{};
    sighandler_t formerHandler_ = SIG_DFL;
    bool active_ = false;
};

// While it lives, files are opened and made as the user "nobody" when this process runs as
// root, so that permission bits count; for any other user they count already. active() is
// false when that user cannot reach `folder` (or root could not step down).
class Unprivileged {
public:
    explicit Unprivileged(const std::filesystem::path& folder) {
        if (geteuid() == 0) {
            if (setegid(kNobody) != 0) return;
            if (seteuid(kNobody) != 0) {
                setegid(0);
                return;
            }
            stepped_ = true;
        }
        active_ = faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
    }
    ~Unprivileged() {
        if (stepped_) {
            seteuid(0);
            setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool active() const { return active_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool stepped_ = false;
    bool active_ = false;
};

// While it lives, the file or folder may not be changed, renamed, removed or (a folder) have
// files made in it, by root neither. active() is false where the file system or the
// process's rights do not allow the attribute.
class Immutable {
public:
    explicit Immutable(const std::filesystem::path& path) : path_(path) { active_ = Set(true); }
    ~Immutable() {
        if (active_) Set(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool active() const { return active_; }

private:
    bool Set(bool on) {
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }
    std::filesystem::path path_;
    bool active_ = false;
};

// Runs body in a child process that sees a fresh file system of `bytes` bytes (rounded up to
// whole pages) mounted on `folder`, which must exist and stays as it was for everyone else.
// The child's own mount namespace keeps the mount from other processes. Returns body's report,
// or nullopt when this machine does not let the child mount one (no privileges for it); a
// child that dies reports that instead.
inline std::optional<std::string> InSmallFileSystem(const std::filesystem::path& folder,
                                                    std::size_t bytes,
                                                    const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(report[0]);
        auto mountOwn = [&] {
            if (unshare(CLONE_NEWNS) != 0) {
                // Not root: become root of a user namespace of our own first.
                const uid_t uid = getuid();
                const gid_t gid = getgid();
                if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
                std::ofstream("/proc/self/setgroups") << "deny";
                std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
                std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
            }
            const std::string size = "size=" + std::to_string(bytes);
            return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
        };
        const std::string text = mountOwn() ? "ran\n" + body() : "no mount\n";
        const ssize_t written = write(report[1], text.data(), text.size());
        _exit(written == ssize_t(text.size()) ? 0 : 1);
    }
    close(report[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (text == "no mount\n") return std::nullopt;
    if (text.rfind("ran\n", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed (status " + std::to_string(status) + ")";
    return text.substr(4);
}

}  // namespace orvex::testing
