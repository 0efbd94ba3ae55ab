#include "Scratch.h"

#include <cerrno>
#include <system_error>

#include "support/Files.h"

namespace orvex::bench {

namespace {

class Folder {
public:
    Folder() : path_(testing::MakeScratchFolder("orvex-bench", "ORVEX_BENCH_TMP")) {
        if (path_.empty())
            throw std::filesystem::filesystem_error(
                "cannot make a scratch folder", std::error_code(errno, std::generic_category()));
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const Folder folder;
    return folder.path();
}

}  // namespace orvex::bench
