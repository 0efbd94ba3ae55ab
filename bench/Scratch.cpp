#include "Scratch.h"

#include <stdlib.h>

#include <cerrno>

#include <string>

namespace orvex::bench {

namespace {

class Folder {
public:
    Folder() {
        const char* root = std::getenv("ORVEX_BENCH_TMP");
        const std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "orvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "cannot make a scratch folder", base,
                std::error_code(errno, std::generic_category()));
        path_ = pattern;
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
