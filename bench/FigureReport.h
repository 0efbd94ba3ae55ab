#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvex::bench {

// One repetition of a benchmark: seconds per iteration and its counters.
struct Sample {
    double seconds = 0;
    double bytes = 0;
    double peakMemoryKib = 0;
};

// Shows Google Benchmark's usual table and keeps every repetition for the figures.
class FigureCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::map<std::string, std::vector<Sample>>& Samples() const { return samples_; }

private:
    std::map<std::string, std::vector<Sample>> samples_;
};

// Prints one line per figure whose two benchmarks ran: the medians of both, their ratio and
// whether it meets the goal. Returns whether every printed figure met its goal.
bool PrintFigures(const std::map<std::string, std::vector<Sample>>& samples, std::ostream& out);

}  // namespace orvex::bench
