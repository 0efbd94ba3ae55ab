#pragma once

#include <filesystem>

namespace orvex::bench {

// A folder for the files the benchmarks make, below ORVEX_BENCH_TMP when it is set, removed
// when the program ends.
const std::filesystem::path& ScratchFolder();

}  // namespace orvex::bench
