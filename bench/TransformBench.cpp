// The transforms of the core over all 256 glyphs of a large font, each against copying the
// font, for the window's figure of the same transforms to stand on (Transform/NAME/Core).
#include <benchmark/benchmark.h>

#include <functional>

#include "TransformFont.h"
#include "ops/Transforms.h"

namespace orvex::bench {

namespace {

using Operation = std::function<Result<GlyphChanges>(const GlyphTable&, const CodeSet&)>;

void RunTransform(benchmark::State& state, const Operation& operation) {
    const GlyphTable& font = TransformFont();
    const CodeSet all = CodeSet::All();
    for (auto _ : state) {
        Result<GlyphChanges> changes = operation(font, all);
        if (!changes) return state.SkipWithError(changes.error().c_str());
        benchmark::DoNotOptimize(changes.value().data());
    }
}

void CopyFont(benchmark::State& state) {
    for (auto _ : state) {
        GlyphTable copy = TransformFont();
        benchmark::DoNotOptimize(&copy);
    }
}

// All codes are chosen, so Align to Baseline, which needs the rest of the font, is left out.
const struct {
    const char* name;
    Operation operation;
} kTransforms[] = {
    {"Move", [](auto& t, auto& c) { return MoveGlyphs(t, c, 1, -1); }},
    {"Bold", BoldGlyphs},
    {"Italic", [](auto& t, auto& c) { return ItalicGlyphs(t, c, 4); }},
    {"Scale2", [](auto& t, auto& c) { return ScaleGlyphs(t, c, 2); }},
    {"Half", HalveGlyphs},
    {"Crop", CropGlyphs},
    {"Expand",
     [](auto& t, auto& c) {
         return ExpandGlyphs(t, c, {1, 1, 1, 1});
     }},
    {"FlipH", [](auto& t, auto& c) { return FlipGlyphs(t, c, FlipAxis::Horizontal); }},
    {"Invert", InvertGlyphs},
    {"Clear", ClearGlyphs},
    {"SetWidth", [](auto& t, auto& c) { return SetGlyphWidth(t, c, 100); }},
};

const bool kRegistered = [] {
    for (const auto& transform : kTransforms)
        benchmark::RegisterBenchmark(
            (std::string("Transform/") + transform.name + "/Core").c_str(),
            [&transform](benchmark::State& state) { RunTransform(state, transform.operation); })
            ->UseRealTime()
            ->MinTime(0.1);
    return true;
}();

}  // namespace

BENCHMARK(CopyFont)->Name("Transform/CopyFont")->UseRealTime()->MinTime(0.1);

}  // namespace orvex::bench
