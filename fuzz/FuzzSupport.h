#pragma once

// Helpers shared by the fuzz targets: a broken promise aborts, so that libFuzzer keeps the
// input as a finding; files are written and read whole; each process works in a scratch
// folder of its own, removed when the process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvex::fuzzing {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] inline void Broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

#define ORVEX_PROMISE(condition) ((condition) ? (void)0 : ::orvex::fuzzing::Broken(#condition))

inline void WriteWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ORVEX_PROMISE(out != nullptr);
    if (!bytes.empty())
        ORVEX_PROMISE(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    ORVEX_PROMISE(std::fclose(out) == 0);
}

inline Bytes ReadWhole(const std::filesystem::path& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ORVEX_PROMISE(in != nullptr);
    Bytes bytes;
    std::uint8_t block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    std::fclose(in);
    return bytes;
}

inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    return names;
}

// A folder of this process's own below $TMPDIR (or /tmp), made on first use. libFuzzer may
// run many processes at once, each with its own folder.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so the handler that removes the folder at exit can still name it.
    static const std::filesystem::path* folder = [] {
        const char* root = std::getenv("TMPDIR");
        std::string pattern = std::string(root && *root ? root : "/tmp") + "/orvex-fuzz-XXXXXX";
        ORVEX_PROMISE(mkdtemp(pattern.data()) != nullptr);
        auto* made = new std::filesystem::path(pattern);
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

}  // namespace orvex::fuzzing
