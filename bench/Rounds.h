#pragma once

#include <string>
#include <vector>

#include "FigureReport.h"
#include "Figures.h"

namespace orvex::bench {

// Measures the figures' pairs of benchmarks in rounds. In each round every pair's subject
// and reference run once, one right after the other, taking turns at going first, so that
// both sides of a ratio meet the same moments of a busy machine and one slow moment sways
// only one round. A pair runs for its figures' rounds (at least `rounds`); a pair that fails
// is not run again. Only the pairs with a benchmark that `filter` (a regular expression, all
// when empty) finds in its name are measured.
PairResults RunRounds(const std::vector<Figure>& figures, int rounds, const std::string& filter,
                      FigureCollector& collector);

}  // namespace orvex::bench
