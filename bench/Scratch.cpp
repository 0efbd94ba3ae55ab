/*
 * Creates each scratch folder on first use and keeps it in a function-local static, whose
 * destructor deletes it at normal exit.
 */
#include "Scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "support/Files.h"

namespace orvex::bench {

namespace {

class Folder {
public:
    explicit Folder(std::filesystem::path path) : path_(std::move(path)) {
        // An empty path means the folder could not be made; errno must still hold the cause.
        if (path_.empty())
            throw std::filesystem::filesystem_error(
                "cannot make a scratch folder", std::error_code(errno, std::generic_category()));
    }
    ~Folder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool Flush(const std::filesystem::path& path, int flags) {
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

}  // namespace

bool FlushToDisk(const std::filesystem::path& file) {
    // The folder is flushed too because it holds the file's name; a bare file name has an empty
    // parent, which cannot be opened, and gives false.
    return Flush(file, O_RDONLY) && Flush(file.parent_path(), O_RDONLY | O_DIRECTORY);
}

const std::filesystem::path& ScratchFolder() {
    static const Folder folder(testing::MakeScratchFolder("orvex-bench", "ORVEX_BENCH_TMP"));
    return folder.path();
}

const std::filesystem::path& MemoryScratchFolder() {
    static const Folder folder([] {
        std::string pattern = "/dev/shm/orvex-bench-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so pattern is the folder's path
        // afterwards.
        if (mkdtemp(pattern.data())) return std::filesystem::path(pattern);
        return testing::MakeScratchFolder("orvex-bench", "ORVEX_BENCH_TMP");
    }());
    return folder.path();
}

}  // namespace orvex::bench
