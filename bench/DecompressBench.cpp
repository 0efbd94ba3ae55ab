// Figure 3: the archive's decoder on a large entry of text-like data and of a run-heavy
// picture, in both schemes, against memcpy of as many bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "archive/Decompress.h"
#include "support/TestCompressor.h"

namespace orvex::bench {

namespace {

constexpr std::size_t kEntrySize = 16 << 20;

// Words drawn from a small vocabulary, in lines of varying length: the repeats of prose.
std::vector<std::uint8_t> TextLike() {
    static const char* const words[] = {
        "the",     "font", "glyph",  "of",        "and",   "a",     "to",  "in",
        "archive", "is",   "editor", "character", "pixel", "with",  "row", "for",
        "game",    "each", "width",  "height",    "that",  "entry", "as",  "screen",
        "code",    "by",   "on",     "it",        "table", "file",  "run", "ink"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> word(0, std::size(words) - 1);
    std::uniform_int_distribution<int> lineLength(30, 90);
    std::vector<std::uint8_t> text;
    // The loop stops at the first size that reaches kEntrySize, so the longest word, 9 letters,
    // and its separator overshoot by at most 9 bytes; the spare 128 keep the vector from growing
    // again.
    text.reserve(kEntrySize + 128);
    int column = 0;
    int lineEnd = lineLength(random);
    while (text.size() < kEntrySize) {
        const char* chosen = words[word(random)];
        text.insert(text.end(), chosen, chosen + std::strlen(chosen));
        column += int(std::strlen(chosen)) + 1;
        // The line ends after the word that reaches the limit, not before it: with lineEnd 30 and
        // column 28, "font" brings column to 33 and a newline follows.
        if (column >= lineEnd) {
            text.push_back('\n');
            column = 0;
            lineEnd = lineLength(random);
        } else {
            text.push_back(' ');
        }
    }
    text.resize(kEntrySize);
    return text;
}

// An 8-bit picture of long runs in a few colours, many rows repeating the one above.
std::vector<std::uint8_t> RunHeavyPicture() {
    constexpr std::size_t kWidth = 640;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> colour(0, 15);
    std::uniform_int_distribution<int> runLength(4, 120);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::uint8_t> picture;
    picture.reserve(kEntrySize + kWidth);
    std::vector<std::uint8_t> row(kWidth);
    while (picture.size() < kEntrySize) {
        // The first row has to be drawn, as there is none above it to repeat. After that a draw of
        // 60 to 99 makes a new row, so about 40 rows in 100 differ from their predecessor by
        // design.
        if (picture.empty() || percent(random) >= 60) {
            for (std::size_t x = 0; x < kWidth;) {
                // The last run is clipped to the row: at x = 600 a run of 120 ends at 640. Runs
                // are at least 4 long, so x moves on each time.
                const std::size_t end = std::min(kWidth, x + std::size_t(runLength(random)));
                std::fill(row.begin() + std::ptrdiff_t(x), row.begin() + std::ptrdiff_t(end),
                          std::uint8_t(colour(random)));
                x = end;
            }
        }
        picture.insert(picture.end(), row.begin(), row.end());
    }
    // 16777216 bytes are 26214 rows of 640 and 256 bytes more, so the last row is cut.
    picture.resize(kEntrySize);
    return picture;
}

// Packs each input once and keeps it, since Google Benchmark may call a benchmark function several
// times to settle its iteration count. An empty slot means not packed yet. The scheme must be 1 or
// 2, as scheme - 1 is the index; the reference stays valid because the array is static.
const std::vector<std::uint8_t>& Packed(bool text, int scheme) {
    static std::vector<std::uint8_t> packed[2][2];
    std::vector<std::uint8_t>& entry = packed[text][scheme - 1];
    if (entry.empty()) entry = testing::Compress(text ? TextLike() : RunHeavyPicture(), scheme);
    return entry;
}

// The entry's size is given as the archive's header carries it, as the archive's open does.
void Decompress(benchmark::State& state, bool text, int scheme) {
    const std::vector<std::uint8_t>& packed = Packed(text, scheme);
    std::size_t unpacked = 0;
    for (auto _ : state) {
        // The qualified name is needed because this benchmark function hides the decoder of the
        // same name. The output vector is made and released inside the timed loop, whereas Memcpy
        // writes into a buffer it already has.
        Result<std::vector<std::uint8_t>> output =
            orvex::Decompress(packed, scheme, std::int64_t(kEntrySize));
        if (!output) {
            state.SkipWithError(output.error().c_str());
            return;
        }
        unpacked = output->size();
        benchmark::DoNotOptimize(output->data());
    }
    // Bytes of one iteration, not of the whole run: the report divides them by the seconds of one
    // iteration.
    state.counters[kBytesCounter] = double(unpacked);
}

void Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kEntrySize, 1);
    std::vector<std::uint8_t> to(kEntrySize, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kEntrySize);
        benchmark::ClobberMemory();
    }
    state.counters[kBytesCounter] = double(kEntrySize);
}

}  // namespace

BENCHMARK_CAPTURE(Decompress, text_scheme1, true, 1)
    ->Name("Decompress/text/scheme1")
    ->UseRealTime()
    ->MinTime(0.2);
BENCHMARK_CAPTURE(Decompress, text_scheme2, true, 2)
    ->Name("Decompress/text/scheme2")
    ->UseRealTime()
    ->MinTime(0.2);
BENCHMARK_CAPTURE(Decompress, picture_scheme1, false, 1)
    ->Name("Decompress/picture/scheme1")
    ->UseRealTime()
    ->MinTime(0.2);
BENCHMARK_CAPTURE(Decompress, picture_scheme2, false, 2)
    ->Name("Decompress/picture/scheme2")
    ->UseRealTime()
    ->MinTime(0.2);
BENCHMARK(Memcpy)->Name("Memcpy/16MiB")->UseRealTime()->MinTime(0.2);

}  // namespace orvex::bench
