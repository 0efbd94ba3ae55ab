#pragma once

// Helpers shared by the fuzz targets: a broken promise aborts, so that libFuzzer keeps the
// input as a finding; files are written whole with the tests' helpers; each process works in
// a scratch folder of its own, removed when the process ends.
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

}  // namespace orvex::fuzzing
