#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orvex::bench {

// One run of a benchmark: seconds per iteration and its counters.
struct Sample {
    double seconds = 0;
    double bytes = 0;
    double peakMemoryKib = 0;
};

// The runs of a subject and its reference, one of each per round, and why they stopped
// being measured if they did.
struct PairSamples {
    std::vector<Sample> subject;
    std::vector<Sample> reference;
    std::string error;
};

// A pair of benchmarks by their names, subject first. Figures that compare the same pair
// (in time and in memory) share its runs.
using PairKey = std::pair<std::string, std::string>;
using PairResults = std::map<PairKey, PairSamples>;

// Shows Google Benchmark's usual table, as one table over the whole run, and hands each run
// to the samples named last with CollectInto.
class FigureCollector : public benchmark::ConsoleReporter {
public:
    FigureCollector() : ConsoleReporter(OO_Tabular) {}  // for a log: no colours
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // Where the next runs go; clears the error of the last.
    void CollectInto(std::vector<Sample>* samples);
    // Why the last run failed; empty when it did not.
    const std::string& error() const { return error_; }

private:
    std::vector<Sample>* into_ = nullptr;
    std::string error_;
    bool contextShown_ = false;
};

// Prints one line per figure whose pair was measured: the medians of both sides with their
// spread (the least and the most run), the ratio of the medians with the spread of the
// rounds' own ratios, and whether the ratio of the medians meets the goal. Returns whether
// every measured figure met its goal; a pair that failed counts as a miss.
bool PrintFigures(const PairResults& results, std::ostream& out);

}  // namespace orvex::bench
