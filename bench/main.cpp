// Runs the benchmarks of every figure in rounds, the two sides of each figure one right after
// the other in every round, then prints one line per figure. --benchmark_repetitions=N sets
// the number of rounds (at least 5); --benchmark_filter=REGEX measures the figures with a
// benchmark it finds. The other flags are Google Benchmark's.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <charconv>
#include <cstring>
#include <iostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "FigureReport.h"
#include "Figures.h"
#include "Rounds.h"

namespace {

constexpr std::string_view kRoundsFlag = "--benchmark_repetitions=";

// Takes the rounds flag out of the arguments, for Google Benchmark would repeat each run
// itself; 0 when its value is no whole number.
int TakeRounds(std::vector<char*>& arguments) {
    int rounds = orvex::bench::kDefaultRounds;
    for (auto it = arguments.begin() + 1; it != arguments.end();) {
        const std::string_view argument = *it;
        if (!argument.starts_with(kRoundsFlag)) {
            ++it;
            continue;
        }
        const std::string_view value = argument.substr(kRoundsFlag.size());
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), rounds);
        if (error != std::errc() || end != value.data() + value.size()) rounds = 0;
        it = arguments.erase(it);
    }
    return rounds;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The windows are drawn off screen unless scripts/bench chose an X server; started
    // programs inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<char*> arguments(argv, argv + argc);
    const int rounds = TakeRounds(arguments);
    if (rounds < orvex::bench::kFewestRounds) {
        std::cerr << "orvex_bench: the rounds (--benchmark_repetitions) must be a number of at "
                     "least "
                  << orvex::bench::kFewestRounds << '\n';
        return 2;
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
    std::string filter = benchmark::GetBenchmarkFilter();
    if (filter == "all") filter.clear();

    orvex::bench::FigureCollector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    orvex::bench::PairResults results;
    try {
        results = orvex::bench::RunRounds(orvex::bench::Figures(), rounds, filter, collector);
    } catch (const std::regex_error& error) {
        std::cerr << "orvex_bench: --benchmark_filter is no regular expression: " << error.what()
                  << '\n';
        return 2;
    }
    benchmark::Shutdown();

    std::cout << "\nEach figure is the median of its rounds (" << rounds
              << " unless the figure takes more), both sides measured one right after the other "
                 "in every round; in brackets the least and the most.\n";
    const bool allMet = orvex::bench::PrintFigures(results, std::cout);
    return allMet ? 0 : 1;
}
