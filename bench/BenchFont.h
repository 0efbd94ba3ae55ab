#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::bench {

// The font file the import figures draw from: ORVEX_BENCH_FONT, or Debian's DejaVu Sans.
std::string BenchFontFile();

inline constexpr int kBenchPoints = 12;

// The command with which otf2bdf rasterises the font file's codes 0 to 255 at kBenchPoints
// into `out`, the reference of the import and conversion figures.
std::vector<std::string> Otf2bdfCommand(const std::string& out);

// The benchmark's rounds of otf2bdf rasterising into `out`, each as a whole process.
void RunOtf2bdf(benchmark::State& state, const std::filesystem::path& out);

}  // namespace orvex::bench
