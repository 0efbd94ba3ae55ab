// Figures 13 and 14: orvexfont-tool as build scripts call it, once per file, timed as a whole
// process from start to exit. Figure 13 converts a BDF of 256 codes (otf2bdf's rendering of
// the import figures' font) to yaff, against otf2bdf making that BDF, both with their files in
// memory; 13b does the same on the disk, where the save's two flushes (of the file and of its
// folder) weigh as much as the whole program. Figure 14 asks for the version, against
// /bin/true.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchFont.h"
#include "ChildProcess.h"
#include "Scratch.h"

namespace orvex::bench {

namespace {

// The BDF the conversion reads, made once; empty when otf2bdf could not make it.
const std::filesystem::path& ConvertedBdf() {
    static const std::filesystem::path bdf = [] {
        std::filesystem::path made = ScratchFolder() / "convert-from.bdf";
        RunProgram(Otf2bdfCommand(made.string()));
        std::error_code error;
        if (std::filesystem::file_size(made, error) == 0 || error) made.clear();
        return made;
    }();
    return bdf;
}

// The conversion with its files in `folder`.
void ToolConvert(benchmark::State& state, const std::filesystem::path& folder) {
    const std::filesystem::path& made = ConvertedBdf();
    if (made.empty()) return state.SkipWithError("otf2bdf made no BDF to convert");
    const std::filesystem::path from = folder / "convert-from.bdf";
    std::error_code error;
    if (from != made) std::filesystem::copy_file(made, from, error);
    const std::filesystem::path out = folder / "converted.yaff";
    for (auto _ : state) {
        std::filesystem::remove(out);
        const ChildRun run =
            RunProgram({ORVEX_TOOL_PROGRAM, "convert", from.string(), out.string()});
        if (!run.exited || run.exitCode != 0 || !std::filesystem::exists(out))
            return state.SkipWithError("orvexfont-tool convert failed");
    }
}

// otf2bdf writing into memory, the reference of the conversion in memory.
void Otf2bdfInMemory(benchmark::State& state) {
    RunOtf2bdf(state, MemoryScratchFolder() / "dejavu.bdf");
}

// A program that must exit with 0 and write something, started and waited for.
void Process(benchmark::State& state, const std::vector<std::string>& command, bool writes) {
    for (auto _ : state) {
        const ChildRun run = RunProgram(command);
        if (!run.exited || run.exitCode != 0 || (writes && run.output.empty()))
            return state.SkipWithError((command[0] + " failed").c_str());
    }
}

}  // namespace

BENCHMARK_CAPTURE(ToolConvert, disk, ScratchFolder())
    ->Name("ToolConvert/BdfToYaff")
    ->UseRealTime()
    ->MinTime(0.3);
BENCHMARK_CAPTURE(ToolConvert, memory, MemoryScratchFolder())
    ->Name("ToolConvert/BdfToYaff/InMemory")
    ->UseRealTime()
    ->MinTime(0.3);
BENCHMARK(Otf2bdfInMemory)->Name("Otf2bdf/DejaVuSans12pt/InMemory")->UseRealTime()->MinTime(0.3);
BENCHMARK_CAPTURE(Process, tool_version, std::vector<std::string>{ORVEX_TOOL_PROGRAM, "--version"},
                  true)
    ->Name("ToolVersion")
    ->UseRealTime()
    ->MinTime(0.3);
BENCHMARK_CAPTURE(Process, bin_true, std::vector<std::string>{"/bin/true"}, false)
    ->Name("TrueProcess")
    ->UseRealTime()
    ->MinTime(0.3);

}  // namespace orvex::bench
