#pragma once

// Whole files and scratch folders for tests, benchmarks and fuzz targets that work on disk.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "support/Bytes.h"

namespace orvex::testing {

// The file's bytes; empty when it cannot be read.
inline Bytes ReadFile(const std::filesystem::path& path) {
    Bytes bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return bytes;
    std::uint8_t block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    std::fclose(in);
    return bytes;
}

// Writes the file in place (tests make their fixtures with it, not with the program's own
// writer); false when any of it could not be written.
inline bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

// The names in a folder, hidden ones included.
inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// A new empty folder named prefix and six random characters, below the folder that the
// environment variable rootVariable names when it is set, else below the system's temporary
// folder; empty when none could be made.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix,
                                               const char* rootVariable = "ORVEX_TEST_TMP") {
    const char* root = std::getenv(rootVariable);
    const std::filesystem::path base =
        root && *root ? root : std::filesystem::temp_directory_path();
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace orvex::testing
