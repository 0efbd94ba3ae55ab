// Figure 6: the editor's start-up to its main window shown, in time and peak memory, against
// a small Qt program with a menu bar, a label and a line edit, and, for information, against
// the smallest Qt Widgets program that shows a window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "ChildProcess.h"
#include "Figures.h"

namespace orvex::bench {

namespace {

void Startup(benchmark::State& state, const char* program) {
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunMeasured({program});
        if (!run.exited || run.exitCode != 0) {
            state.SkipWithError((std::string(program) + " did not start and end").c_str());
            return;
        }
        peak = std::max(peak, run.peakMemoryKib);
        state.SetIterationTime(run.seconds);
    }
    state.counters[kPeakMemoryCounter] = double(peak);
}

}  // namespace

// Each run is a single start: the figures take many rounds (Figures.cpp), each with one
// start of the editor and one of the program it is compared with.
BENCHMARK_CAPTURE(Startup, OrvexFont, ORVEX_STARTUP_PROGRAM)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Startup, EmptyWindow, ORVEX_EMPTY_WINDOW_PROGRAM)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Startup, MenuWindow, ORVEX_MENU_WINDOW_PROGRAM)->UseManualTime()->Iterations(1);

}  // namespace orvex::bench
