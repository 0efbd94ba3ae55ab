#include "FigureReport.h"

#include <algorithm>
#include <cstdio>

#include "Figures.h"

namespace orvex::bench {

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : double(found->second);
}

// The figure's measurement of one benchmark, the median over its repetitions.
double MedianOf(const std::vector<Sample>& samples, Measure measure) {
    std::vector<double> values;
    for (const Sample& sample : samples) {
        switch (measure) {
            case Measure::Time:
                values.push_back(sample.seconds);
                break;
            case Measure::Rate:
                values.push_back(sample.bytes / sample.seconds);
                break;
            case Measure::PeakMemory:
                values.push_back(sample.peakMemoryKib);
                break;
        }
    }
    return Median(values);
}

std::string Format(double value, Measure measure) {
    char text[64];
    switch (measure) {
        case Measure::Time:
            if (value >= 1)
                std::snprintf(text, sizeof text, "%.3f s", value);
            else
                std::snprintf(text, sizeof text, "%.3f ms", value * 1e3);
            break;
        case Measure::Rate:
            std::snprintf(text, sizeof text, "%.2f GB/s", value / 1e9);
            break;
        case Measure::PeakMemory:
            std::snprintf(text, sizeof text, "%.1f MiB", value / 1024);
            break;
    }
    return text;
}

}  // namespace

void FigureCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        Sample sample;
        sample.seconds = run.real_accumulated_time / double(run.iterations);
        sample.bytes = CounterOf(run, kBytesCounter);
        sample.peakMemoryKib = CounterOf(run, kPeakMemoryCounter);
        samples_[run.run_name.function_name].push_back(sample);
    }
    ConsoleReporter::ReportRuns(runs);
}

bool PrintFigures(const std::map<std::string, std::vector<Sample>>& samples, std::ostream& out) {
    bool allMet = true;
    for (const Figure& figure : Figures()) {
        const auto subject = samples.find(figure.subject);
        const auto reference = samples.find(figure.reference);
        if (subject == samples.end() || reference == samples.end()) continue;
        const double mine = MedianOf(subject->second, figure.measure);
        const double theirs = MedianOf(reference->second, figure.measure);
        const double ratio = mine / theirs;
        const bool atLeast = figure.measure == Measure::Rate;
        const bool informative = figure.goal == kInformation;
        const bool met = informative || (atLeast ? ratio >= figure.goal : ratio <= figure.goal);
        allMet = allMet && met;
        char goal[64];
        if (informative)
            std::snprintf(goal, sizeof goal, "(information)");
        else
            std::snprintf(goal, sizeof goal, "goal %s %.2f  %s", atLeast ? ">=" : "<=", figure.goal,
                          met ? "met" : "MISSED");
        char line[512];
        std::snprintf(line, sizeof line, "%-44s %12s  vs %-12s %12s  ratio %6.3f  %s",
                      figure.name.c_str(), Format(mine, figure.measure).c_str(),
                      figure.referenceName.c_str(), Format(theirs, figure.measure).c_str(), ratio,
                      goal);
        out << line << '\n';
    }
    return allMet;
}

}  // namespace orvex::bench
