// Figure 12: orvexfont-tool importing all 256 codes of DejaVu Sans at 12 points, as a whole
// process from start to exit, against otf2bdf rasterising the same font file as a process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchFont.h"
#include "ChildProcess.h"
#include "Scratch.h"

namespace orvex::bench {

namespace {

void ToolImport(benchmark::State& state) {
    const std::filesystem::path out = ScratchFolder() / "tool-import.ldc";
    for (auto _ : state) {
        std::filesystem::remove(out);
        const ChildRun run = RunProgram({ORVEX_TOOL_PROGRAM, "import", BenchFontFile(), "--size",
                                         std::to_string(kBenchPoints), "-o", out.string()});
        if (!run.exited || run.exitCode != 0 || !std::filesystem::exists(out)) {
            state.SkipWithError("orvexfont-tool import failed");
            return;
        }
    }
}

}  // namespace

BENCHMARK(ToolImport)->Name("ToolImport/DejaVuSans12pt")->UseRealTime()->MinTime(0.5);

}  // namespace orvex::bench
