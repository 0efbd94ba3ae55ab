// Figure 4: reading and writing the largest font the file format holds, against copying a
// file of its size. The font is saved durably, flushed to the disk, so the copy is too.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Figures.h"
#include "Scratch.h"
#include "font/FontFile.h"

namespace orvex::bench {

namespace {

// 256 glyphs of 255 x 255 pixels whose every row changes colour at every pixel: 255 runs of
// one pixel each, so every row takes 256 bytes.
GlyphTable LargestFont() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = table[code];
        glyph.Width = glyph.Height = fontfile::kMaxValue;
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 1; x < glyph.Width; x += 2) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return table;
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
