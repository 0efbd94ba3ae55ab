// Runs every benchmark, each repetition of each one in random order so that the two sides of
// a figure are measured side by side, then prints one line per figure.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "FigureReport.h"

namespace {

bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The windows are drawn off screen unless scripts/bench chose an X server; started
    // programs inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<std::string> defaults;
    if (!HasFlag(argc, argv, "--benchmark_repetitions"))
        defaults.push_back("--benchmark_repetitions=9");
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        defaults.push_back("--benchmark_enable_random_interleaving=true");
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& flag : defaults) arguments.push_back(flag.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    orvex::bench::FigureCollector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::cout << '\n';
    const bool allMet = orvex::bench::PrintFigures(collector.Samples(), std::cout);
    return allMet ? 0 : 1;
}
