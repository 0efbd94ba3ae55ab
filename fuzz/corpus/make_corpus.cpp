// Writes the fuzzers' seed corpus: small valid and broken inputs, made here from the
// formats' own writers rather than taken from anywhere else.
// Usage: make_corpus <folder>; it makes one subfolder per fuzz target.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corpus/ExchangeSeeds.h"
#include "corpus/FormatSeeds.h"
#include "corpus/Seeds.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    auto allSeeds = orvex::fuzzing::AllSeeds();
    allSeeds.merge(orvex::fuzzing::FormatSeeds());
    allSeeds.merge(orvex::fuzzing::ExchangeSeeds());
    for (const auto& [target, seeds] : allSeeds) {
        const auto folder = root / target;
        std::filesystem::create_directories(folder);
        int index = 0;
        for (const auto& seed : seeds) {
            std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
        }
    }
    return 0;
}
