#pragma once

#include <filesystem>
#include <utility>

namespace orvex {

// A file this process made and has not yet put in place or removed (a working file, a
// temporary file). While a MadeFile names it, a signal that ends the process (SIGINT,
// SIGTERM, SIGHUP) removes the file before the process ends, so that an interrupted command
// leaves nothing behind. The first MadeFile sets up the signals whose handling the program
// leaves to the system; a program that handles one of them itself is not overruled. Removing
// the file on the ordinary ways out stays its owner's work: a MadeFile only forgets it.
class MadeFile {
public:
    MadeFile() = default;
    explicit MadeFile(const std::filesystem::path& path);
    MadeFile(MadeFile&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}
    MadeFile& operator=(MadeFile&& other) noexcept;
    MadeFile(const MadeFile&) = delete;
    MadeFile& operator=(const MadeFile&) = delete;
    ~MadeFile() { Forget(); }

    // The file is in place or removed: a signal no longer removes it.
    void Forget();

private:
    int slot_ = -1;  // -1: no file, or none could be noted (a very long name, too many files)
};

}  // namespace orvex
