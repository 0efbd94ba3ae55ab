#include "base/RandomName.h"

#include <chrono>
#include <random>

namespace orvex {

std::string RandomLetters(int count) {
    // Seeded once per thread from the system's entropy and the clock, so that two
    // programs started at the same moment still draw different names.
    thread_local std::mt19937 engine([] {
        std::random_device device;
        std::seed_seq seed{device(), device(),
                           unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937(seed);
    }());
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string letters;
    for (int i = 0; i < count; ++i) letters += char(letter(engine));
    return letters;
}

}  // namespace orvex
