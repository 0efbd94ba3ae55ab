/*
 * Turns benchmark runs into samples, and samples into verdicts on the figures. CollectInto names
 * the vector that the next runs go to, and ReportRuns adds a sample for each successful run while
 * still printing the usual table. Once the samples are gathered, PrintFigures looks up each
 * figure's pair by its two benchmark names and holds the ratio of the medians against the goal.
 * The collector only borrows the vector, which must therefore outlive the runs reported into it.
 */
#include "FigureReport.h"

#include <algorithm>
#include <cstdio>

#include "Figures.h"

namespace orvex::bench {

namespace {

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : double(found->second);
}

// A measurement's median and its least and most values.
struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

// Takes a copy because it sorts. The values must not be empty, which PrintFigures checks first.
// With an even count the two middle values are averaged: 3, 1, 10, 2 sort to 1, 2, 3, 10 and give
// 2.5.
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

double ValueOf(const Sample& sample, Measure measure) {
    switch (measure) {
        case Measure::Time:
            return sample.seconds;
        case Measure::Rate:
            return sample.bytes / sample.seconds;
        case Measure::PeakMemory:
            return sample.peakMemoryKib;
    }
    return 0;
}

std::vector<double> ValuesOf(const std::vector<Sample>& samples, Measure measure) {
    std::vector<double> values;
    for (const Sample& sample : samples) values.push_back(ValueOf(sample, measure));
    return values;
}

// The unit a figure's values are shown in, chosen by the median: its name and its size.
std::pair<const char*, double> UnitOf(double median, Measure measure) {
    switch (measure) {
        case Measure::Time:
            // The second member is what a raw value is divided by: 0.25 s over 1e-3 shows as
            // 250.000 ms.
            return median >= 1 ? std::pair{"s", 1.0} : std::pair{"ms", 1e-3};
        case Measure::Rate:
            return {"GB/s", 1e9};
        case Measure::PeakMemory:
            return {"MiB", 1024};
    }
    return {"", 1};
}

// "12.345 ms (12.001-13.456)": the median, then the least and the most in the same unit.
std::string Format(const Spread& spread, Measure measure) {
    const auto [unit, size] = UnitOf(spread.median, measure);
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %s (%.3f-%.3f)", spread.median / size, unit,
                  spread.least / size, spread.most / size);
    return text;
}

}  // namespace

bool FigureCollector::ReportContext(const Context& context) {
    // Every round runs its benchmarks one by one: the machine is described once, and the
    // table goes on with the same columns.
    if (contextShown_) {
        name_field_width_ = std::max(name_field_width_, context.name_field_width);
        return true;
    }
    contextShown_ = true;
    const bool shown = ConsoleReporter::ReportContext(context);
    // Comes after the base call, which sets the width from the context and would undo it.
    name_field_width_ = std::max<std::size_t>(name_field_width_, 64);
    return shown;
}

void FigureCollector::CollectInto(std::vector<Sample>* samples) {
    into_ = samples;
    error_.clear();
}

void FigureCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Google Benchmark's own aggregates, such as means, are left out: the medians are worked
        // out here from the single runs.
        if (run.run_type != Run::RT_Iteration) continue;
        if (run.error_occurred) {
            error_ = run.error_message;
            continue;
        }
        // Also keeps the division below from dividing by zero; the accumulated time is the total,
        // so 0.6 s over 3 iterations is 0.2 s.
        if (run.iterations == 0 || !into_) continue;
        Sample sample;
        sample.seconds = run.real_accumulated_time / double(run.iterations);
        sample.bytes = CounterOf(run, kBytesCounter);
        sample.peakMemoryKib = CounterOf(run, kPeakMemoryCounter);
        into_->push_back(sample);
    }
    ConsoleReporter::ReportRuns(runs);
}

bool PrintFigures(const PairResults& results, std::ostream& out) {
    bool allMet = true;
    for (const Figure& figure : Figures()) {
        const auto found = results.find({figure.subject, figure.reference});
        if (found == results.end()) continue;
        const PairSamples& pair = found->second;
        char line[512];
        // Rounds are matched by index below, so both sides need the same number of samples.
        if (!pair.error.empty() || pair.subject.empty() ||
            pair.subject.size() != pair.reference.size()) {
            allMet = false;
            std::snprintf(line, sizeof line, "%-44s not measured: %s", figure.name.c_str(),
                          pair.error.empty() ? "no runs" : pair.error.c_str());
            out << line << '\n';
            continue;
        }
        const std::vector<double> mine = ValuesOf(pair.subject, figure.measure);
        const std::vector<double> theirs = ValuesOf(pair.reference, figure.measure);
        std::vector<double> roundRatios;
        // Each round's ratio shows only the spread; the verdict uses the ratio of the medians.
        // With 2, 4, 6 against 2, 2, 4 the rounds give 1, 2 and 1.5, while the medians give 4 / 2
        // = 2.
        for (std::size_t i = 0; i < mine.size(); ++i) roundRatios.push_back(mine[i] / theirs[i]);
        const Spread subject = SpreadOf(mine);
        const Spread reference = SpreadOf(theirs);
        const Spread rounds = SpreadOf(roundRatios);
        const double ratio = subject.median / reference.median;

        // A higher rate is better, so its goal is a lower bound; for time and memory it is an
        // upper one. A rate ratio of 0.12 meets 0.1, a time ratio of 1.3 misses 1.25.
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
        std::snprintf(line, sizeof line, "%-44s %30s  vs %-12s %30s  ratio %6.3f (%.3f-%.3f)  %s",
                      figure.name.c_str(), Format(subject, figure.measure).c_str(),
                      figure.referenceName.c_str(), Format(reference, figure.measure).c_str(),
                      ratio, rounds.least, rounds.most, goal);
        out << line << '\n';
        // 45 spaces are the 44 of the name column and the blank after it, so the note lines up
        // with the values.
        if (!met && !figure.knownTrade.empty())
            out << std::string(45, ' ') << "a known trade: " << figure.knownTrade << '\n';
    }
    return allMet;
}

}  // namespace orvex::bench
