#pragma once

#include <string>
#include <vector>

namespace orvex::bench {

// A finished program: its wall time from start to exit and its peak resident memory.
struct ChildRun {
    bool exited = false;  // started and ended by exiting, not by a signal
    int exitCode = -1;
    double seconds = 0;
    long peakMemoryKib = 0;
    std::string output;  // what it wrote to its standard output
};

// Starts a program (looked up on PATH when the name has no slash) with the given arguments,
// its error output thrown away, and waits for it. The time is taken here, from start to exit.
ChildRun RunProgram(const std::vector<std::string>& arguments);

// Starts a program through measure_run, which starts it from a small process of its own so
// that the peak memory is the program's alone, and takes time and peak memory from there.
ChildRun RunMeasured(const std::vector<std::string>& arguments);

}  // namespace orvex::bench
