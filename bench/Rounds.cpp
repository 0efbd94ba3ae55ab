/*
 * Turns the figures into distinct subject/reference pairs and runs them round by round through
 * Google Benchmark, gathering samples per pair. Rounds form the outer loop and pairs the inner
 * one, so a pair's samples are spread over the whole run. One collector serves every run and is
 * pointed at the right vector before each. Errors travel as strings, empty meaning success.
 */
#include "Rounds.h"

#include <algorithm>
#include <regex>

namespace orvex::bench {

namespace {

// The benchmark of exactly this name, with what Google Benchmark adds behind it: its
// arguments ("/255/8") and its settings ("/min_time:0.200/real_time"), but not another
// benchmark whose name goes on ("EditorStroke/255x255/zoom32").
std::string OnlyBenchmark(const std::string& name) {
    std::string pattern = "^";
    for (char c : name) {
        // Escaped, so that a dot in a name matches only a dot.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    // The anchors keep "Window/Import/DejaVuSans12pt" out when "Import/DejaVuSans12pt" is asked
    // for.
    return pattern +
           "(/-?[0-9]+)*(/(min_time|min_warmup_time|iterations|repeats|real_time|manual_time|"
           "process_time|threads)[^/]*)*$";
}

struct Pair {
    PairKey key;
    int rounds;
};

std::vector<Pair> PairsOf(const std::vector<Figure>& figures, int rounds,
                          const std::string& filter) {
    // "." finds something in any name that is not empty; a malformed filter throws
    // std::regex_error here.
    const std::regex chosen(filter.empty() ? "." : filter);
    std::vector<Pair> pairs;
    for (const Figure& figure : figures) {
        if (!std::regex_search(figure.subject, chosen) &&
            !std::regex_search(figure.reference, chosen))
            continue;
        const PairKey key{figure.subject, figure.reference};
        const int wanted = std::max(rounds, figure.rounds);
        // Figures sharing a pair share its samples, at the larger number of rounds: 9 and 20 give
        // 20.
        const auto found = std::find_if(pairs.begin(), pairs.end(),
                                        [&](const Pair& pair) { return pair.key == key; });
        if (found == pairs.end())
            pairs.push_back({key, wanted});
        else
            found->rounds = std::max(found->rounds, wanted);
    }
    return pairs;
}

// Runs one benchmark once into samples; the failure, if it failed.
std::string RunOnce(const std::string& name, std::vector<Sample>& samples,
                    FigureCollector& collector) {
    collector.CollectInto(&samples);
    // Any count but one is an error: with two matches, samples of different benchmarks would mix
    // in one vector.
    if (const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&collector, OnlyBenchmark(name));
        ran != 1)
        return ran == 0 ? "there is no benchmark " + name
                        : "the name " + name + " stands for " + std::to_string(ran) + " benchmarks";
    if (!collector.error().empty()) return name + ": " + collector.error();
    return {};
}

}  // namespace

PairResults RunRounds(const std::vector<Figure>& figures, int rounds, const std::string& filter,
                      FigureCollector& collector) {
    const std::vector<Pair> pairs = PairsOf(figures, rounds, filter);
    int most = 0;
    for (const Pair& pair : pairs) most = std::max(most, pair.rounds);
    PairResults results;
    for (int round = 0; round < most; ++round) {
        for (const Pair& pair : pairs) {
            PairSamples& samples = results[pair.key];
            // With pairs of 5 and 20 rounds, both run in rounds 0 to 4 and only the second from 5
            // to 19.
            if (round >= pair.rounds || !samples.error.empty()) continue;
            const bool subjectFirst = round % 2 == 0;
            for (const bool subject : {subjectFirst, !subjectFirst}) {
                samples.error = subject ? RunOnce(pair.key.first, samples.subject, collector)
                                        : RunOnce(pair.key.second, samples.reference, collector);
                // Stops before the other side runs, so a failed pair's two vectors can differ in
                // length.
                if (!samples.error.empty()) break;
            }
        }
    }
    return results;
}

}  // namespace orvex::bench
