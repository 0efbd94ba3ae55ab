#pragma once

#include <string>
#include <vector>

namespace orvex::bench {

// What a figure compares: wall time per run, bytes per second, or the peak memory of a
// started program.
enum class Measure { Time, Rate, PeakMemory };

// One figure: a path of the editor measured side by side with a reference, and the goal for
// the ratio subject / reference (at most `goal` for time and memory, at least for a rate).
// A figure whose goal is kInformation is printed without one. Both benchmarks run once in
// each round, one right after the other; the figure is the median over the rounds. A figure
// that varies more than the gap it looks for asks for more rounds than the run's own.
struct Figure {
    std::string name;
    std::string subject;    // benchmark that times the editor's path
    std::string reference;  // benchmark that times the reference
    std::string referenceName;
    Measure measure;
    double goal;
    int rounds = 0;  // 0: the run's number of rounds
    // Why the goal is given up, for a figure missed knowingly; printed below its line.
    std::string knownTrade = {};
};

inline constexpr double kInformation = 0;
// The fewest rounds a figure is taken from, and the number a run takes by default.
inline constexpr int kFewestRounds = 5;
inline constexpr int kDefaultRounds = 9;

const std::vector<Figure>& Figures();

// Counter names the benchmarks report besides their time.
inline constexpr const char* kBytesCounter = "bytes";              // bytes handled per iteration
inline constexpr const char* kPeakMemoryCounter = "peak_rss_kib";  // of the started program

}  // namespace orvex::bench
