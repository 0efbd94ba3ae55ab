#pragma once

#include <filesystem>

namespace orvex::bench {

// A folder for the files the benchmarks make, below ORVEX_BENCH_TMP when it is set, removed
// when the program ends.
const std::filesystem::path& ScratchFolder();

// A folder in memory (/dev/shm) where the machine has one, else ScratchFolder: for figures of
// a program's own work, which the disk's flushes of a durable save would otherwise outweigh.
const std::filesystem::path& MemoryScratchFolder();

// Flushes a file and its folder to the disk, as the program's own saves do, so a reference
// that writes a file pays what a save pays; false when either cannot be flushed.
bool FlushToDisk(const std::filesystem::path& file);

}  // namespace orvex::bench
