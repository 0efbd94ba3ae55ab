// Figure 2: Save To Archive into a 256 MiB archive, the backup included, against copying the
// archive twice with cp. The save flushes what it wrote to the disk before it reports done, so
// the cp side flushes its copies and their folder with sync too, and both pay the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "ArchiveFixture.h"
#include "ChildProcess.h"
#include "DrawnFont.h"
#include "Figures.h"
#include "Scratch.h"
#include "archive/ArchiveLayout.h"
#include "archive/FontEntry.h"
#include "base/ByteOrder.h"
#include "font/FontFile.h"

namespace orvex::bench {

namespace {
constexpr int kEntryCount = 64;
}  // namespace

GlyphTable SmallFont() {
    std::mt19937 random(3);
    // The ink is drawn from the generator and not from the coordinates, so the pattern rests on
    // DrawnFont asking pixel by pixel in a fixed order. With the fixed seed, each call gives the
    // same font, about a third of it inked, so the font SaveToArchive writes equals the one
    // MakeArchive put in.
    return DrawnFont(10, 14, 0, 2, [&](int, int, int) { return random() % 3 == 0; });
}

namespace {

void Append(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto four = LongToBytes(value);
    bytes.insert(bytes.end(), four.begin(), four.end());
}

// An archive of kEntryCount stored entries, the font as entry 1 and the rest filled with
// pseudo-random bytes so that it is exactly kArchiveSize long.
std::filesystem::path MakeArchive() {
    const std::vector<std::uint8_t> font = EncodeFont(SmallFont()).value();
    // One offset per entry and a closing one for the end of the last entry: 4 * 65 = 260 bytes,
    // which is also where the first entry's header starts.
    const std::int64_t table = 4 * (kEntryCount + 1);
    const std::int64_t rest =
        kArchiveSize - table - kEntryCount * EntryHeader::kSize - std::int64_t(font.size());
    std::vector<std::int64_t> sizes(kEntryCount, rest / (kEntryCount - 1));
    sizes[1] = std::int64_t(font.size());
    // Entry 0 takes what the division by 63 leaves over, up to 62 bytes; without it the file would
    // end short of kArchiveSize.
    sizes[0] += rest % (kEntryCount - 1);

    std::vector<std::uint8_t> head;
    std::int64_t offset = table;
    for (int i = 0; i < kEntryCount; ++i) {
        Append(head, std::int32_t(offset));
        offset += EntryHeader::kSize + sizes[std::size_t(i)];
    }
    // The running offset has by now reached kArchiveSize, 268435456, which still fits the 32 bits
    // of a table entry.
    Append(head, std::int32_t(offset));

    const std::filesystem::path path = ScratchFolder() / "ress.hqr";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> filler;
    for (int i = 0; i < kEntryCount; ++i) {
        const std::int32_t size = std::int32_t(sizes[std::size_t(i)]);
        const auto header = EntryHeader::Stored(size).Bytes();
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        if (i == 1) {
            out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
            continue;
        }
        // Rounded up to whole words so that the buffer covers the entry: 17 bytes take 17 / 8 + 1
        // = 3 words, of which the write below uses only the first 17 bytes.
        filler.resize(std::size_t(size) / 8 + 1);
        for (std::uint64_t& word : filler) word = random();
        out.write(reinterpret_cast<const char*>(filler.data()), size);
    }
    // A failed open or an earlier failed write has turned the stream false; the empty path then
    // stays Archive()'s answer for the rest of the process.
    return out ? path : std::filesystem::path();
}

}  // namespace

void SettleDisk() {
    const int folder = open(ScratchFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    // Flushes the whole file system that holds the scratch folder; the folder is opened only to
    // name it.
    syncfs(folder);
    close(folder);
}

const std::filesystem::path& Archive() {
    static const std::filesystem::path path = MakeArchive();
    return path;
}

namespace {

void SaveToArchive(benchmark::State& state) {
    const std::filesystem::path& archive = Archive();
    // Archive() may just have written 256 MiB, so the disk is settled before the first timed
    // round.
    SettleDisk();
    const GlyphTable font = SmallFont();
    const std::vector<std::filesystem::path> tempFolders = {ScratchFolder()};
    for (auto _ : state) {
        Result<std::filesystem::path> backup = SaveFontToArchive(archive, font, tempFolders);
        state.PauseTiming();
        if (!backup) {
            state.SkipWithError(backup.error().c_str());
            break;
        }
        // Removing the backup and flushing happen with the clock stopped; otherwise backups would
        // pile up and their writing would be charged to the next round.
        std::filesystem::remove(backup.value());
        SettleDisk();
        state.ResumeTiming();
    }
    state.counters[kBytesCounter] = double(kArchiveSize);
}

void CpTwice(benchmark::State& state) {
    const std::filesystem::path& archive = Archive();
    SettleDisk();
    const std::filesystem::path first = ScratchFolder() / "copy1.hqr";
    const std::filesystem::path second = ScratchFolder() / "copy2.hqr";
    for (auto _ : state) {
        // The chain stops at the first command that fails, and the flush counts as part of the
        // timed work.
        const bool copied =
            RunProgram({"cp", archive.string(), first.string()}).exitCode == 0 &&
            RunProgram({"cp", archive.string(), second.string()}).exitCode == 0 &&
            RunProgram({"sync", first.string(), second.string(), ScratchFolder().string()})
                    .exitCode == 0;
        state.PauseTiming();
        if (!copied) {
            state.SkipWithError("cp or sync failed");
            break;
        }
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        SettleDisk();
        state.ResumeTiming();
    }
    state.counters[kBytesCounter] = double(kArchiveSize);
}

}  // namespace

// Wall time is needed because waiting for the disk and for child processes is not CPU time of this
// process.
BENCHMARK(SaveToArchive)->Name("SaveToArchive/256MiB")->UseRealTime()->Iterations(2);
BENCHMARK(CpTwice)->Name("CpTwice/256MiB")->UseRealTime()->Iterations(2);

}  // namespace orvex::bench
