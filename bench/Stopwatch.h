#pragma once

#include <chrono>

namespace orvex::bench {

// The clock every figure is timed by.
using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How long the work takes, in seconds.
template <class Work>
double SecondsOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return SecondsSince(start);
}

}  // namespace orvex::bench
