// Figure 4: reading and writing the largest font the file format holds, against copying a
// file of its size. The font is saved durably, flushed to the disk, so the copy is too.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DrawnFont.h"
#include "Figures.h"
#include "Scratch.h"
#include "font/FontFile.h"

namespace orvex::bench {

namespace {

// 256 glyphs of 255 x 255 pixels whose every row changes colour at every pixel: 255 runs of
// one pixel each, so every row takes 256 bytes.
GlyphTable LargestFont() {
    return DrawnFont(fontfile::kMaxValue, fontfile::kMaxValue, 0, 0,
                     [](int, int x, int) { return x % 2 == 1; });
}

const std::filesystem::path& LargestFontFile() {
    static const std::filesystem::path path = [] {
        std::filesystem::path file = ScratchFolder() / "largest.ldc";
        if (Status saved = SaveFontFile(file, LargestFont()); !saved) file.clear();
        return file;
    }();
    return path;
}

void ReadWrite(benchmark::State& state) {
    const std::filesystem::path& from = LargestFontFile();
    const std::filesystem::path to = ScratchFolder() / "written.ldc";
    for (auto _ : state) {
        Result<GlyphTable> font = LoadFontFile(from);
        if (!font) {
            state.SkipWithError(font.error().c_str());
            return;
        }
        if (Status saved = SaveFontFile(to, font.value()); !saved) {
            state.SkipWithError(saved.error().c_str());
            return;
        }
    }
    state.counters[kBytesCounter] = double(std::filesystem::file_size(from));
}

void Copy(benchmark::State& state) {
    const std::filesystem::path& from = LargestFontFile();
    const std::filesystem::path to = ScratchFolder() / "copied.ldc";
    for (auto _ : state) {
        std::error_code error;
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            state.SkipWithError(error.message().c_str());
            return;
        }
        if (!FlushToDisk(to)) return state.SkipWithError("cannot flush the copy to the disk");
    }
    state.counters[kBytesCounter] = double(std::filesystem::file_size(from));
}

}  // namespace

BENCHMARK(ReadWrite)->Name("FontFile/ReadWrite")->UseRealTime()->MinTime(0.3);
BENCHMARK(Copy)->Name("FontFile/Copy")->UseRealTime()->MinTime(0.3);

}  // namespace orvex::bench
