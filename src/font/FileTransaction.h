#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "font/Result.h"
#include "font/SystemError.h"

namespace orvex {

// A file created exclusively under a fresh name: folder / (prefix + random letters + suffix).
// There is no gap between choosing the name and creating the file, so no other file is ever
// overwritten. Unless it is committed or released, the file is closed and removed when the
// object goes, on every path out of a command, failures included.
class NewFile {
public:
    static Result<NewFile> Create(const std::filesystem::path& folder, const std::string& prefix,
                                  int letters, const std::string& suffix);
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes where the last write ended (at the start for a new file).
    Status Write(std::span<const std::uint8_t> bytes);
    // Writes bytes at an explicit offset, as the font and archive writers do.
    Status WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Flushes and closes the file, reporting a full disk or any other write failure.
    Status Close();
    // Closes the file and puts it in target's place in one step, with the former target's
    // permissions; the former target, if any, stays as it was when anything fails.
    Status CommitAs(const std::filesystem::path& target);
    // Closes the file and keeps it under its own name.
    Status Release();

private:
    NewFile(std::filesystem::path path, std::FILE* stream)
        : path_(std::move(path)), stream_(stream) {}
    void Discard();

    std::filesystem::path path_;
    std::FILE* stream_ = nullptr;
    bool keep_ = false;
    bool failed_ = false;
};

}  // namespace orvex
