#pragma once

#include <string>
#include <vector>

namespace orvex::bench {

// What a figure compares: wall time per run, bytes per second, or the peak memory of a
// started program.
enum class Measure { Time, Rate, PeakMemory };

// One figure: a path of the editor measured side by side with a reference, and the goal for
// the ratio subject / reference (at most `goal` for time and memory, at least for a rate).
// A figure whose goal is kInformation is printed without one.
struct Figure {
    std::string name;
    std::string subject;    // benchmark that times the editor's path
    std::string reference;  // benchmark that times the reference
    std::string referenceName;
    Measure measure;
    double goal;
};

inline constexpr double kInformation = 0;

const std::vector<Figure>& Figures();

// Counter names the benchmarks report besides their time.
inline constexpr const char* kBytesCounter = "bytes";              // bytes handled per iteration
inline constexpr const char* kPeakMemoryCounter = "peak_rss_kib";  // of the started program

}  // namespace orvex::bench
