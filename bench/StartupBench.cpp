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

// A start-up varies with the load on the machine and the X server by more than the gap the
// figure looks for, so each repetition is a single start, and each figure takes the median
// of many starts, shuffled among the other programs' starts (main.cpp interleaves the
// repetitions), so that both sides of a ratio meet the same moments of load.
constexpr int kStarts = 101;

BENCHMARK_CAPTURE(Startup, OrvexFont, ORVEX_STARTUP_PROGRAM)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts);
BENCHMARK_CAPTURE(Startup, EmptyWindow, ORVEX_EMPTY_WINDOW_PROGRAM)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts);
BENCHMARK_CAPTURE(Startup, MenuWindow, ORVEX_MENU_WINDOW_PROGRAM)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts);

}  // namespace orvex::bench
